#pragma once
// The local game server: HTTPS on loopback only, with
//   "/Projects/DUVUZEV/DUVUZEV_Protocol.aspx"  the game-server protocol, decoded strictly;
//                                               answered from a script (GameScript.h)
//   "/DUVUZEV/LogEvent"                         the log server's route; keeps the raw body as sent
//   "/Crosspromotion/promotion.png"             GET: the promoted app's image (settable)
//   "/Crosspromotion/promotion.mp4"             GET: the promoted app's video: the clip the build
//                                               makes (Video/Crosspromotion.mp4), or one set
// and, when an echo port is given, a plain-HTTP address-echo page on the same host:
//   "/ip"                                       GET: "... Current IP Address: <caller's address></body></html>"
// Every protocol and log request is recorded; the GETs are counted. Tests run it inside their process; tools/gameserver/main.cpp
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
inline constexpr const char* kPromotionImagePath = "/Crosspromotion/promotion.png";
inline constexpr const char* kPromotionVideoPath = "/Crosspromotion/promotion.mp4";
inline constexpr const char* kAddressEchoPath = "/ip";

// A 1x1 PNG: the promotion image served until another is set.
std::string DefaultPromotionImage();
// The clip the build makes, read from the build's resource folder; empty when it is missing.
std::string DefaultPromotionVideo();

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
    int echoPort = -1;  // the plain-HTTP address-echo page: -1 none, 0 any free port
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
    void setPromotionImage(std::string bytes, int delayMs = 0);
    void setPromotionVideo(std::string bytes);
    // The echo page's answer: status and body; an empty body gives the caller's address in the
    // page's usual form.
    void setAddressEcho(int status, std::string body = {});

    int echoPort() const { return echoPort_; }
    // "http://<host>:<echo port>/ip"; empty without an echo page.
    std::string addressEchoUrl() const;
    std::string promotionImageUrl() const { return baseUrl() + kPromotionImagePath; }
    std::string promotionVideoUrl() const { return baseUrl() + kPromotionVideoPath; }
    size_t addressEchoRequests() const;
    size_t promotionImageRequests() const;

    std::vector<RecordedRequest> protocolRequests() const;
    std::vector<RecordedRequest> logEvents() const;
    // Waits until at least `count` protocol requests arrived; false on time-out.
    bool waitForProtocolRequests(size_t count, std::chrono::milliseconds timeout) const;
    bool waitForLogEvents(size_t count, std::chrono::milliseconds timeout) const;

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
    bool startEcho(std::string& why);

    GameServerConfig config_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::unique_ptr<httplib::Server> echo_;
    std::thread echoThread_;
    int echoPort_ = -1;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::deque<ScriptedAnswer> script_;
    ScriptedAnswer default_;
    int logStatus_ = 200;
    std::string image_ = DefaultPromotionImage();
    int imageDelayMs_ = 0;
    std::string video_ = DefaultPromotionVideo();
    int echoStatus_ = 200;
    std::string echoBody_;
    size_t echoRequests_ = 0;
    size_t imageRequests_ = 0;
    std::vector<RecordedRequest> protocol_;
    std::vector<RecordedRequest> log_;
    std::function<void(const RecordedRequest&)> observer_;
};

}  // namespace duvuzev
