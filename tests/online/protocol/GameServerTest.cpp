// The local game server in the test's process: what each route accepts and records.
#include "gameserver/GameServer.h"
#include "gameserver/SelfSignedCert.h"
#include "gameserver/TempDir.h"
#include "online/protocol/ProtocolUtil.h"
#include "online/protocol/Protocol_Request_Root.h"
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace duvuzev {
namespace {

using namespace std::chrono_literals;

const XTea::Words kKey = {0x01234567u, 0x12345678u, 0x23456789u, 0x3456789Au};

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        std::string why;
        ASSERT_TRUE(MakeSelfSignedCert(dir_.path(), cert_, why)) << why;
        GameServerConfig config;
        config.certFile = cert_.certFile;
        config.keyFile = cert_.keyFile;
        config.key = kKey;
        server_ = std::make_unique<GameServer>(config);
        ASSERT_TRUE(server_->start(why)) << why;
        options_.caFile = cert_.certFile;
        options_.connectTimeoutS = 2.0;
        options_.totalTimeoutS = 5.0;
    }
    void TearDown() override {
        client_.reset();
        if (server_) server_->stop();
    }

    // Posts and pumps until the answer is in (bounded).
    engine::HttpResult post(const char* path, std::string contentType, std::string body) {
        const auto id = client_->post(server_->baseUrl() + path, {{"Content-Type", std::move(contentType)}},
                                      std::move(body), {}, options_);
        for (int i = 0; i < 2000 && client_->state(id) != engine::HttpState::Done; ++i) {
            client_->pump();
            std::this_thread::sleep_for(5ms);
        }
        const auto* r = client_->result(id);
        return r ? *r : engine::HttpResult{};
    }

    TempDir dir_;
    CertFiles cert_;
    std::unique_ptr<GameServer> server_;
    std::unique_ptr<engine::HttpClient> client_ = std::make_unique<engine::HttpClient>();
    engine::HttpOptions options_;
};

// The log server's client posts JSON under a form content type: the route must keep the
// bytes as sent, whatever they look like as a form and however long they are.
TEST_F(GameServerTest, LogRouteKeepsTheRawBody) {
    const std::string large = R"({"event_name":"survey_result","Value":")" + std::string(20000, 'v') + "\"}";
    const std::pair<const char*, std::string> cases[] = {
        {"form-like characters", R"({"event_name":"a&b=c+d%20e","event_params":{"k":"x=1&y=2"}})"},
        {"longer than a form may be", large},
        {"empty", ""},
    };
    for (const auto& [what, body] : cases) {
        const auto r = post(kLogEventPath, "application/x-www-form-urlencoded", body);
        EXPECT_EQ(r.outcome, engine::HttpOutcome::Success) << what << ": " << r.stateText;
    }
    const auto events = server_->logEvents();
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].body, cases[i].second) << cases[i].first;
        EXPECT_EQ(events[i].contentType, "application/x-www-form-urlencoded");
    }

    server_->setLogEventStatus(503);
    EXPECT_EQ(post(kLogEventPath, "application/x-www-form-urlencoded", "{}").status, 503);
    EXPECT_EQ(server_->logEvents().size(), std::size(cases) + 1);
}

// Strict decoding: every body the game would never send is refused and recorded as such.
TEST_F(GameServerTest, ProtocolRouteRefusesWhatTheGameNeverSends) {
    Protocol_Request_Root root;
    root.JSONProtocol = "[1]";
    XTea::Words other = kKey;
    other[0] ^= 1u;
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "not base64!"},
        {"short frame", "AAAAAAAAAAAAAAA="},
        {"another key", ProtocolUtil::EncryptString(R"({"ProtocolType":2,"JSONProtocol":"{}"})", other).body},
        {"not an envelope", ProtocolUtil::EncryptString(R"({"JSONProtocol":"{}"})", kKey).body},
        {"inner text not an object", ProtocolUtil::EncryptString(root.ToJson(), kKey).body},
    };
    for (const auto& [what, body] : cases) EXPECT_EQ(post(kProtocolPath, "application/json;charset=UTF-8", body).status, 400) << what;
    const auto recorded = server_->protocolRequests();
    ASSERT_EQ(recorded.size(), std::size(cases));
    for (size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_FALSE(recorded[i].decoded) << cases[i].first;
        EXPECT_FALSE(recorded[i].failure.empty()) << cases[i].first;
        EXPECT_EQ(recorded[i].body, cases[i].second) << cases[i].first;
    }
}

// A port another server serves is refused with a clear reason, so two servers never split one
// port's connections between them; once the first has stopped, the port serves again.
TEST_F(GameServerTest, APortInUseIsRefused) {
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo page" : "game server");
        GameServerConfig config;
        config.certFile = cert_.certFile;
        config.keyFile = cert_.keyFile;
        config.key = kKey;
        if (echo) config.echoPort = server_->port();
        else config.port = server_->port();
        GameServer second(config);
        std::string why;
        EXPECT_FALSE(second.start(why));
        EXPECT_NE(why.find(":" + std::to_string(server_->port()) + ": the port is already in use"), std::string::npos)
            << why;
    }

    const int port = server_->port();
    server_->stop();
    GameServerConfig config;
    config.certFile = cert_.certFile;
    config.keyFile = cert_.keyFile;
    config.key = kKey;
    config.port = port;
    GameServer again(config);
    std::string why;
    EXPECT_TRUE(again.start(why)) << why;
    again.stop();
}

}  // namespace
}  // namespace duvuzev
