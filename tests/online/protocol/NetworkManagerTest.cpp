// The request queue end to end: the real HTTP client against the local game server over
// HTTPS on loopback, with a throw-away certificate made for each test.
#include "online/LocalGameServer.h"
#include "online/protocol/NetworkDataList.h"
#include "online/protocol/NetworkLoadingUI.h"
#include "online/protocol/NetworkManager.h"
#include "online/protocol/ProtocolUtil.h"
#include "online/protocol/Protocol_Request_Root.h"
#include "platform/storage/CrashReporter.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace duvuzev {
namespace {

using namespace std::chrono_literals;
using Code = NetworkDefine::ResponseCode;

struct Answer {
    Code code;
    std::string text;
};

class NetworkManagerTest : public engine::testing::EngineTest {
protected:
    NetworkManagerTest() { startEngine(5.0); }

    ~NetworkManagerTest() override {
        shutdown();  // the engine's HTTP client goes before the server
        engine::setCurrentCrashReporter(nullptr);
        server_->stop();
    }

    // A fresh engine whose client trusts the test certificate and times out after `totalTimeout`.
    void startEngine(double totalTimeout) {
        engine::Settings s;
        s.set("server.game_url", server_->baseUrl() + "/");
        s.set("net.ca_file", cert_.certFile);
        s.set("net.connect_timeout_s", 2.0);
        s.set("net.total_timeout_s", totalTimeout);
        restart(defaultOptions(), std::move(s));

        engine::Log::developerLogOn = true;  // the queue's developer lines are read below
        engine::setCurrentCrashReporter(&reporter_);

        core_ = engine().createObject("Core");
        list_ = &core_->addComponent<NetworkDataList>();
        ui_ = &NetworkLoadingUI::CreateUnder(*core_);
        manager_ = &core_->addComponent<NetworkManager>();
        manager_->SetProtocolHandler("Protocol_Test", [this](Code c, const std::string& t) {
            if (throwInHandler_) throw std::runtime_error("handler broke");
            answers_.push_back({c, t});
        });
    }

    static NetworkData request(int n, NetworkDefine::LoadingType loading = NetworkDefine::LoadingType::Full,
                               std::string name = "Protocol_Test") {
        Protocol_Request_Root root;
        root.JSONProtocol = "{\"n\":" + std::to_string(n) + "}";
        return {std::move(name), root.ToJson(), loading};
    }

    // Frames with a little wall time between them, until cond() holds (bounded).
    bool runUntilReal(const std::function<bool()>& cond, std::chrono::milliseconds bound = 10s) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end) return false;
            step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool finishSending() { return runUntilReal([&] { return !manager_->IsSending; }); }
    // Frames for a while with nothing expected to happen.
    void idleFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            std::this_thread::sleep_for(1ms);
        }
    }

    std::vector<std::string> sentInner() const {
        std::vector<std::string> out;
        for (const auto& r : server_->protocolRequests()) out.push_back(r.jsonProtocol);
        return out;
    }
    size_t faults(std::string_view fragment) { return logs().count(engine::LogChannel::Fault, fragment); }
    // Developer lines equal to `line`.
    size_t developerLines(std::string_view line) {
        auto lines = logs().lines(engine::LogChannel::Debug);
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    bool overlayShown() const { return ui_->gameObject().activeSelf(); }

    testing::LocalGameServer local_;
    const CertFiles& cert_ = local_.cert;
    GameServer* const server_ = local_.server.get();
    engine::CrashReporter reporter_{""};
    engine::GameObject* core_ = nullptr;
    NetworkDataList* list_ = nullptr;
    NetworkLoadingUI* ui_ = nullptr;
    NetworkManager* manager_ = nullptr;
    std::vector<Answer> answers_;
    bool throwInHandler_ = false;
};

TEST_F(NetworkManagerTest, SendsStrictlyOneAtATimeInOrder) {
    ScriptedAnswer slow;
    slow.delayMs = 300;  // a second request sent meanwhile would arrive first
    slow.jsonProtocol = R"({"isFind":false})";
    server_->pushAnswer(slow);
    for (int n = 1; n <= 3; ++n) manager_->Request(request(n));
    EXPECT_TRUE(manager_->IsSending);
    EXPECT_EQ(list_->listData.size(), 3u);

    ASSERT_TRUE(runUntilReal([&] { return list_->listData.empty() && !manager_->IsSending; }));
    EXPECT_EQ(sentInner(), (std::vector<std::string>{R"({"n":1})", R"({"n":2})", R"({"n":3})"}));
    ASSERT_EQ(answers_.size(), 3u);
    EXPECT_EQ(answers_[0].code, Code::Success);
    EXPECT_EQ(answers_[0].text, R"({"isFind":false})");

    const auto first = server_->protocolRequests().front();
    EXPECT_TRUE(first.decoded);
    EXPECT_EQ(first.protocolType, 2);
    EXPECT_EQ(first.contentType, "application/json;charset=UTF-8");
    EXPECT_EQ(first.contentLength, std::to_string(first.body.size()));
    const auto lines = logs().lines(engine::LogChannel::Debug);
    EXPECT_TRUE(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("NetworkManager / Response_OK / runTime=1 / Protocol_Test / ", 0) == 0;
    }) == 3);
    EXPECT_EQ(faults("Response_Error"), 0u);
}

TEST_F(NetworkManagerTest, AfterAFailureNothingIsSentUntilTheNextRequest) {
    ScriptedAnswer fail;
    fail.rCode = 1;
    server_->pushAnswer(fail);
    manager_->Request(request(1));
    manager_->Request(request(2));
    ASSERT_TRUE(finishSending());
    EXPECT_EQ(manager_->ContinueErrorCount(), 1);
    EXPECT_EQ(faults("NetworkManager / Response_Error / ServerCode Fail / Response = {\"rCode\":1"), 1u);

    idleFrames(60);
    EXPECT_EQ(server_->protocolRequests().size(), 1u);
    EXPECT_FALSE(manager_->IsSending);
    EXPECT_EQ(list_->listData.size(), 2u);

    manager_->Request(request(3));  // starts the queue again, failed head first
    ASSERT_TRUE(runUntilReal([&] { return list_->listData.empty() && !manager_->IsSending; }));
    EXPECT_EQ(sentInner(), (std::vector<std::string>{R"({"n":1})", R"({"n":1})", R"({"n":2})", R"({"n":3})"}));
    EXPECT_EQ(manager_->ContinueErrorCount(), 0);  // a success resets the count
    EXPECT_EQ(answers_.size(), 3u);
}

// Every failing answer takes the error path; the sixth in a row drops the head.
TEST_F(NetworkManagerTest, SixFailuresInARowDropTheHead) {
    auto answer = [](int status, ScriptedAnswer::Body body, int32_t code = 0) {
        ScriptedAnswer a;
        a.httpStatus = status;
        a.body = body;
        a.rCode = code;
        return a;
    };
    using B = ScriptedAnswer::Body;
    server_->pushAnswers({answer(500, B::Envelope), answer(304, B::Envelope), answer(200, B::Garbage),
                          answer(200, B::ShortFrame), answer(200, B::WrongKey), answer(200, B::Envelope, 1)});
    const std::string expected[] = {"HttpError 500", "Decode Fail / frame shorter than 12 bytes",
                              "Decode Fail / body is not Base64", "Decode Fail / frame shorter than 12 bytes",
                              "Decode Fail / text is not a response envelope", "ServerCode Fail"};

    manager_->Request(request(1));
    manager_->Request(request(2));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) manager_->Request(NetworkData{});  // queues nothing, only restarts the queue
        ASSERT_TRUE(finishSending());
        const auto seen = static_cast<size_t>(std::count(std::begin(expected), std::begin(expected) + i + 1, expected[i]));
        EXPECT_EQ(faults(std::string("NetworkManager / Response_Error / ") + expected[i]), seen);
        EXPECT_EQ(reporter_.reportCount(), static_cast<size_t>(i + 1));
        EXPECT_EQ(list_->listData.size(), i < 5 ? 2u : 1u);
        EXPECT_EQ(manager_->ContinueErrorCount(), i < 5 ? i + 1 : 0);
        EXPECT_FALSE(overlayShown());
    }
    EXPECT_EQ(sentInner(), std::vector<std::string>(6, R"({"n":1})"));
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(reporter_.customKeys().at("Response_Error_State").rfind("ServerCode Fail / Response = ", 0), 0u);
    // Written after the drop: the request now at the head.
    EXPECT_EQ(reporter_.customKeys().at("Response_Error_Data"), request(2).ToJson());

    manager_->Request(NetworkData{});  // the next head goes out and succeeds
    ASSERT_TRUE(finishSending());
    EXPECT_TRUE(list_->listData.empty());
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(server_->protocolRequests().back().jsonProtocol, R"({"n":2})");
}

TEST_F(NetworkManagerTest, OverlayFollowsTheLoadingType) {
    ScriptedAnswer slow;
    slow.delayMs = 200;
    for (auto type : {NetworkDefine::LoadingType::Full, NetworkDefine::LoadingType::Semi, NetworkDefine::LoadingType::None}) {
        SCOPED_TRACE(static_cast<int>(type));
        server_->pushAnswer(slow);
        manager_->Request(request(1, type));
        const bool shown = type != NetworkDefine::LoadingType::None;
        EXPECT_EQ(overlayShown(), shown);
        EXPECT_EQ(ui_->NowFullLoading, type == NetworkDefine::LoadingType::Full);
        EXPECT_EQ(ui_->NowSemiLoading, type == NetworkDefine::LoadingType::Semi);
        EXPECT_EQ(ui_->fullLoading->activeSelf(), type == NetworkDefine::LoadingType::Full);
        EXPECT_EQ(ui_->semiLoading->activeSelf(), type == NetworkDefine::LoadingType::Semi);
        const size_t hides = developerLines("NetworkLoadingUI / Hide");
        ASSERT_TRUE(finishSending());
        EXPECT_FALSE(overlayShown());
        EXPECT_FALSE(ui_->NowLoading());
        EXPECT_EQ(developerLines("NetworkLoadingUI / Hide"), hides + 1);  // also for None
    }
}

TEST_F(NetworkManagerTest, AThrowingCallbackDoesNotStopTheQueue) {
    throwInHandler_ = true;
    manager_->Request(request(1));
    manager_->Request(request(2));
    ASSERT_TRUE(runUntilReal([&] { return list_->listData.empty() && !manager_->IsSending; }));
    EXPECT_EQ(server_->protocolRequests().size(), 2u);
    EXPECT_EQ(logs().lines(engine::LogChannel::Error), (std::vector<std::string>{"handler broke", "handler broke"}));
    EXPECT_EQ(manager_->ContinueErrorCount(), 0);
}

TEST_F(NetworkManagerTest, UnknownProtocolsAndEmptyRequests) {
    manager_->Request(NetworkData{"", "{}", NetworkDefine::LoadingType::Full});
    manager_->Request(NetworkData{"Protocol_Test", "", NetworkDefine::LoadingType::Full});
    EXPECT_TRUE(list_->listData.empty());
    EXPECT_FALSE(manager_->IsSending);

    manager_->Request(request(1, NetworkDefine::LoadingType::Full, "Protocol_Nobody"));
    ASSERT_TRUE(finishSending());
    EXPECT_TRUE(list_->listData.empty());  // answered, so it leaves the queue
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(reporter_.reportCount(), 0u);
}

TEST_F(NetworkManagerTest, TimeOutTakesTheErrorPathAndHidesTheOverlay) {
    startEngine(0.4);
    ScriptedAnswer late;
    late.delayMs = 5000;
    server_->pushAnswer(late);
    manager_->Request(request(1));
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(finishSending());
    EXPECT_EQ(faults("NetworkManager / Response_Error / Timeout"), 1u);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(list_->listData.size(), 1u);
    EXPECT_EQ(manager_->ContinueErrorCount(), 1);
}

// The game builds its core object with the manager before the overlay.
TEST_F(NetworkManagerTest, FindsAnOverlayMadeAfterIt) {
    engine::GameObject* core = engine().createObject("OtherCore");
    auto& list = core->addComponent<NetworkDataList>();
    auto& manager = core->addComponent<NetworkManager>();
    auto& ui = NetworkLoadingUI::CreateUnder(*core);
    manager.Request(request(1));
    EXPECT_TRUE(ui.gameObject().activeSelf());
    EXPECT_TRUE(ui.NowFullLoading);
    ASSERT_TRUE(runUntilReal([&] { return !manager.IsSending; }));
    EXPECT_TRUE(list.listData.empty());
    EXPECT_FALSE(ui.gameObject().activeSelf());
}

// Requests go on while the game is paused (time scale 0), e.g. under the pause popup.
TEST_F(NetworkManagerTest, PollsInRealTime) {
    engine().setTimeScale(0.0);
    manager_->Request(request(1));
    ASSERT_TRUE(finishSending());
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_TRUE(list_->listData.empty());
}

TEST_F(NetworkManagerTest, ForcedOverlayRefusesThreeHidesWhileRequestsAreQueued) {
    list_->listData.push_back(request(1));
    ui_->Show_FullLoading_Force();
    for (int i = 0; i < 3; ++i) {
        ui_->Hide();
        EXPECT_TRUE(ui_->NowFullLoading) << i;
        EXPECT_TRUE(overlayShown());
    }
    EXPECT_EQ(developerLines("NetworkLoadingUI / Hide Failed By ForceLoading"), 3u);
    ui_->Hide();
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(ui_->forceLoading);

    list_->listData.clear();
    ui_->Show_FullLoading_Force();
    ui_->Hide();
    EXPECT_FALSE(overlayShown());
}

TEST_F(NetworkManagerTest, PlainAddressOrBadKeyNeverSendsTheBody) {
    engine().settings().set("server.game_url", "http://127.0.0.1:" + std::to_string(server_->port()));
    manager_->Request(request(1));
    ASSERT_TRUE(finishSending());
    EXPECT_EQ(faults("Response_Error / Request Fail"), 1u);

    engine().settings().set("server.game_url", server_->baseUrl());
    engine().settings().set("keys.protocol_key", std::string("short"));
    manager_->Request(NetworkData{});
    ASSERT_TRUE(finishSending());
    EXPECT_EQ(faults("Response_Error / Encode Fail / protocol key setting is malformed"), 1u);
    EXPECT_TRUE(server_->protocolRequests().empty());
    for (const auto& r : logs().records()) EXPECT_EQ(r.text.find("a650922a"), std::string::npos) << r.text;
}

}  // namespace
}  // namespace duvuzev
