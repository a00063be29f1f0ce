/*
 * Drives the user survey popup by clicks, from the opening question through three more to the free
 * text and its reward. The scores are stored after the last answer and the text only on
 * completion, so the tests read the store between the steps. The text filter is also tested alone,
 * and a separate online fixture checks the two events that the same clicks send to the log server.
 */
#include <gtest/gtest.h>

#include "online/OnlineFixture.h"
#include "online/analytics/AnalyticsModule.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopUp_GetItem.h"
#include "ui/popups/PopUp_UserSurvey.h"
#include "ui/popups/PopupScreenFixture.h"
#include "ui/popups/PopupScreens.h"

namespace duvuzev {
namespace {

constexpr const char* kPopup = "PopUp_UserSurvey";

// Answers by clicks: 'y' or 'n' at the current question.
void answer(engine::UiDriver ui, std::string_view answers) {
    // The full path is spelled out because this helper stands outside the fixtures and serves both
    // of them. A failed click ends the helper only, not the calling test.
    for (char a : answers)
        ASSERT_EQ(ui.click(std::string("Core/PopUpCanvas/SafeArea/PopUp_UserSurvey(Clone)/Panel/Survey/") +
                           (a == 'y' ? "Btn_Yes" : "Btn_No")),
                  engine::UiActResult::Done)
            << answers;
}

class SurveyTest : public testing::PopupScreenTest {
protected:
    PopUp_UserSurvey& open() { return *show<PopUp_UserSurvey>(kPopup); }
    engine::UiActResult complete(std::string_view text) {
        EXPECT_EQ(ui().submit(path(kPopup, "Panel/InPutUserSurvey/InputField"), text), engine::UiActResult::Done);
        return ui().click(path(kPopup, "Panel/InPutUserSurvey/Btn_Complete"));
    }
};

TEST_F(SurveyTest, ThreeAnswersAreStoredAfterTheOpeningYes) {
    PopUp_UserSurvey& p = open();
    EXPECT_EQ(p.textSurvey.get()->term(), PopUp_UserSurvey::kOpeningQuestion);
    // The yes passes the opening question and the no answers the next one. Two questions remain,
    // so no score may be stored yet.
    answer(ui(), "yn");
    EXPECT_EQ(p.textSurvey.get()->term(), "Text_PopUp_UserSurvey_Text_Survey_2");
    EXPECT_FALSE(store().GetUserSurveyScore());
    answer(ui(), "yn");
    // The clicks y, n, y, n fill the first four slots as 1, 0, 1, 0, opening answer included; the
    // fifth slot stays 0.
    EXPECT_EQ(store().GetUserSurveyScore(), (std::vector<int32_t>{1, 0, 1, 0, 0}));
    EXPECT_FALSE(p.survey.get()->activeSelf());
    EXPECT_TRUE(p.inPutUserSurvey.get()->activeSelf());
    EXPECT_FALSE(store().GetUserSurveyText());
}

TEST_F(SurveyTest, ANoAtTheOpeningQuestionClosesWithoutStoringAndTheNextShowAsksAgain) {
    open();
    answer(ui(), "n");
    EXPECT_FALSE(shown(kPopup));
    EXPECT_FALSE(store().GetUserSurveyScore());
    // The second show must start from index 0, not from where the refused survey stopped.
    PopUp_UserSurvey& p = open();
    EXPECT_EQ(p.index, 0);
    EXPECT_EQ(p.textSurvey.get()->term(), PopUp_UserSurvey::kOpeningQuestion);
    EXPECT_TRUE(p.survey.get()->activeSelf());
}

TEST_F(SurveyTest, CompletingStoresThePlainTextAndGivesExactlyOneHundredDiamonds) {
    // A balance of 7 beforehand tells adding from overwriting: 7 + 100 = 107.
    store().AddDiamond(7);
    open();
    answer(ui(), "yyyy");
    EXPECT_EQ(complete("<b>Fun</b> \"game\" <3"), engine::UiActResult::Done);
    EXPECT_EQ(store().GetUserSurveyText(), "Fun \"game\" <3");
    EXPECT_EQ(store().GetDiamond(), 107.0);
    EXPECT_FALSE(shown(kPopup));
    ASSERT_TRUE(shown("PopUp_GetItem"));
    auto* reward = popups().Get<PopUp_GetItem>("PopUp_GetItem");
    EXPECT_EQ(reward->itemImage.get()->spriteId(), "UI/Icons/Item_ETC_Diamond");
    EXPECT_EQ(reward->textRewardCount.get()->text(), "100");
}

TEST(SurveyText, PlainTextDropsMarkupAndControlsAndKeepsTheLimit) {
    EXPECT_EQ(PopUp_UserSurvey::PlainText(""), "");
    EXPECT_EQ(PopUp_UserSurvey::PlainText("<color=#ff0000>red</color> <size=40>big</size>"), "red big");
    // A '<' followed by a space or a digit opens no tag, so comparisons and hearts survive.
    EXPECT_EQ(PopUp_UserSurvey::PlainText("a < b > c, x<3"), "a < b > c, x<3");
    EXPECT_EQ(PopUp_UserSurvey::PlainText("tab\there\x01\x7f"), "tabhere");
    std::string korean;
    // Each of these characters takes three bytes in UTF-8. The expected size is three times the
    // limit, so the limit counts characters, not bytes.
    for (int i = 0; i < 300; ++i) korean += "한";
    std::string cut = PopUp_UserSurvey::PlainText(korean);
    EXPECT_EQ(cut.size(), 3u * PopUp_UserSurvey::kMaxTextLength);  // whole characters only
}

// The two events reach the log server as the survey sends them.
class SurveyEventsTest : public testing::OnlineTest {};

TEST_F(SurveyEventsTest, ScoresAndTextAreSentAsSurveyResults) {
    launch({&registerAnalyticsModule});
    registerPopupScreens(engine());
    Core& core = startCore();
    core.uiPopUpManager->Show(kPopup, true);
    answer(engine::UiDriver(engine()), "ynyn");
    engine::UiDriver ui(engine());
    const std::string page = "Core/PopUpCanvas/SafeArea/PopUp_UserSurvey(Clone)/Panel/InPutUserSurvey/";
    ASSERT_EQ(ui.submit(page + "InputField", "say \"hi\" </i>\\ {}"), engine::UiActResult::Done);
    ASSERT_EQ(ui.click(page + "Btn_Complete"), engine::UiActResult::Done);
    ASSERT_TRUE(runUntilReal([&] { return events("survey_result").size() == 2; }));
    // The wait ends as soon as two events are in. Settling gives a surplus event time to arrive,
    // so that the count below would catch it.
    settle();
    auto sent = events("survey_result");
    ASSERT_EQ(sent.size(), 2u);
    // Both are in flight at once, so they may arrive in either order.
    if (sent[0]["event_params"].value("Key", "") != "SurveyScore") std::swap(sent[0], sent[1]);
    // The list travels as text inside a string, not as a JSON array.
    EXPECT_EQ(sent[0]["event_params"], nlohmann::json({{"Key", "SurveyScore"}, {"ValueType", "List<int>"},
                                                       {"Value", "[1,0,1,0,0]"}}));
    // A closing tag without its opening one is dropped as well, while quotes, the backslash and
    // braces come through the JSON encoding unchanged.
    EXPECT_EQ(sent[1]["event_params"], nlohmann::json({{"Key", "SurveyText"}, {"ValueType", "string"},
                                                       {"Value", "say \"hi\" \\ {}"}}));
}

}  // namespace
}  // namespace duvuzev
