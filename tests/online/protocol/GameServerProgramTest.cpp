// The local game server as a program: started on a free loopback port with a throw-away
// certificate, driven by the real client, stopped by a signal.
#include "gameserver/GameServer.h"
#include "gameserver/TempDir.h"
#include "online/protocol/ProtocolUtil.h"
#include "online/protocol/Protocol_Request_Root.h"
#include "platform/core/Settings.h"
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

namespace duvuzev {
namespace {

using namespace std::chrono_literals;

class Program {
public:
    explicit Program(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string path = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
        char* envp[] = {path.data(), nullptr};
        if (posix_spawn(&pid_, args[0].c_str(), nullptr, nullptr, argv.data(), envp) != 0) pid_ = -1;
    }
    ~Program() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool running() {
        if (pid_ <= 0 || exited_) return false;
        if (::waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
        return !exited_;
    }
    // SIGTERM, then waits (bounded) for the exit; the exit status, or -1.
    int stop() {
        if (!running()) return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 500 && running(); ++i) std::this_thread::sleep_for(10ms);
        if (running()) return -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
};

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

const engine::HttpResult* finish(engine::HttpClient& client, engine::HttpRequestId id) {
    for (int i = 0; i < 2000 && client.state(id) != engine::HttpState::Done; ++i) {
        client.pump();
        std::this_thread::sleep_for(5ms);
    }
    return client.result(id);
}

TEST(GameServerProgramTest, ServesTheProtocolAndLogRoutesOnLoopback) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    { std::ofstream(dir.file("script.json")) << R"([{"rCode":4,"JSONProtocol":"{\"a\":1}","RunTime":7}])"; }
    Program server({DUVUZEV_GAMESERVER_EXE, "--cert-dir", dir.file("cert"), "--port", "0", "--port-file",
                    dir.file("port"), "--record", dir.file("record.jsonl"), "--script", dir.file("script.json")});
    int port = 0;
    for (int i = 0; i < 1000 && server.running() && port == 0; ++i) {
        std::ifstream in(dir.file("port"));
        if (!(in >> port)) port = 0;
        if (port == 0) std::this_thread::sleep_for(10ms);
    }
    ASSERT_GT(port, 0) << "the server did not come up";

    const engine::Settings defaults;
    const auto key = *ProtocolUtil::ParseKey(defaults.getString("keys.protocol_key"));
    engine::HttpOptions options;
    options.caFile = dir.file("cert/cert.pem");
    options.connectTimeoutS = 2;
    options.totalTimeoutS = 5;
    const std::string base = "https://127.0.0.1:" + std::to_string(port);
    engine::HttpClient client;

    Protocol_Request_Root root;
    root.JSONProtocol = R"({"gameID":"VEMO005"})";
    const auto body = ProtocolUtil::EncryptString(root.ToJson(), key).body;
    const auto good = client.post(base + kProtocolPath, {{"Content-Type", "application/json;charset=UTF-8"}}, body, {}, options);
    const auto* r = finish(client, good);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->outcome, engine::HttpOutcome::Success) << r->stateText;
    const auto answer = ProtocolUtil::DecodeResponse(r->body, key);
    ASSERT_TRUE(answer.ok()) << ToText(answer.status);
    EXPECT_EQ(answer.envelope.rCode, NetworkDefine::ResponseCode::NotFindUser);
    EXPECT_EQ(answer.envelope.JSONProtocol, R"({"a":1})");
    EXPECT_EQ(answer.envelope.RunTime, 7);

    // Strict decoding: a body that is not a request envelope is refused.
    const auto bad = client.post(base + kProtocolPath, {}, ProtocolUtil::EncryptString("[1]", key).body, {}, options);
    r = finish(client, bad);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->status, 400);

    const auto event = client.post(base + kLogEventPath, {{"Content-Type", "application/json"}}, R"({"event":"x"})", {}, options);
    r = finish(client, event);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, engine::HttpOutcome::Success);

    EXPECT_EQ(server.stop(), 0);
    const auto lines = readLines(dir.file("record.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["decoded"], true);
    EXPECT_EQ(first["ProtocolType"], 2);
    EXPECT_EQ(first["JSONProtocol"], R"({"gameID":"VEMO005"})");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["decoded"], false);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["body"], R"({"event":"x"})");
}

TEST(GameServerProgramTest, RefusesAddressesOtherThanLoopback) {
    EXPECT_TRUE(IsLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(IsLoopbackHost("::1"));
    EXPECT_FALSE(IsLoopbackHost("0.0.0.0"));
    EXPECT_FALSE(IsLoopbackHost("192.168.1.2"));
    EXPECT_FALSE(IsLoopbackHost("localhost.example"));
    GameServer server(GameServerConfig{"0.0.0.0", 0, "", "", {}});
    std::string why;
    EXPECT_FALSE(server.start(why));
    EXPECT_NE(why.find("loopback"), std::string::npos);
}

}  // namespace
}  // namespace duvuzev
