/*
 * Checks the popup that presents a received reward, opened through the currency code as a reward
 * would open it, and that the icons named by the currency rows can be found in the icon table.
 */
#include <gtest/gtest.h>

#include "masterdata/MSPManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popups/ItemIcons.h"
#include "ui/popups/PopUp_GetItem.h"
#include "ui/popups/PopupScreenFixture.h"

namespace duvuzev {
namespace {

class GetItemTest : public testing::PopupScreenTest {};

TEST_F(GetItemTest, TheRewardDisplayShowsTheIconAndTheCostString) {
    currency().ShowRewardResultPopup("Item_ETC_Gold", 1500.f);
    ASSERT_TRUE(shown("PopUp_GetItem"));
    auto* p = popups().Get<PopUp_GetItem>("PopUp_GetItem");
    // 1500 appears in the shortened form, as 1.5a, while the 100 further down stays a plain
    // number.
    EXPECT_EQ(p->textRewardCount.get()->text(), "1.5a");
    EXPECT_EQ(p->itemImage.get()->spriteId(), "UI/Icons/Item_ETC_Gold");
    EXPECT_EQ(p->itemImage.get()->color, FindItemIcon("UI/Icons/Item_ETC_Gold")->color);
    EXPECT_TRUE(ui().active(path("PopUp_GetItem")));

    // A second reward while it is open rewrites it in place.
    currency().ShowRewardResultPopup("Item_ETC_Diamond", 100.f);
    // p was fetched before the second reward, so reading the new count through it shows that the
    // same popup object was rewritten.
    EXPECT_EQ(p->textRewardCount.get()->text(), "100");
    EXPECT_EQ(p->itemImage.get()->color, FindItemIcon("UI/Icons/Item_ETC_Diamond")->color);

    EXPECT_EQ(ui().click(path("PopUp_GetItem", "Panel/Btn_Close")), engine::UiActResult::Done);
    EXPECT_FALSE(shown("PopUp_GetItem"));
}

TEST_F(GetItemTest, EveryCurrencyIconOfTheBalanceSheetHasAPicture) {
    for (const char* key : {"Item_ETC_Gold", "Item_ETC_Diamond"}) {
        auto row = Core::Instance()->mspManager->GetDataList_Item_ETC(key);
        ASSERT_TRUE(row && row->Icon) << key;
        EXPECT_TRUE(FindItemIcon(*row->Icon)) << *row->Icon;
    }
}

}  // namespace
}  // namespace duvuzev
