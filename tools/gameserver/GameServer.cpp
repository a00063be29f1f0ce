/*
 * Runs a local HTTPS server that stands in for the game's online service, plus an optional plain
 * HTTP page that echoes the caller's address. Library threads run the request handlers while the
 * owner scripts answers and reads back what arrived; mutex_ guards that shared state, and changed_
 * wakes those who wait for requests or sit out a delay. A protocol request is decrypted, checked,
 * matched with the next scripted or the default answer, recorded and then answered. start() must
 * succeed before the URLs are useful, and stop() ends the delays and joins both listener threads.
 */
#include "gameserver/GameServer.h"

#include "online/protocol/Base64.h"
#include "online/protocol/ProtocolUtil.h"
#include "online/protocol/Protocol_Request_Root.h"
#include "online/protocol/Protocol_Response_Root.h"

#include <httplib.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace duvuzev {

namespace {

// The HTTP library's own socket set-up also turns on SO_REUSEPORT, with which a second server
// binds a port another one serves and the kernel splits the connections between the two (a
// client trusting one certificate then fails half its requests). Only SO_REUSEADDR here: a
// port left in TIME_WAIT by a stopped server binds again, a port in use does not.
void ExclusiveSocket(int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Whether `host`:`port` is held by another socket (the usual reason a bind fails).
bool PortInUse(const std::string& host, int port) {
    sockaddr_storage addr{};
    socklen_t size = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        size = sizeof *v4;
    } else if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        size = sizeof *v6;
    } else {
        return false;
    }
    const int sock = socket(addr.ss_family, SOCK_STREAM, 0);
    if (sock < 0) return false;
    ExclusiveSocket(sock);
    // errno is read in the same expression as bind(), before close() can change it.
    const bool inUse = bind(sock, reinterpret_cast<sockaddr*>(&addr), size) != 0 && errno == EADDRINUSE;
    close(sock);
    return inUse;
}

// Binds `server` to the configured host and `port` (0: any free one); the port, or -1 with why.
int BindExclusive(httplib::Server& server, const std::string& host, int port, const std::string& what,
                  std::string& why) {
    // Must come before the bind, because the library applies the options when it creates the
    // socket there.
    server.set_socket_options(ExclusiveSocket);
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound > 0) return bound;
    const std::string where = host + ":" + std::to_string(port);
    // The probe runs only after a failed bind and only chooses the wording. With port 0 no
    // particular port was asked for, so there is nothing to probe.
    if (port > 0 && PortInUse(host, port))
        why = "cannot serve " + what + " on " + where + ": the port is already in use (another server on it?); " +
              "stop that one or choose another port";
    else
        why = "cannot bind " + what + " on " + where;
    return -1;
}

}  // namespace

// Accepts numeric addresses only, so a name such as localhost is refused without being looked up.
bool IsLoopbackHost(const std::string& host) {
    in_addr v4{};
    // In host byte order the top byte is the first number of the address, so the whole IPv4 block
    // starting with 127 counts as loopback.
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::string DefaultPromotionImage() {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
        0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
        0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the data holds zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(png), sizeof png);
}

std::string DefaultPromotionVideo() {
#ifdef DUVUZEV_GENERATED_RESOURCE_DIR
    std::ifstream in(std::string(DUVUZEV_GENERATED_RESOURCE_DIR) + "/Video/Crosspromotion.mp4", std::ios::binary);
    if (in) return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
#endif
    // Empty when no resource folder was compiled in or the file cannot be opened; the video route
    // answers an empty video with 404.
    return {};
}

GameServer::GameServer(GameServerConfig config) : config_(std::move(config)) {}

// The handlers use this object and destroying a joinable std::thread ends the program, so both
// threads must be joined before the members go.
GameServer::~GameServer() { stop(); }

bool GameServer::start(std::string& why) {
    if (!IsLoopbackHost(config_.host)) {
        why = "the game server serves loopback addresses only, not " + config_.host;
        return false;
    }
    // Held in a local variable until the port is bound, so that a failure up to there leaves
    // server_ unset.
    auto server = std::make_unique<httplib::SSLServer>(config_.certFile.c_str(), config_.keyFile.c_str());
    if (!server->is_valid()) {
        why = "cannot load the certificate or key";
        return false;
    }
    // One request per connection: stop() then never waits on an idle keep-alive connection.
    server->set_keep_alive_max_count(1);
    server->set_read_timeout(2, 0);
    // 1 << 20 allows request bodies of up to 1,048,576 bytes.
    server->set_payload_max_length(1u << 20);

    server->Post(kProtocolPath, [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec;
        rec.path = req.path;
        rec.contentType = req.get_header_value("Content-Type");
        rec.contentLength = req.get_header_value("Content-Length");
        rec.body = req.body;
        const Answer a = answerProtocol(req.body, rec);
        // Recorded after the answer is worked out, so the entry includes the decoding result, and
        // a scripted delay also holds back its appearance in protocolRequests(). It still precedes
        // the reply: a client that has its answer can count on the entry being there.
        record(rec);
        res.status = a.status;
        // A 304 response carries no body by the rules of HTTP.
        if (a.status != 304) res.set_content(a.body, "text/plain");
    });
    // The game posts its JSON events under a form content type. Read through a content reader
    // the body stays the bytes as sent: no form parsing and no form size limit.
    server->Post(kLogEventPath, [this](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
        RecordedRequest rec;
        rec.path = req.path;
        rec.contentType = req.get_header_value("Content-Type");
        rec.contentLength = req.get_header_value("Content-Length");
        if (req.is_multipart_form_data()) {
            // Would be split into parts, so it cannot be kept as sent; the game never sends it.
            rec.failure = "multipart body";
            record(rec);
            res.status = 415;
            res.set_content("Error", "text/plain");
            return;
        }
        reader([&](const char* data, size_t length) {
            rec.body.append(data, length);
            return true;
        });
        // Nothing is decrypted for log events; the flag here only says that the body was kept as
        // received.
        rec.decoded = true;
        int status = 200;
        {
            // Held just long enough to copy the status, because record() locks mutex_ itself.
            std::lock_guard lock(mutex_);
            status = logStatus_;
        }
        record(rec);
        res.status = status;
        res.set_content(status < 300 ? "OK" : "Error", "text/plain");
    });

    server->Get(kPromotionImagePath, [this](const httplib::Request&, httplib::Response& res) {
        std::string image;
        int delay = 0;
        {
            std::lock_guard lock(mutex_);
            // Counted before the delay, so the owner can see that a request has come in while its
            // answer is still held back.
            ++imageRequests_;
            image = image_;
            delay = imageDelayMs_;
        }
        // Called without the lock, which waitDelay() takes itself. It returns false when the
        // server is stopping, and the image is then given up.
        if (!waitDelay(delay)) {
            res.status = 503;
            return;
        }
        res.status = 200;
        res.set_content(image, "image/png");
    });

    server->Get(kPromotionVideoPath, [this](const httplib::Request&, httplib::Response& res) {
        std::string video;
        {
            std::lock_guard lock(mutex_);
            video = video_;
        }
        res.status = video.empty() ? 404 : 200;
        if (!video.empty()) res.set_content(video, "video/mp4");
    });

    const int port = BindExclusive(*server, config_.host, config_.port, "the game server", why);
    if (port <= 0) return false;
    port_ = port;
    server_ = std::move(server);
    // The thread gets the plain pointer, so stop() must join it before it releases server_.
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    // stop() before the listener runs would be lost, so wait until it does (bounded).
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!server_->is_running()) {
        why = "the listener did not start";
        stop();
        return false;
    }
    // A negative echoPort turns the echo page off, 0 takes any free port and a positive value asks
    // for that one.
    if (config_.echoPort >= 0 && !startEcho(why)) {
        stop();
        return false;
    }
    return true;
}

// Plain HTTP, as the address-echo page of the real service is.
bool GameServer::startEcho(std::string& why) {
    auto echo = std::make_unique<httplib::Server>();
    echo->set_keep_alive_max_count(1);
    echo->set_read_timeout(2, 0);
    echo->Get(kAddressEchoPath, [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        std::string body;
        {
            std::lock_guard lock(mutex_);
            ++echoRequests_;
            status = echoStatus_;
            body = echoBody_;
        }
        // An empty body stands for the built-in page with the caller's address, so
        // setAddressEcho() with an empty text brings that page back.
        if (body.empty())
            body = "<html><head><title>Current IP Check</title></head><body>Current IP Address: " + req.remote_addr +
                   "</body></html>";
        res.status = status;
        res.set_content(body, "text/html");
    });
    const int port = BindExclusive(*echo, config_.host, config_.echoPort, "the address-echo page", why);
    if (port <= 0) return false;
    echoPort_ = port;
    echo_ = std::move(echo);
    echoThread_ = std::thread([s = echo_.get()] { s->listen_after_bind(); });
    for (int i = 0; i < 500 && !echo_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!echo_->is_running()) {
        why = "the echo listener did not start";
        return false;
    }
    return true;
}

// Empty until the echo page has bound its port. The port is the one really bound, which matters
// when 0 was configured.
std::string GameServer::addressEchoUrl() const {
    if (echoPort_ <= 0) return {};
    // Only an IPv6 address holds a colon; it needs brackets in a URL to keep its own colons apart
    // from the one before the port.
    const bool v6 = config_.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + config_.host + "]" : config_.host) + ":" + std::to_string(echoPort_) +
           kAddressEchoPath;
}

// Requests that already copied the old image still send it; later ones get the new one. A delay of
// 0 or less means no wait.
void GameServer::setPromotionImage(std::string bytes, int delayMs) {
    std::lock_guard lock(mutex_);
    image_ = std::move(bytes);
    imageDelayMs_ = delayMs;
}

void GameServer::setPromotionVideo(std::string bytes) {
    std::lock_guard lock(mutex_);
    video_ = std::move(bytes);
}

void GameServer::setAddressEcho(int status, std::string body) {
    std::lock_guard lock(mutex_);
    echoStatus_ = status;
    echoBody_ = std::move(body);
}

size_t GameServer::addressEchoRequests() const {
    std::lock_guard lock(mutex_);
    return echoRequests_;
}

size_t GameServer::promotionImageRequests() const {
    std::lock_guard lock(mutex_);
    return imageRequests_;
}

// Counts all events recorded so far and not just those after the call, so it returns true at once
// when enough are there. On a timeout it returns whether the count was reached by then.
bool GameServer::waitForLogEvents(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return log_.size() >= count; });
}

// Can be called repeatedly, as each step skips what is already gone. It must not be called from a
// request handler or the observer: the join waits for the listener, which waits for the running
// handlers, so the call would wait for itself.
void GameServer::stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a handler cannot test the flag, miss the wake-up and then
        // sleep through its full delay.
        stopping_ = true;
    }
    // Wakes the delayed handlers before the join, which would otherwise last as long as the
    // longest pending delay.
    changed_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    if (echo_) echo_->stop();
    if (echoThread_.joinable()) echoThread_.join();
    echo_.reset();
}

// Uses the bound port, so it is meaningful only after start() has succeeded.
std::string GameServer::baseUrl() const {
    const bool v6 = config_.host.find(':') != std::string::npos;
    return "https://" + (v6 ? "[" + config_.host + "]" : config_.host) + ":" + std::to_string(port_);
}

void GameServer::pushAnswer(ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(answer));
}

void GameServer::pushAnswers(const std::vector<ScriptedAnswer>& answers) {
    std::lock_guard lock(mutex_);
    // The whole batch goes in under one lock, so a request cannot fall between two entries and get
    // the default answer.
    script_.insert(script_.end(), answers.begin(), answers.end());
}

// Unlike a script entry, the default is copied for each use and not consumed, so it serves any
// number of requests.
void GameServer::setDefaultAnswer(ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    default_ = std::move(answer);
}

void GameServer::setLogEventStatus(int status) {
    std::lock_guard lock(mutex_);
    logStatus_ = status;
}

// Returns a copy, which the caller can read while new requests keep arriving.
std::vector<RecordedRequest> GameServer::protocolRequests() const {
    std::lock_guard lock(mutex_);
    return protocol_;
}

std::vector<RecordedRequest> GameServer::logEvents() const {
    std::lock_guard lock(mutex_);
    return log_;
}

bool GameServer::waitForProtocolRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return protocol_.size() >= count; });
}

void GameServer::setObserver(std::function<void(const RecordedRequest&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

// Stores the request under the lock but notifies and calls the observer outside it, so the
// observer may use methods that lock mutex_. The observer runs on the handler's thread before the
// reply goes out: a slow one delays the answer, and several requests can call it at once.
void GameServer::record(const RecordedRequest& r) {
    std::function<void(const RecordedRequest&)> observer;
    {
        std::lock_guard lock(mutex_);
        (r.path == kLogEventPath ? log_ : protocol_).push_back(r);
        observer = observer_;
    }
    changed_.notify_all();
    if (observer) observer(r);
}

bool GameServer::waitDelay(int ms) {
    if (ms <= 0) return true;
    std::unique_lock lock(mutex_);
    // wait_for returns the final value of stopping_, so the negation gives true after a full delay
    // and false when a stop cut it short. Wake-ups caused by record() only test the flag again and
    // do not restart the time.
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping_; });
}

// Checks the request before it touches the script, so a malformed one gets status 400, leaves its
// reason in rec.failure and uses up no scripted answer.
GameServer::Answer GameServer::answerProtocol(const std::string& body, RecordedRequest& rec) {
    const auto text = ProtocolUtil::DecryptString(body, config_.key);
    if (!text.ok()) {
        rec.failure = std::string(ToText(text.status));
        return {400, "bad request body"};
    }
    const auto root = Protocol_Request_Root::Read(text.text);
    if (!root) {
        rec.failure = "not a request envelope";
        return {400, "bad request body"};
    }
    // An empty JSONProtocol is accepted as it is; any other text must parse to a JSON object.
    if (!root->JSONProtocol.empty()) {
        const auto inner = nlohmann::json::parse(root->JSONProtocol, nullptr, false);
        if (inner.is_discarded() || !inner.is_object()) {
            rec.failure = "JSONProtocol is not a JSON object";
            return {400, "bad request body"};
        }
    }
    // Set only once all checks have passed, so decoded and a failure reason exclude each other
    // here.
    rec.decoded = true;
    rec.protocolType = static_cast<int32_t>(root->ProtocolType);
    rec.jsonProtocol = root->JSONProtocol;

    ScriptedAnswer a;
    {
        std::lock_guard lock(mutex_);
        if (script_.empty()) {
            a = default_;
        } else {
            // Taken and removed under one lock, so two requests arriving together get different
            // entries.
            a = std::move(script_.front());
            script_.pop_front();
        }
    }
    // The entry has left the script by now, so a stop during the delay does not put it back.
    if (!waitDelay(a.delayMs)) return {503, "stopping"};

    Protocol_Response_Root response;
    // Cast without a check against the enum, which lets a script send codes that have no name
    // there.
    response.rCode = static_cast<NetworkDefine::ResponseCode>(a.rCode);
    response.JSONProtocol = a.jsonProtocol;
    response.RunTime = a.runTime;
    // Whole seconds since the Unix epoch, taken after the delay and so close to the moment of
    // sending.
    response.ServerTime = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    switch (a.body) {
    case ScriptedAnswer::Body::Envelope:
        return {a.httpStatus, ProtocolUtil::EncryptString(response.ToJson(), config_.key).body};
    case ScriptedAnswer::Body::Garbage: return {a.httpStatus, "<html>not an answer</html>"};
    case ScriptedAnswer::Body::ShortFrame: {
        // Eleven zero bytes become 16 valid Base64 characters, so the client gets past the Base64
        // step and meets the short frame.
        const std::vector<uint8_t> frame(11, 0);
        return {a.httpStatus, Base64Encode(frame)};
    }
    case ScriptedAnswer::Body::WrongKey: {
        XTea::Words other = config_.key;
        // Inverting the bits changes each word whatever its value, so the other key can never
        // equal the configured one.
        for (auto& w : other) w = ~w;
        return {a.httpStatus, ProtocolUtil::EncryptString(response.ToJson(), other).body};
    }
    case ScriptedAnswer::Body::Raw: return {a.httpStatus, a.raw};
    }
    // Each named kind returns inside the switch; this line is left for a value outside the enum
    // and gives such a call a defined result.
    return {500, "unknown answer kind"};
}

}  // namespace duvuzev
