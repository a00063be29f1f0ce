#include "gameserver/GameServer.h"

#include "online/protocol/Base64.h"
#include "online/protocol/ProtocolUtil.h"
#include "online/protocol/Protocol_Request_Root.h"
#include "online/protocol/Protocol_Response_Root.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>

namespace duvuzev {

bool IsLoopbackHost(const std::string& host) {
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

GameServer::GameServer(GameServerConfig config) : config_(std::move(config)) {}

GameServer::~GameServer() { stop(); }

bool GameServer::start(std::string& why) {
    if (!IsLoopbackHost(config_.host)) {
        why = "the game server serves loopback addresses only, not " + config_.host;
        return false;
    }
    auto server = std::make_unique<httplib::SSLServer>(config_.certFile.c_str(), config_.keyFile.c_str());
    if (!server->is_valid()) {
        why = "cannot load the certificate or key";
        return false;
    }
    // One request per connection: stop() then never waits on an idle keep-alive connection.
    server->set_keep_alive_max_count(1);
    server->set_read_timeout(2, 0);
    server->set_payload_max_length(1u << 20);

    server->Post(kProtocolPath, [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec;
        rec.path = req.path;
        rec.contentType = req.get_header_value("Content-Type");
        rec.contentLength = req.get_header_value("Content-Length");
        rec.body = req.body;
        const Answer a = answerProtocol(req.body, rec);
        record(rec);
        res.status = a.status;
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
        rec.decoded = true;
        int status = 200;
        {
            std::lock_guard lock(mutex_);
            status = logStatus_;
        }
        record(rec);
        res.status = status;
        res.set_content(status < 300 ? "OK" : "Error", "text/plain");
    });

    const int port = config_.port == 0 ? server->bind_to_any_port(config_.host)
                                       : (server->bind_to_port(config_.host, config_.port) ? config_.port : -1);
    if (port <= 0) {
        why = "cannot bind " + config_.host + ":" + std::to_string(config_.port);
        return false;
    }
    port_ = port;
    server_ = std::move(server);
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    // stop() before the listener runs would be lost, so wait until it does (bounded).
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!server_->is_running()) {
        why = "the listener did not start";
        stop();
        return false;
    }
    return true;
}

void GameServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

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
    script_.insert(script_.end(), answers.begin(), answers.end());
}

void GameServer::setDefaultAnswer(ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    default_ = std::move(answer);
}

void GameServer::setLogEventStatus(int status) {
    std::lock_guard lock(mutex_);
    logStatus_ = status;
}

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
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping_; });
}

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
    if (!root->JSONProtocol.empty()) {
        const auto inner = nlohmann::json::parse(root->JSONProtocol, nullptr, false);
        if (inner.is_discarded() || !inner.is_object()) {
            rec.failure = "JSONProtocol is not a JSON object";
            return {400, "bad request body"};
        }
    }
    rec.decoded = true;
    rec.protocolType = static_cast<int32_t>(root->ProtocolType);
    rec.jsonProtocol = root->JSONProtocol;

    ScriptedAnswer a;
    {
        std::lock_guard lock(mutex_);
        if (script_.empty()) {
            a = default_;
        } else {
            a = std::move(script_.front());
            script_.pop_front();
        }
    }
    if (!waitDelay(a.delayMs)) return {503, "stopping"};

    Protocol_Response_Root response;
    response.rCode = static_cast<NetworkDefine::ResponseCode>(a.rCode);
    response.JSONProtocol = a.jsonProtocol;
    response.RunTime = a.runTime;
    response.ServerTime = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    switch (a.body) {
    case ScriptedAnswer::Body::Envelope:
        return {a.httpStatus, ProtocolUtil::EncryptString(response.ToJson(), config_.key).body};
    case ScriptedAnswer::Body::Garbage: return {a.httpStatus, "<html>not an answer</html>"};
    case ScriptedAnswer::Body::ShortFrame: {
        const std::vector<uint8_t> frame(11, 0);
        return {a.httpStatus, Base64Encode(frame)};
    }
    case ScriptedAnswer::Body::WrongKey: {
        XTea::Words other = config_.key;
        for (auto& w : other) w = ~w;
        return {a.httpStatus, ProtocolUtil::EncryptString(response.ToJson(), other).body};
    }
    case ScriptedAnswer::Body::Raw: return {a.httpStatus, a.raw};
    }
    return {500, "unknown answer kind"};
}

}  // namespace duvuzev
