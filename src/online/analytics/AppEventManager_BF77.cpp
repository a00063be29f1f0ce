/*
 * Builds one JSON record per game event and posts it to the log server until a send succeeds. An
 * event takes a slot in pending_: LogEvent stores its name and parameters, send fills in the rest
 * and posts it, and onSent either frees the slot or sets a timer that leads through resend back to
 * send. Callbacks carry a slot number and a use count rather than a pointer, so a late one finds
 * nothing to act on. onCreate sets the target URL and Init the region and version that records
 * copy, so both belong before the first event.
 */
#include "online/analytics/AppEventManager_BF77.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <iterator>
#include <type_traits>

#include "app/Core.h"
#include "app/GameUtils.h"
#include "app/InstantDeviceID.h"
#include "app/StaticSet.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/core/Task.h"
#include "platform/device/DeviceLocale.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/Clock.h"
#include "platform/storage/Preferences.h"

namespace duvuzev {

namespace {

bool isIos() { return engine::Engine::current().screen().platformKind == "IPhonePlayer"; }

// Cuts a UTF-8 text to at most `max` bytes without splitting a character.
std::string cutUtf8(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    // text[end] is the first byte left out. While it is a continuation byte the cut would fall
    // inside a character, so it moves back to that character's lead byte, which is dropped too.
    // With the bytes 61 C3 A9 and max 2, text[2] is A9, end becomes 1, and only "a" is kept.
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): the text the
// JSON library writes as it is.
bool isWellFormedUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // The bounds test comes first, so a sequence cut off by the end of the text fails here instead
    // of being read past it.
    auto continuation = [&](const unsigned char* at, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return at < end && *at >= lo && *at <= hi;
    };
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!continuation(p + 1)) return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // The second byte has a narrower range after two of these leads. E0 needs at least A0,
            // since E0 80 80 would be an overlong form; ED allows at most 9F, since ED A0 80 would
            // be the surrogate U+D800.
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            if (!continuation(p + 1, lo, hi) || !continuation(p + 2)) return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // F0 needs at least 90, as anything lower fits in three bytes; F4 allows at most 8F,
            // as F4 90 80 80 would be U+110000.
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            if (!continuation(p + 1, lo, hi) || !continuation(p + 2) || !continuation(p + 3)) return false;
            p += 4;
        } else {
            // Reached by a stray continuation byte, by C0 and C1 (which could only start overlong
            // forms) and by F5 to FF.
            return false;
        }
    }
    return true;
}

// A JSON string as the JSON library writes it (no ASCII-only escaping; invalid UTF-8 replaced),
// appended without allocating. Only a text that is not well-formed UTF-8 goes through the
// library itself, for its exact replacement rule.
void appendJsonString(std::string& out, std::string_view text) {
    if (!isWellFormedUtf8(text)) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) <= 0x1F) {
                const char escaped[] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
                out.append(escaped, sizeof escaped);
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// `"name":`, after a comma unless it is the object's first member.
void appendKey(std::string& out, const char* name) {
    // Looking at the last character replaces a "first member" flag. It works because a finished
    // value ends in a quote, in "null" or in '}', never in '{'. The caller must have written the
    // opening brace already, since back() needs a non-empty text.
    if (out.back() != '{') out += ',';
    out += '"';
    out += name;
    out += "\":";
}

void appendMember(std::string& out, const char* name, std::string_view value) {
    appendKey(out, name);
    appendJsonString(out, value);
}

// The parameters as the library's ordered object holds them: a key given twice keeps its first
// place and its last value.
void appendParams(std::string& out, const AppEventManager_BF77::EventParams& params) {
    out += '{';
    bool first = true;
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string& key = params[i].first;
        bool seen = false;
        // A key that occurred earlier was already written with its final value, so it is skipped
        // here. For a=1, b=2, a=3 the first pass finds last = 2 and writes "a":"3", the second
        // writes "b":"2", and the third is skipped. The scan is quadratic, which suits short
        // parameter lists.
        for (size_t j = 0; j < i && !seen; ++j) seen = params[j].first == key;
        if (seen) continue;
        size_t last = i;
        for (size_t j = i + 1; j < params.size(); ++j)
            if (params[j].first == key) last = j;
        if (!first) out += ',';
        first = false;
        appendJsonString(out, key);
        out += ':';
        appendJsonString(out, params[last].second);
    }
    out += '}';
}

// inet_pton accepts numeric notation only and resolves no host names, so this never touches the
// network.
bool isIpLiteral(const std::string& text) {
    in_addr v4{};
    in6_addr v6{};
    return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}

// Takes the Ref by value so that the coroutine's frame holds its own copy. Nothing is awaited: the
// address is whatever the preferences hold at this moment, and on a first launch the event goes
// out with "None" while the look-up is still running.
engine::Task<void> sessionStartSequence(engine::Ref<AppEventManager_BF77> self) {
    if (!self) co_return;
    const engine::DeviceLocale locale = engine::DeviceLocale::current();
    auto params = std::make_shared<AppEventManager_BF77::EventParams>();
    params->emplace_back("language_id", locale.languageId);
    params->emplace_back("language", locale.language);
    params->emplace_back("currency_code", locale.currencyCode);
    params->emplace_back("currency_symbol", locale.currencySymbol);
    params->emplace_back("ip_address", self->GetExternalIpAddress());
    self->LogEvent("session_start", std::move(params), 0);
    co_return;
}

}  // namespace

const char* AppEventManager_BF77::ToText(UserFlowBeginningType type) {
    switch (type) {
    case UserFlowBeginningType::None: return "None";
    case UserFlowBeginningType::App_Start: return "App_Start";
    }
    return "";
}

std::string AppEventManager_BF77::FormatEventDate(const engine::DateTime& utc) {
    std::string text;
    AppendEventDate(text, utc);
    return text;
}

void AppEventManager_BF77::AppendEventDate(std::string& out, const engine::DateTime& utc) {
    if (utc.kind() == engine::DateTimeKind::Local) {
        // Not what an event carries (its date is UTC): the round-trip text, trimmed as for UTC.
        std::string text = utc.toRoundTripString();
        if (auto dot = text.find('.'); dot != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        out += text;
        out += 'Z';
        return;
    }
    // yyyy-MM-ddTHH:mm:ss, then the fraction's seven digits less their trailing zeros, then "Z".
    const engine::CivilTime f = utc.civil();
    char text[28];
    // Writes the digits from right to left, padding with zeros to the full width; digits beyond
    // the width are dropped.
    auto put = [&text](size_t at, int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            text[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, f.year, 4);
    text[4] = '-';
    put(5, f.month, 2);
    text[7] = '-';
    put(8, f.day, 2);
    text[10] = 'T';
    put(11, f.hour, 2);
    text[13] = ':';
    put(14, f.minute, 2);
    text[16] = ':';
    put(17, f.second, 2);
    size_t length = 19;
    // The padding to seven digits has to come before the trimming: 50000 sub-ticks become
    // "0050000" and then ".005". The trimming loop stops within the fraction because a non-zero
    // value leaves at least one non-zero digit. A whole second gets no point at all.
    if (f.subTicks != 0) {
        text[19] = '.';
        put(20, f.subTicks, 7);
        length = 27;
        while (text[length - 1] == '0') --length;
    }
    out.append(text, length);
    out += 'Z';
}

std::string AppEventManager_BF77::LogEventData::ToJson() const {
    std::string out;
    AppendJson(out);
    return out;
}

// Absent values are written as null, which differs from empty ones: a null event_params gives
// null, an empty list gives {}. The member order is fixed by the order of these calls.
void AppEventManager_BF77::LogEventData::AppendJson(std::string& out) const {
    out += '{';
    appendMember(out, "game_id", game_id);
    appendMember(out, "user_id", user_id);
    appendMember(out, "server_id", server_id);
    appendMember(out, "platform", platform);
    appendKey(out, "unique_id");
    if (unique_id) appendJsonString(out, *unique_id);
    else out += "null";
    appendMember(out, "app_version_code", app_version_code);
    appendMember(out, "region", region);
    appendKey(out, "event_date");
    out += '"';  // the date's text needs no escaping
    AppendEventDate(out, event_date);
    out += '"';
    appendMember(out, "event_name", event_name);
    appendKey(out, "event_params");
    if (event_params) appendParams(out, *event_params);
    else out += "null";
    out += '}';
}

std::optional<std::string> AppEventManager_BF77::ParseEchoedAddress(std::string_view reply) {
    const size_t colon = reply.find(':');
    // Rejects a reply without a colon and one that ends right at it, where substr would throw. A
    // reply ending one character later passes with an empty rest, which the empty test below turns
    // away.
    if (colon == std::string_view::npos || colon + 2 > reply.size()) return std::nullopt;
    std::string_view rest = reply.substr(colon + 2);
    // Without a '<' find returns npos, and the whole rest is kept.
    rest = rest.substr(0, rest.find('<'));
    std::string address(rest);
    if (address.empty() || !isIpLiteral(address)) return std::nullopt;
    return address;
}

void AppEventManager_BF77::onCreate() {
    LogGameEndPointURL = engine().settings().getString("server.log_url") + kLogEventPath;
}

// Region and version are set first because the two events below copy them into their records at
// once. Without a core or its static set the version stays as it was, empty on a fresh component.
void AppEventManager_BF77::Init() {
    region = engine::DeviceLocale::current().region;
    if (Core* core = Core::Instance(); core && core->staticSet)
        app_version_code = std::to_string(core->staticSet->AppVersionCode);
    LogEvent_SessionStart();
    LogEvent_UserFlow_Beginning(UserFlowBeginningType::App_Start);
}

// Sets everything that may change between sends and leaves event_name, event_params and server_id
// alone. Without an identity component the user id is "0" and, outside iOS, the device id is an
// empty string rather than null. Assigning into the existing strings reuses their room.
void AppEventManager_BF77::fillRecord(LogEventData& d) const {
    d.game_id = StaticSet::GameID;
    d.platform = engine::Engine::current().screen().platformKind;
    InstantDeviceID* identity = Core::Find(&Core::instantDeviceID);
    if (isIos()) {
        d.unique_id.reset();
    } else {
        if (!d.unique_id) d.unique_id.emplace();
        if (identity) d.unique_id->assign(identity->GetRealDeviceID());
        else d.unique_id->clear();
    }
    char number[16];
    const auto written = std::to_chars(number, number + sizeof number, identity ? identity->GetUniqueID() : 0);
    d.user_id.assign(number, written.ptr);
    d.app_version_code = app_version_code;
    d.region = region;
    d.event_date = engine::clock().utcNow();
}

// Reuses the slot freed last, or adds one when none is free. Slots are held by unique_ptr, so
// references to a PendingEvent stay valid when pending_ grows. Raising the use count on each take
// makes handles from the slot's former event stale.
uint32_t AppEventManager_BF77::acquirePending() {
    if (freePending_.empty()) {
        freePending_.push_back(static_cast<uint32_t>(pending_.size()));
        pending_.push_back(std::make_unique<PendingEvent>());
    }
    const uint32_t slot = freePending_.back();
    freePending_.pop_back();
    PendingEvent& e = *pending_[slot];
    e.inUse = true;
    ++e.use;
    return slot;
}

// Finds the event a callback was made for. If slot 2 finished its event as use 5 and was taken
// again as use 6, a callback still carrying 5 gets nullptr and cannot touch the new event.
AppEventManager_BF77::PendingEvent* AppEventManager_BF77::pendingAt(uint32_t slot, uint32_t use) {
    if (slot >= pending_.size()) return nullptr;
    PendingEvent* e = pending_[slot].get();
    return e->inUse && e->use == use ? e : nullptr;
}

namespace {

// The sender of a slot's callback: the handle fits std::function's own room (a component's
// weak handle and the slot would not), so a send or resend allocates nothing for it.
struct SlotHandle {
    engine::ObjectRef owner;
    uint32_t slot;
    uint32_t use;

    // Looks the component up again at each callback, so a destroyed object or a removed component
    // gives nullptr and the callback does nothing.
    AppEventManager_BF77* sender() const {
        engine::GameObject* obj = owner.get();
        return obj ? obj->getComponent<AppEventManager_BF77>() : nullptr;
    }
};
// Adding a field to the handle fails the build here instead of quietly bringing back an allocation
// for each callback.
static_assert(sizeof(SlotHandle) <= 16 && std::is_trivially_copyable_v<SlotHandle>);

}  // namespace

void AppEventManager_BF77::LogEvent(std::string eventName, EventParamsPtr params, int resendSeconds) {
    const uint32_t slot = acquirePending();
    PendingEvent& e = *pending_[slot];
    e.record.event_name = std::move(eventName);
    e.record.event_params = std::move(params);
    e.resendSeconds = resendSeconds;
    send(slot);
}

void AppEventManager_BF77::send(uint32_t slot) {
    PendingEvent& e = *pending_[slot];
    // Built anew for each send: a resend carries the time of its own sending.
    fillRecord(e.record);
    // clear keeps the capacity, so a resend writes into the room its first send made.
    e.json.clear();
    e.record.AppendJson(e.json);
    if (headers_.empty()) headers_.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    // The send sets no time-out of its own: a slow answer is waited for rather than sent again
    // (a second copy of an event the server may already have). Each send is its own transfer,
    // so a send that waits holds up no other. The transport's longest wait still applies.
    options_.readSettings();
    // Set after readSettings so that these two values stand whatever the settings hold.
    options_.connectTimeoutS = kNoTimeOutS;
    options_.totalTimeoutS = kNoTimeOutS;
    const SlotHandle handle{engine::ObjectRef(&gameObject()), slot, e.use};
    engine::httpClient().post(
        LogGameEndPointURL, headers_, e.json,
        [handle](const engine::HttpResult& result) {
            if (AppEventManager_BF77* sender = handle.sender()) sender->onSent(handle.slot, handle.use, result);
        },
        options_);
}

// Ends the event or schedules its next try. The lookup by slot and use comes first, because the
// slot may have been handed to another event in the meantime.
void AppEventManager_BF77::onSent(uint32_t slot, uint32_t use, const engine::HttpResult& result) {
    PendingEvent* e = pendingAt(slot, use);
    if (!e) return;
    line_.clear();
    if (result.succeeded()) {
        fmt::format_to(std::back_inserter(line_), "BF77 LogEvent / {} 전송성공 / {}", e->record.event_name, e->json);
        GameUtils::Log(line_);
        // The slot goes back only after the log line has read the event's name and text. Its
        // strings keep their room for the next event, while the shared parameter list is let go.
        e->inUse = false;
        e->record.event_params.reset();
        freePending_.push_back(slot);
        return;
    }
    fmt::format_to(std::back_inserter(line_), "BF77 LogEvent / {} / {} / resend in {} s", e->record.event_name,
                   result.stateText, e->resendSeconds + 1);
    GameUtils::Log(line_);
    // A plain timer: the chain goes on across scenes; a sender that is gone ends it.
    const SlotHandle handle{engine::ObjectRef(&gameObject()), slot, use};
    engine::Engine::current().timers().after(
        e->resendSeconds + 1,
        [handle] {
            if (AppEventManager_BF77* sender = handle.sender()) sender->resend(handle.slot, handle.use);
        },
        nullptr, engine::TimeKind::Real);
}

// Raising the count before sending lengthens the next wait. An event logged with 0 waits 1 second
// after its first failure, is sent again with a count of 1, and then waits 2 seconds.
void AppEventManager_BF77::resend(uint32_t slot, uint32_t use) {
    PendingEvent* e = pendingAt(slot, use);
    if (!e) return;
    ++e->resendSeconds;
    send(slot);
}

// The counter allows kSessionStarts calls, three by default, for each component; later calls do
// nothing. It drops before the sequence starts, whatever becomes of the send.
void AppEventManager_BF77::LogEvent_SessionStart() {
    if (isLogEvent_SessionStart <= 0) return;
    --isLogEvent_SessionStart;
    sessionStartSequence(engine::Ref<AppEventManager_BF77>(this)).forget("AppEventManager_BF77 / session start");
}

std::string AppEventManager_BF77::GetExternalIpAddress() {
    std::string cached = engine::preferences().getString(kIpAddressKey, kNoAddress);
    if (cached != kNoAddress) return cached;
    startAddressLookUp();
    return kNoAddress;
}

// The callback captures nothing of this component, so a late answer is still stored after the
// sender is gone. An exception thrown while the request is being set up is logged here, so the
// session-start event that asked for the address still goes out.
void AppEventManager_BF77::startAddressLookUp() {
    try {
        const std::string url = engine().settings().getString("server.address_echo_url");
        engine::httpClient().get(url, {}, [](const engine::HttpResult& result) {
            if (!result.succeeded()) return;
            auto address = ParseEchoedAddress(result.body);
            if (!address) {
                GameUtils::Error("AppEventManager_BF77 / the address echo gave no address");
                return;
            }
            engine::Preferences& prefs = engine::preferences();
            prefs.setString(kIpAddressKey, *address);
            // Written now: the preferences reach storage only when saved, and the next launch
            // reports the cached address.
            if (auto r = prefs.save(); !r) engine::log().fault("AppEventManager_BF77 / IpAddress", r.error);
            GameUtils::Log("External IP Address = " + *address);
        });
    } catch (const std::exception& e) {
        GameUtils::Error(e.what());
    }
}

void AppEventManager_BF77::LogEvent_UserFlow_Beginning(UserFlowBeginningType type) {
    const int number = static_cast<int>(type);
    const std::string key = kUserFlowKeyPrefix + std::to_string(number);
    engine::Preferences& prefs = engine::preferences();
    // Any non-empty mark counts as sent. For App_Start the key is "UserFlow_Beginning_1". A failed
    // save is only logged, and the event is sent all the same.
    if (!prefs.getString(key).empty()) return;
    prefs.setString(key, "1");
    // Written before sending, so a launch that ends before the answer does not send it again.
    if (auto r = prefs.save(); !r) engine::log().fault("AppEventManager_BF77 / UserFlow", r.error);
    auto params = std::make_shared<EventParams>();
    params->emplace_back("type", ToText(type));
    params->emplace_back("type_num", std::to_string(number));
    LogEvent("user_flow_beginning", std::move(params), 0);
}

void AppEventManager_BF77::sendSurvey(std::string_view key, std::string valueType, std::string value) {
    auto params = std::make_shared<EventParams>();
    params->emplace_back("Key", std::string(key));
    params->emplace_back("ValueType", std::move(valueType));
    params->emplace_back("Value", std::move(value));
    LogEvent("survey_result", std::move(params), 0);
}

void AppEventManager_BF77::LogEvent_Survey_Result(std::string_view key, bool value) {
    sendSurvey(key, "bool", value ? "True" : "False");
}

void AppEventManager_BF77::LogEvent_Survey_Result(std::string_view key, std::string_view value) {
    sendSurvey(key, "string", cutUtf8(value, kMaxSurveyTextBytes));
}

void AppEventManager_BF77::LogEvent_Survey_Result(std::string_view key, const std::vector<int32_t>& value) {
    // The list travels as JSON text inside a string parameter: 1, 2, 3 becomes "[1,2,3]" and an
    // empty list "[]".
    sendSurvey(key, "List<int>", nlohmann::json(value).dump());
}

void AppEventManager_BF77::LogEvent_Ads_Rewarded_Start(std::string_view location) {
    auto params = std::make_shared<EventParams>();
    params->emplace_back("location", std::string(location));
    LogEvent("ads_rewarded_start", std::move(params), 0);
}

void AppEventManager_BF77::LogEvent_Ads_Rewarded_Complete(std::string_view location) {
    auto params = std::make_shared<EventParams>();
    params->emplace_back("location", std::string(location));
    LogEvent("ads_rewarded_complete", std::move(params), 0);
}

void AppEventManager_BF77::LogEvent_Ads_Interstitial_Start() { LogEvent("ads_interstitial_start", nullptr, 0); }

void AppEventManager_BF77::LogEvent_Ads_Interstitial_Complete() { LogEvent("ads_interstitial_complete", nullptr, 0); }

// Logs fifty events in a row without reading or setting the user-flow marks, so it can be
// repeated; events still unanswered each hold a slot of their own.
void AppEventManager_BF77::Test() {
    for (int i = 1; i <= 50; ++i) {
        auto params = std::make_shared<EventParams>();
        params->emplace_back("Type", "Type_" + std::to_string(i));
        params->emplace_back("Type_Num", std::to_string(i));
        LogEvent("user_flow_beginning", std::move(params), 0);
    }
}

}  // namespace duvuzev
