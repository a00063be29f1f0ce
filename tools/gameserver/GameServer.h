#pragma once
// The local game server: HTTPS on loopback only, with
//   "/Projects/DUVUZEV/DUVUZEV_Protocol.aspx"  the game-server protocol, decoded strictly;
//                                               answered from a script (GameScript.h)
//   "/DUVUZEV/LogEvent"                         the log server's route; keeps the raw body as sent
// Every request is recorded. Tests run it inside their process; tools/gameserver/main.cpp
// runs it as a program. All public operations are safe from any thread.

#include "gameserver/GameScript.h"
#include "online/protocol/XTea.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace duvuzev {

inline constexpr const char* kProtocolPath = "/Projects/DUVUZEV/DUVUZEV_Protocol.aspx";
inline constexpr const char* kLogEventPath = "/DUVUZEV/LogEvent";

struct RecordedRequest {
    std::string path;
    std::string contentType;
    std::string contentLength;
    std::string body;          // the raw body as received
    bool decoded = false;      // protocol route: the body was a proper request envelope
    std::string failure;       // why decoding failed
    int32_t protocolType = 0;
    std::string jsonProtocol;  // the request record's JSON text
};

struct GameServerConfig {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (see GameServer::port())
    std::string certFile;
    std::string keyFile;
    XTea::Words key{};
};

// Only loopback addresses are served.
bool IsLoopbackHost(const std::string& host);

class GameServer {
public:
    explicit GameServer(GameServerConfig config);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds and starts serving; false with a reason when it cannot.
    bool start(std::string& why);
    // Stops serving; cuts scripted delays short. Idempotent.
    void stop();
    int port() const { return port_; }
    std::string baseUrl() const;

    void pushAnswer(ScriptedAnswer answer);
    void pushAnswers(const std::vector<ScriptedAnswer>& answers);
    void setDefaultAnswer(ScriptedAnswer answer);
    void setLogEventStatus(int status);

    std::vector<RecordedRequest> protocolRequests() const;
    std::vector<RecordedRequest> logEvents() const;
    // Waits until at least `count` protocol requests arrived; false on time-out.
    bool waitForProtocolRequests(size_t count, std::chrono::milliseconds timeout) const;

    // Called (on a server thread) after each request is recorded.
    void setObserver(std::function<void(const RecordedRequest&)> observer);

private:
    struct Answer {
        int status;
        std::string body;
    };
    void record(const RecordedRequest& r);
    Answer answerProtocol(const std::string& body, RecordedRequest& rec);
    bool waitDelay(int ms);

    GameServerConfig config_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::deque<ScriptedAnswer> script_;
    ScriptedAnswer default_;
    int logStatus_ = 200;
    std::vector<RecordedRequest> protocol_;
    std::vector<RecordedRequest> log_;
    std::function<void(const RecordedRequest&)> observer_;
};

}  // namespace duvuzev
