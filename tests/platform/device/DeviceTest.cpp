/*
 * Checks how web addresses are accepted and handed to an opener, how the system opener reports its
 * outcome, and how locale values are read from settings. The address test installs a recording
 * opener as the current one, so openUrl runs without starting a program. The system opener is then
 * called directly, and the locale test needs only a Settings object.
 */
#include <gtest/gtest.h>

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/UrlOpener.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class DeviceTest : public testing::EngineTest {};

TEST_F(DeviceTest, OnlyAbsoluteWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool open;
    };
    const Case cases[] = {
        {"https://store.invalid/app?id=1", true},
        {"HTTP://example.invalid", true},
        {"https://example.invalid/a%20b#x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/\n--x", false},
        {"", false},
        {"https://" + std::string(kMaxUrlLength, 'a'), false},
    };
    RecordingUrlOpener opener;
    setCurrentUrlOpener(&opener);
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(isWebAddress(c.url), c.open) << c.url;
        EXPECT_EQ(openUrl(c.url), c.open ? OpenUrlStatus::Opened : OpenUrlStatus::Refused) << c.url;
        if (c.open) expected.push_back(c.url);
    }
    // Equality of the whole list also shows that no refused address reached the opener, and that
    // order is kept.
    EXPECT_EQ(opener.opened, expected);
    // The opener is a local of this test, so its pointer must be withdrawn before it goes out of
    // scope.
    setCurrentUrlOpener(nullptr);
}

TEST_F(DeviceTest, TheSystemOpenerStartsTheProgramWithoutAShell) {
    // `true` takes any argument and ends; a missing program is reported, not run through a shell.
    SystemUrlOpener present("true");
    // Calling open directly skips openUrl, whose address check refuses a space.
    EXPECT_EQ(present.open("https://example.invalid/;touch x"), OpenUrlStatus::Opened);
    SystemUrlOpener missing("duvuzev-no-such-program");
    EXPECT_EQ(missing.open("https://example.invalid/"), OpenUrlStatus::Failed);
}

TEST_F(DeviceTest, LocaleFromSettings) {
    Settings s;
    s.set("platform.locale", std::string("en-US"));
    s.set("locale.language", std::string("English"));
    s.set("locale.currency_code", std::string("USD"));
    s.set("locale.currency_symbol", std::string("$"));
    const DeviceLocale l = DeviceLocale::fromSettings(s);
    EXPECT_EQ(l.languageId, "en-US");
    EXPECT_EQ(l.language, "English");
    // No region is set above; "US" matches the tail of "en-US".
    EXPECT_EQ(l.region, "US");
    EXPECT_EQ(l.currencyCode, "USD");
    EXPECT_EQ(l.currencySymbol, "$");
    const DeviceLocale d = DeviceLocale::fromSettings(Settings());
    EXPECT_EQ(d.languageId, "ko-KR");
    EXPECT_EQ(d.region, "KR");
    EXPECT_EQ(d.currencyCode, "KRW");
}

}  // namespace
}  // namespace engine
