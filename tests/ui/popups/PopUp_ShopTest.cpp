/*
 * Checks how the shop popup builds the addresses of its two legal pages from a configured site and
 * hands them to the URL opener. A table test calls the address builder directly; the popup tests
 * write the site setting, show the popup, click its buttons through the UI driver and read what a
 * recording opener collected.
 */
#include <gtest/gtest.h>

#include "platform/device/UrlOpener.h"
#include "ui/popups/PopUp_Shop.h"
#include "ui/popups/PopupScreenFixture.h"

namespace duvuzev {
namespace {

constexpr const char* kPopup = "PopUp_Shop";

TEST(PopUpShopAddress, FixedPagesUnderAnHttpsSiteOnly) {
    struct Case {
        const char* site;
        const char* page;
        std::optional<std::string> url;
    };
    // One slash separates site and page whether or not the site ends in one, and the scheme
    // matches in either case but is kept as written.
    const Case cases[] = {
        {"https://127.0.0.1:8443/", "pp.html", "https://127.0.0.1:8443/pp.html"},
        {"https://example.com", "tos.html", "https://example.com/tos.html"},
        {"HTTPS://example.com/legal", "pp.html", "HTTPS://example.com/legal/pp.html"},
        {"http://example.com/", "pp.html", std::nullopt},  // not https
        {"https://example.com/?page=", "pp.html", std::nullopt},
        {"https://example.com/#top", "pp.html", std::nullopt},
        {"https:///pp", "pp.html", std::nullopt},  // no host
        {"https://exa mple.com/", "pp.html", std::nullopt},
        {"javascript:alert(1)//", "pp.html", std::nullopt},
        {"", "pp.html", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PopUp_Shop::PageAddress(c.site, c.page), c.url) << c.site;
}

class ShopTest : public testing::PopupScreenTest {
protected:
    // The recorder stands in as the current opener, so a click only stores an address. The
    // destructor clears the pointer before the member it points to is destroyed.
    ShopTest() { engine::setCurrentUrlOpener(&browser); }
    ~ShopTest() override { engine::setCurrentUrlOpener(nullptr); }
    engine::UiActResult press(const char* button) { return ui().click(path(kPopup, std::string("Panel/") + button)); }
    engine::RecordingUrlOpener browser;
};

TEST_F(ShopTest, TheLegalButtonsOpenTheirPagesAndCloseHides) {
    engine().settings().set(PopUp_Shop::kSiteSetting, std::string("https://maker.example/legal/"));
    show<PopUp_Shop>(kPopup);
    EXPECT_EQ(press("Btn_PP"), engine::UiActResult::Done);
    EXPECT_EQ(press("Btn_TOS"), engine::UiActResult::Done);
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://maker.example/legal/pp.html",
                                                        "https://maker.example/legal/tos.html"}));
    EXPECT_EQ(press("Btn_Close"), engine::UiActResult::Done);
    EXPECT_FALSE(shown(kPopup));
}

TEST_F(ShopTest, ASiteThatIsNotHttpsOpensNothing) {
    engine().settings().set(PopUp_Shop::kSiteSetting, std::string("http://maker.example/"));
    show<PopUp_Shop>(kPopup);
    // Done says only that the button took the click; the refusal shows in the empty list and the
    // Fault line.
    EXPECT_EQ(press("Btn_PP"), engine::UiActResult::Done);
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "\"server.web_url\" is not an https web site"));
}

}  // namespace
}  // namespace duvuzev
