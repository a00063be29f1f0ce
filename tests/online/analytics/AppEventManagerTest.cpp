// The log-server events end to end: the real HTTP client against the local server (HTTPS log
// route, plain-HTTP address echo) on loopback.
#include "online/OnlineFixture.h"

#include "app/InstantDeviceID.h"
#include "online/analytics/AnalyticsModule.h"
#include "online/analytics/AppEventManager.h"
#include "online/analytics/AppEventManager_BF77.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/storage/Preferences.h"
#include "support/CountingAllocator.h"

#include <random>

namespace duvuzev {
namespace {

using BF77 = AppEventManager_BF77;

// Sends real log events over HTTPS and reads back what the server received. Tests of the session
// launch the core with the analytics module, which sends session_start, a once-only user flow
// event and an address look-up. Tests of the sender itself launch no extra module and put the
// component on an object of their own, so the server sees just the events they send. Requests
// finish in real time while resends wait in game time, so the tests step frames until the server
// or the client has reached the expected count. Parsing and date formatting are checked through
// static functions without a launch.
class AppEventManagerTest : public testing::OnlineTest {
protected:
    const Extensions kAnalytics{&registerAnalyticsModule};

    // A missing key and a stored "None" look the same here; a test that must tell them apart asks
    // hasKey() as well.
    std::string storedAddress() { return engine::preferences().getString(BF77::kIpAddressKey, BF77::kNoAddress); }
    // at() and get() throw when the parameter is missing or is no string, which fails the test
    // instead of comparing a default.
    static std::string param(const nlohmann::json& event, const char* name) {
        return event.at("event_params").at(name).get<std::string>();
    }
};

TEST_F(AppEventManagerTest, SessionStartCarriesTheLocaleAndTheAddressEchoedAtAnEarlierLaunch) {
    launch(kAnalytics);
    Core& core = startCore();
    ASSERT_TRUE(waitForLogEvents(2));
    // The look-up ends on its own after the start of the session, so the server having both log
    // events does not mean that the address is stored yet. The first session_start accordingly
    // still carries "None".
    ASSERT_TRUE(runUntilReal([&] { return storedAddress() != BF77::kNoAddress; }));
    ASSERT_TRUE(settle());

    auto starts = events("session_start");
    ASSERT_EQ(starts.size(), 1u);
    const nlohmann::json& s = starts[0];
    const nlohmann::json expectedParams = {{"language_id", "ko-KR"},
                                           {"language", "Korean"},
                                           {"currency_code", "KRW"},
                                           {"currency_symbol", "\u20a9"},
                                           {"ip_address", "None"}};
    EXPECT_EQ(s.at("event_params"), expectedParams);
    // Members in the record's order.
    const auto body = server_->logEvents().front().body;
    // Order can only be seen in the raw body, because nlohmann::json sorts an object's members by
    // name when it parses. Either of the two events may be first to arrive; the checked members
    // are in both.
    EXPECT_LT(body.find("\"game_id\""), body.find("\"user_id\""));
    EXPECT_LT(body.find("\"event_name\""), body.find("\"event_params\""));
    EXPECT_EQ(s.at("game_id"), "VEMO005");
    EXPECT_EQ(s.at("user_id"), "0");
    EXPECT_EQ(s.at("server_id"), "0");
    EXPECT_EQ(s.at("platform"), "Android");
    EXPECT_EQ(s.at("unique_id"), core.instantDeviceID->GetRealDeviceID());
    EXPECT_EQ(s.at("app_version_code"), std::to_string(core.staticSet->AppVersionCode));
    EXPECT_EQ(s.at("region"), "KR");
    EXPECT_EQ(s.at("event_date"), "2026-06-15T12:00:00Z");
    EXPECT_EQ(server_->logEvents().front().contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(storedAddress(), "127.0.0.1");
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "External IP Address = 127.0.0.1"));
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "BF77 LogEvent / session_start 전송성공 / {"));

    auto* sdk = engine::AnalyticsSdk::of(engine()).backendAs<engine::RecordingAnalyticsBackend>();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->loginEvents, 1);
    EXPECT_EQ(sdk->userProperties, (std::vector<std::pair<std::string, std::string>>{{"SystemLanguage", "Korean"}}));

    // The next launch reports the cached address and does not look it up again.
    const size_t echoes = server_->addressEchoRequests();
    relaunch(kAnalytics);
    startCore();
    // The server outlives the engine and keeps counting: two events from the first launch and one
    // session_start from this one. The user flow step is already stored and adds none.
    ASSERT_TRUE(waitForLogEvents(3));
    ASSERT_TRUE(settle());
    starts = events("session_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(param(starts[1], "ip_address"), "127.0.0.1");
    EXPECT_EQ(server_->addressEchoRequests(), echoes);
    EXPECT_EQ(events("user_flow_beginning").size(), 1u);  // once per installation
}

TEST_F(AppEventManagerTest, AnEchoWithoutAValidAddressStoresNothing) {
    // What follows the colon is judged as a whole up to the tag. It begins with a good address,
    // but the rest makes it none, and the good part is not cut out and kept.
    server_->setAddressEcho(200, "<html><body>Current IP Address: 127.0.0.1; touch /tmp/x</body></html>");
    launch(kAnalytics);
    startCore();
    ASSERT_TRUE(runUntilReal([&] { return server_->addressEchoRequests() == 1 && server_->logEvents().size() == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(storedAddress(), "None");
    // storedAddress() would also give "None" if that word had been written; this shows that no key
    // was written at all.
    EXPECT_FALSE(engine::preferences().hasKey(BF77::kIpAddressKey));
    EXPECT_EQ(param(events("session_start").at(0), "ip_address"), "None");
}

TEST_F(AppEventManagerTest, EchoedAddressParsing) {
    struct Case {
        const char* reply;
        std::optional<std::string> address;
    };
    // The first colon separates label and address, and later ones belong to the address: cut at
    // its last colon, "IP: 2001:db8::7" would leave just "7". The blank after the colon is
    // dropped, but one before the tag is kept and spoils the address.
    const Case cases[] = {
        {"<html><head><title>Current IP Check</title></head><body>Current IP Address: 10.1.2.3</body></html>",
         "10.1.2.3"},
        {"IP: 2001:db8::7</body>", "2001:db8::7"},
        {"IP: 192.168.0.9", "192.168.0.9"},                // no closing tag: to the end
        {"a:b IP: 10.1.2.3</p>", std::nullopt},            // the first colon decides
        {"no colon at all", std::nullopt},
        {"Address:", std::nullopt},                        // nothing after the colon
        {"Address: </body>", std::nullopt},                // empty
        {"Address: 10.1.2.300</body>", std::nullopt},      // not an address
        {"Address: 10.1.2.3 </body>", std::nullopt},       // trailing blank
        {"Address: $(reboot)</body>", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BF77::ParseEchoedAddress(c.reply), c.address) << c.reply;
}

TEST_F(AppEventManagerTest, TheUserFlowStepIsStoredBeforeItIsSentAndNotSentAtTheNextLaunch) {
    server_->setLogEventStatus(500);
    launch(kAnalytics);
    startCore();
    ASSERT_TRUE(waitForLogEvents(2));
    // On storage already, whatever became of the send.
    engine::Preferences onDisk(dataDir());
    // A second Preferences object on the same folder reads what has reached storage, not the
    // values the running engine holds in memory.
    EXPECT_EQ(onDisk.getString("UserFlow_Beginning_1"), "1");
    auto flow = events("user_flow_beginning");
    ASSERT_EQ(flow.size(), 1u);
    EXPECT_EQ(flow[0].at("event_params"), (nlohmann::json{{"type", "App_Start"}, {"type_num", "1"}}));

    relaunch(kAnalytics);
    startCore();
    // At least two, not exactly two: the server still answers 500, so session_start may be resent
    // while the test waits.
    ASSERT_TRUE(runUntilReal([&] { return events("session_start").size() >= 2; }));
    step(10);
    // Neither the new launch nor the failed send of the previous one brings a second event. The
    // step counts as done once stored, even though the server refused it.
    EXPECT_EQ(events("user_flow_beginning").size(), 1u);
}

TEST_F(AppEventManagerTest, AFailedSendIsResentAfterOneTwoThreeSecondsWithANewDateUntilItSucceeds) {
    server_->setLogEventStatus(503);
    launch({});
    // Without the analytics module nothing else is sent, so every log event and every tracked
    // request below belongs to this sender.
    auto* sender = &engine().createObject("Sender")->addComponent<BF77>();
    step();
    auto params = std::make_shared<BF77::EventParams>(BF77::EventParams{{"k", "v"}});
    sender->LogEvent("probe", params, 0);

    std::vector<double> waits;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_TRUE(runUntilReal([&] { return server_->logEvents().size() == static_cast<size_t>(attempt); }));
        ASSERT_TRUE(settle());  // the failure has been handled: the resend timer runs
        if (attempt == 4) break;
        // Moves only the calendar clock that dates the events. The resend timer runs on game time
        // and is not shortened by it, so date and wait can be checked separately.
        fakeClock().advance(7.25);
        const double failedAt = engine().time().realtimeSinceStartup;
        // Steps frames until the resend is on its way; the game time passed since the failure is
        // the wait. The limit of 600 frames is well above the longest wait expected, 3 s.
        ASSERT_TRUE(runUntil([] { return engine::httpClient().tracked() == 1; }, 60 * 10));
        waits.push_back(engine().time().realtimeSinceStartup - failedAt);
        if (attempt == 3) server_->setLogEventStatus(200);
    }
    ASSERT_EQ(waits.size(), 3u);
    // The wait grows by one second with each failure: 1, 2, 3. Two frames of tolerance cover the
    // reading of time once a frame.
    for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], static_cast<double>(i + 1), 2.0 / 60) << i;

    auto sent = events("probe");
    ASSERT_EQ(sent.size(), 4u);
    std::vector<std::string> dates;
    for (auto& e : sent) {
        dates.push_back(e.at("event_date"));
        EXPECT_EQ(e.at("event_params"), (nlohmann::json{{"k", "v"}}));
    }
    // Each attempt takes the date anew, 7.25 s after the one before: 0, 7.25, 14.5 and 21.75 s. A
    // record kept from the first send would repeat 12:00:00.
    EXPECT_EQ(dates, (std::vector<std::string>{"2026-06-15T12:00:00Z", "2026-06-15T12:00:07.25Z",
                                               "2026-06-15T12:00:14.5Z", "2026-06-15T12:00:21.75Z"}));
    // The fourth send succeeded: the chain ends.
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "BF77 LogEvent / probe 전송성공"));
    // Longer than any of the waits above, so a resend still scheduled at this point would be seen.
    advance(12.0);
    EXPECT_EQ(engine::httpClient().tracked(), 0u);
    EXPECT_EQ(server_->logEvents().size(), 4u);
}

// Once its slot is warm, a resend (the timer, the record built anew with a fresh date, the post
// and the failure's handling) allocates nothing on the main thread; with the log off, as a player's
// game runs.
TEST_F(AppEventManagerTest, AWarmResendAllocatesNothing) {
    server_->setLogEventStatus(503);
    launch({});
    auto* sender = &engine().createObject("Sender")->addComponent<BF77>();
    step();
    sender->LogEvent("probe", std::make_shared<BF77::EventParams>(BF77::EventParams{{"k", "v"}, {"survey", "가나다"}}), 0);
    // One attempt: its send is answered and its failure handled (the resend timer waits).
    auto attempt = [&] {
        for (int i = 0; i < 60 * 30 && engine::httpClient().tracked() == 0; ++i) step();
        for (int i = 0; i < 10000 && engine::httpClient().tracked() != 0; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    attempt();  // the first send
    for (int warm = 0; warm < 2; ++warm) {
        fakeClock().advance(7.25);
        attempt();
    }
    // The first send and two warm resends. Had one of them not happened, the measured attempt
    // would not be a warm one.
    ASSERT_EQ(server_->logEvents().size(), 3u);
    // Debug lines are texts built for each send and would be counted too. The flag is static and
    // outlives this test, so it is set back after the measurement.
    StaticSet::IsLog = false;
    // 7.25 + 7.25 + 7.125 = 21.625 s. The fraction has three digits where the earlier dates had
    // two and one, so the measured record is slightly longer than the ones that warmed the slot.
    fakeClock().advance(7.125);
    EXPECT_EQ(engine::testing::allocationsDuring(attempt), 0u);
    StaticSet::IsLog = true;
    auto sent = events("probe");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].at("event_date"), "2026-06-15T12:00:21.625Z");
    EXPECT_EQ(sent[3].at("event_params"), (nlohmann::json{{"k", "v"}, {"survey", "가나다"}}));
}

// The record's text is the JSON library's own writing of it, byte for byte: escapes, non-ASCII
// text, invalid UTF-8 (replaced), a key given twice, and null members.
TEST_F(AppEventManagerTest, TheRecordIsWrittenAsTheJsonLibraryWritesIt) {
    // Builds the expected text from the same fields. ordered_json keeps the members in the order
    // they are assigned, so these lines fix the order ToJson() must follow.
    auto reference = [](const BF77::LogEventData& d) {
        nlohmann::ordered_json j;
        j["game_id"] = d.game_id;
        j["user_id"] = d.user_id;
        j["server_id"] = d.server_id;
        j["platform"] = d.platform;
        j["unique_id"] = d.unique_id ? nlohmann::ordered_json(*d.unique_id) : nlohmann::ordered_json(nullptr);
        j["app_version_code"] = d.app_version_code;
        j["region"] = d.region;
        j["event_date"] = BF77::FormatEventDate(d.event_date);
        j["event_name"] = d.event_name;
        if (d.event_params) {
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            // Assigning a key a second time replaces the value but keeps its first place, so a=1,
            // b=2, a=3 is expected as {"a":"3","b":"2"}.
            for (const auto& [k, v] : *d.event_params) params[k] = v;
            j["event_params"] = std::move(params);
        } else {
            // Absent parameters are written as null, while an empty list gives {}; both cases are
            // compared below.
            j["event_params"] = nullptr;
        }
        // Compact, with non-ASCII text left as it is. The replace handler puts U+FFFD in place of
        // invalid UTF-8; the default handler would throw on it.
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    BF77::LogEventData d;
    d.game_id = "VEMO005";
    d.user_id = "0";
    d.platform = "Android";
    d.unique_id = "3f2a9c1e-77b0-4c1d-9e2f-0a1b2c3d4e5f";
    d.app_version_code = "12";
    d.region = "KR";
    d.event_date = *engine::DateTime::fromCivil(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);
    d.event_name = "survey_result";
    using Params = BF77::EventParams;
    // The fourth text ends in a zero byte, so a writer that stopped at the first zero instead of
    // going by the length would lose it.
    const std::string texts[] = {
        "",
        "plain",
        "\"quoted\" \\ back / slash",
        std::string("\b\f\n\r\t\x01\x1f\x7f", 8) + std::string(1, '\0'),
        "가나다 日本 é 😀",
        "\xC3\x28",                      // a lead byte without its continuation
        "\xE0\x80\xAF and \xC0\xAF",     // overlong forms
        "\xED\xA0\x80",                  // a surrogate
        "\xF4\x90\x80\x80 \xF5 \xFF",    // above U+10FFFF, bytes never used
        "\xE2\x82",                      // cut at the end
        "\x80\xBF ok \xE2\x82\xAC",      // stray continuations, then a good one
    };
    for (const std::string& t : texts) {
        d.region = t;
        // Each text is tried in three places, as a plain member, as a parameter's value and as a
        // parameter's key, because keys need the same escaping as values.
        d.event_params = std::make_shared<Params>(Params{{"Key", t}, {t, "v"}});
        EXPECT_EQ(d.ToJson(), reference(d)) << t;
    }
    d.region = "KR";
    d.unique_id.reset();
    d.event_params = std::make_shared<Params>(Params{{"a", "1"}, {"b", "2"}, {"a", "3"}});  // "a" twice
    EXPECT_EQ(d.ToJson(), reference(d));
    d.event_params = std::make_shared<Params>();
    EXPECT_EQ(d.ToJson(), reference(d));
    d.event_params = nullptr;
    // A tick is 100 ns, so this adds 0.12345 s and gives the date a fraction, which the records
    // above did not have.
    d.event_date = d.event_date.addTicks(1'234'500);
    EXPECT_EQ(d.ToJson(), reference(d));

    // Texts of bytes drawn at random from the ones that matter to UTF-8 and to escaping.
    const unsigned char bytes[] = {'a', '"', '\\', '\n', 0x00, 0x01, 0x1F, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                   0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
    // The seed is constant and the standard defines the sequence of mt19937, so the index printed
    // on a failure names the same text on each run.
    std::mt19937 random(27);
    for (int i = 0; i < 400; ++i) {
        // Lengths from 0 to 8 bytes, so multi-byte sequences also get cut off at the end of a
        // text.
        std::string t(random() % 9, ' ');
        for (char& c : t) c = static_cast<char>(bytes[random() % sizeof bytes]);
        d.region = t;
        d.event_params = std::make_shared<Params>(Params{{t, t}});
        ASSERT_EQ(d.ToJson(), reference(d)) << i;
    }
}

TEST_F(AppEventManagerTest, SurveyAndAdEventsCarryTheirParameters) {
    launch({});
    auto* sender = &engine().createObject("Sender")->addComponent<BF77>();
    step();
    std::string longText = "\"quoted\"\n\\ ";
    while (longText.size() < 3000) longText += "가나다";
    sender->LogEvent_Survey_Result("SurveyScore", std::vector<int32_t>{4, 5, 3});
    sender->LogEvent_Survey_Result("SurveyText", longText);
    sender->LogEvent_Survey_Result("Flag", true);
    sender->LogEvent_Ads_Rewarded_Start("Game_Base_AD_Movie_Gold");
    sender->LogEvent_Ads_Interstitial_Start();
    ASSERT_TRUE(waitForLogEvents(5));
    ASSERT_TRUE(settle());

    auto surveys = events("survey_result");
    ASSERT_EQ(surveys.size(), 3u);
    // Events may arrive in any order, so the surveys are looked up by their "Key" parameter and
    // not by position.
    std::map<std::string, nlohmann::json> byKey;
    for (auto& s : surveys) byKey[s.at("event_params").at("Key")] = s.at("event_params");
    // The value is always sent as text, with its type named beside it: a list becomes "[4,5,3]"
    // and a flag "True".
    EXPECT_EQ(byKey["SurveyScore"], (nlohmann::json{{"Key", "SurveyScore"}, {"ValueType", "List<int>"}, {"Value", "[4,5,3]"}}));
    EXPECT_EQ(byKey["Flag"].at("Value"), "True");
    const std::string text = byKey["SurveyText"].at("Value");
    EXPECT_EQ(byKey["SurveyText"].at("ValueType"), "string");
    EXPECT_LE(text.size(), BF77::kMaxSurveyTextBytes);
    // A Hangul syllable takes three bytes in UTF-8, so stepping back to a character boundary costs
    // at most two. A shorter result would mean that more was cut than needed.
    EXPECT_GT(text.size(), BF77::kMaxSurveyTextBytes - 3);
    EXPECT_EQ(text, longText.substr(0, text.size()));  // a prefix, cut on a character boundary
    EXPECT_EQ(events("ads_rewarded_start").at(0).at("event_params"),
              (nlohmann::json{{"location", "Game_Base_AD_Movie_Gold"}}));
    // This event has no parameters, and the member is sent as null instead of being left out.
    EXPECT_TRUE(events("ads_interstitial_start").at(0).at("event_params").is_null());
}

TEST_F(AppEventManagerTest, OnIosTheDeviceIdentifierIsNull) {
    engine::Settings s = launchSettings();
    // Set before launch(), because the settings are handed to the new engine there.
    s.set("platform.kind", std::string("IPhonePlayer"));
    launch(kAnalytics, std::move(s));
    startCore();
    ASSERT_TRUE(waitForLogEvents(2));
    ASSERT_TRUE(settle());
    auto start = events("session_start").at(0);
    EXPECT_TRUE(start.at("unique_id").is_null());
    EXPECT_EQ(start.at("platform"), "IPhonePlayer");
    EXPECT_EQ(start.at("user_id"), "0");
}

TEST_F(AppEventManagerTest, EventDateText) {
    using engine::DateTime;
    const DateTime base = *DateTime::fromCivil(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // Ticks of 100 ns give up to seven decimals, and zeros at the end are dropped: 5,000,000 ticks
    // are .5 and 1,000 are .0001. With no fraction the point goes too.
    const Case cases[] = {
        {0, "2026-06-15T12:00:00Z"},
        {5'000'000, "2026-06-15T12:00:00.5Z"},
        {1'234'567, "2026-06-15T12:00:00.1234567Z"},
        {1'000, "2026-06-15T12:00:00.0001Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(BF77::FormatEventDate(base.addTicks(c.ticks)), c.text) << c.ticks;
    // The ends of the range: the year is padded to four digits, and the last tick needs all seven
    // decimals.
    EXPECT_EQ(BF77::FormatEventDate(DateTime::minValue(engine::DateTimeKind::Utc)), "0001-01-01T00:00:00Z");
    EXPECT_EQ(BF77::FormatEventDate(DateTime::maxValue(engine::DateTimeKind::Utc)), "9999-12-31T23:59:59.9999999Z");
}

}  // namespace
}  // namespace duvuzev
