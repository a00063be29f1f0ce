/*
 * Sends queued game-server requests one at a time and hands each decoded answer to the handler
 * registered for its protocol name. Request appends and starts the head, and sendingSequence posts
 * it and polls for the result. A good answer removes the head and starts the next; a failure
 * leaves it queued for a later Request call, or drops it after repeated failures. IsSending is
 * held from the start until one of the two response methods clears it, so every way out of
 * sendingSequence after a normal run goes through one of them.
 */
#include "online/protocol/NetworkManager.h"

#include "platform/core/Log.h"
#include "online/protocol/ProtocolUtil.h"
#include "platform/core/Engine.h"
#include "platform/storage/CrashReporter.h"
#include "platform/http/HttpClient.h"

#include <fmt/format.h>

#include <cmath>

namespace duvuzev {

namespace {

// What a plain exception without a message of its own says.
constexpr const char* kReportType = "std::exception";
constexpr const char* kReportMessage = "std::exception";

}  // namespace

std::string NetworkManager::ServerURL() {
    std::string base = engine::settings().getString("server.game_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kProtocolPath;
}

void NetworkManager::onCreate() {
    list();
    overlay();
}

void NetworkManager::onDestroy() {
    // Cancelling ends the wait in sendingSequence, which would otherwise go on using this
    // component's members.
    cancel_.cancel();
    if (inFlight_.valid()) engine::httpClient().release(inFlight_);
    inFlight_ = {};
}

// A null argument is not final: list and overlay search the game object again while their
// reference is empty.
void NetworkManager::Bind(NetworkDataList* list, NetworkLoadingUI* loadingUI) {
    dataList_ = list;
    loadingUI_ = loadingUI;
}

// One handler per name; registering again replaces the former one, so callers may do it before
// each request.
void NetworkManager::SetProtocolHandler(std::string protocolName, ProtocolResponse response) {
    handlers_[std::move(protocolName)] = std::move(response);
}

// Looked up again while missing: the core object may get its queue and overlay after this
// component, and a request must still find them.
NetworkDataList* NetworkManager::list() {
    if (!dataList_) dataList_ = gameObject().getComponent<NetworkDataList>();
    return dataList_.get();
}

NetworkLoadingUI* NetworkManager::overlay() {
    // Searches the children because CreateUnder puts the overlay on a child object, which starts
    // inactive.
    if (!loadingUI_) loadingUI_ = gameObject().getComponentInChildren<NetworkLoadingUI>(true);
    return loadingUI_.get();
}

// Starts the queue even when data is not queued, so any call also retries a head left by an
// earlier failure. During a send the new request just waits its turn.
void NetworkManager::Request(const NetworkData& data) {
    if (auto* l = list(); l && data.IsAvailable()) l->listData.push_back(data);
    Start_HTTPRequest();
}

void NetworkManager::Start_HTTPRequest() {
    if (IsSending) return;
    auto* l = list();
    if (!l || l->listData.empty()) return;
    netData = l->listData.front();
    engine::log().developer("Start_HTTPRequest() / " + netData.ToJson());
    // Set before the coroutine starts: its early failures clear the flag through Response_Error,
    // and setting it afterwards could leave it stuck and block the queue.
    IsSending = true;
    if (auto* ui = overlay()) {
        if (netData.LoadingType == NetworkDefine::LoadingType::Full) ui->Show_FullLoading();
        else if (netData.LoadingType == NetworkDefine::LoadingType::Semi) ui->Show_SemiLoading();
    }
    sendingSequence(netData, cancel_.token()).forget("NetworkManager / Start_HTTPRequest_Coroutine");
}

// Takes data by value, so the coroutine keeps its own copy across the waits; netData is
// overwritten when Response_OK starts the next request.
engine::Task<> NetworkManager::sendingSequence(NetworkData data, engine::CancellationToken token) {
    engine::log().developer("Start_HTTPRequest_Coroutine / " + data.ProtocolName + " / " + data.JSONString);
    engine::Engine& e = engine();
    const double startReal = e.time().realtimeSinceStartup;

    const std::string url = ServerURL();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // it is case-sensitive, and an empty address fails it.
    if (url.rfind("https://", 0) != 0) {
        // The body is only enciphered, not protected: it never goes out without TLS.
        Response_Error("Request Fail / server.game_url is not an https address");
        co_return;
    }
    const auto body = ProtocolUtil::EncryptString(data.JSONString);
    if (!body.ok()) {
        Response_Error(fmt::format("Encode Fail / {}", ToText(body.status)));
        co_return;
    }
    std::vector<engine::HttpHeader> headers = {
        {"Content-Type", "application/json;charset=UTF-8"},
        {"Content-Length", std::to_string(body.body.size())},
    };
    auto& http = engine::httpClient();
    inFlight_ = http.post(url, std::move(headers), body.body);
    const engine::HttpRequestId id = inFlight_;

    // The client's connect and total time-outs bound this wait.
    while (http.state(id) == engine::HttpState::Waiting || http.state(id) == engine::HttpState::Running)
        co_await engine::delay(kPollSeconds, engine::TimeKind::Real, token);

    engine::HttpResult result;
    // Copied before the release below gives up the id; with no result to copy, the state text says
    // "Aborted".
    if (const auto* r = http.result(id)) result = *r;
    else result.stateText = "Aborted";
    http.release(id);
    inFlight_ = {};

    if (result.succeeded()) {
        // Rounded down to whole milliseconds: 0.2509 seconds is logged as 250.
        const auto ms = static_cast<int64_t>(std::floor((e.time().realtimeSinceStartup - startReal) * 1000.0));
        engine::log().developer(fmt::format("{} / Ping RunTime = {}ms", data.ProtocolName, ms));
        Response_OK(data.ProtocolName, result.body);
    } else {
        Response_Error(result.stateText);
    }
}

// A finished transfer is not yet a good answer: a text that cannot be decoded and the code Fail
// both go to Response_Error. Other codes, such as SessionFail, reach the handler and count as
// answered.
void NetworkManager::Response_OK(const std::string& protocolName, const std::string& responseText) {
    const auto decoded = ProtocolUtil::DecodeResponse(responseText);
    if (!decoded.ok()) {
        Response_Error(fmt::format("Decode Fail / {}", ToText(decoded.status)));
        return;
    }
    engine::log().developer(fmt::format("NetworkManager / Response_OK / runTime={} / {} / {}", decoded.envelope.RunTime,
                                  protocolName, decoded.text));
    if (decoded.envelope.rCode == NetworkDefine::ResponseCode::Fail) {
        Response_Error("ServerCode Fail / Response = " + decoded.text);
        return;
    }
    continueErrorCount = 0;
    // A handler may throw, as RES_Crosspromotion::FromJson does on unreadable text. It is caught
    // so that the steps below still run; otherwise IsSending would stay true and the queue would
    // stop.
    try {
        ProtocolSwitch(protocolName, decoded.envelope.rCode, decoded.envelope.JSONProtocol);
    } catch (...) {
        engine::log().developerError(engine::describeCurrentException());
    }
    // The head goes only after the handler has run. A Request made inside the handler sees
    // IsSending still true and merely appends, so the front is still the answered request.
    if (auto* l = list(); l && !l->listData.empty()) l->listData.erase(l->listData.begin());
    IsSending = false;
    // Comes after the erase because a forced overlay may refuse to hide while requests are queued,
    // and before the next start, whose overlay it would otherwise hide.
    hideOverlay();
    Start_HTTPRequest();
}

void NetworkManager::Response_Error(const std::string& stateText) {
    engine::log().write(engine::LogChannel::Fault, "NetworkManager / Response_Error / " + stateText);
    IsSending = false;
    ++continueErrorCount;
    auto* l = list();
    // Keeps a request that fails again and again from blocking those behind it; the count restarts
    // so that the next head gets its full number of tries.
    if (continueErrorCount >= kDropAfterFailures) {
        continueErrorCount = 0;
        if (l && !l->listData.empty()) l->listData.erase(l->listData.begin());
    }
    hideOverlay();

    engine::CrashReporter& reporter = engine::crashReporter();
    auto status = reporter.setCustomKey("Response_Error_State", stateText);
    if (status == engine::CrashStatus::Ok && l && !l->listData.empty())
        status = reporter.setCustomKey("Response_Error_Data", l->listData.front().ToJson());
    // When a key could not be set, that status is reported in place of the plain exception.
    if (status != engine::CrashStatus::Ok) reporter.recordNonFatal("CrashKeyError", engine::toText(status));
    else reporter.recordNonFatal(kReportType, kReportMessage);
    // Nothing more is sent: the head waits for the next Request call.
}

void NetworkManager::ProtocolSwitch(const std::string& protocolName, NetworkDefine::ResponseCode code,
                                    const std::string& text) {
    auto it = handlers_.find(protocolName);
    // Without a handler the answer is ignored, yet Response_OK still removes the request. The
    // second test avoids the exception an empty std::function throws when called.
    if (it == handlers_.end() || !it->second) return;
    it->second(code, text);
}

void NetworkManager::hideOverlay() {
    if (auto* ui = overlay()) ui->Hide();
}

}  // namespace duvuzev
