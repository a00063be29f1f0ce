#include "online/analytics/AppEventManager_BF77.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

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
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

bool isIpLiteral(const std::string& text) {
    in_addr v4{};
    in6_addr v6{};
    return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}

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
    std::string text = utc.toRoundTripString();  // yyyy-MM-ddTHH:mm:ss.fffffffZ
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    if (auto dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text + "Z";
}

std::string AppEventManager_BF77::LogEventData::ToJson() const {
    nlohmann::ordered_json j;
    j["game_id"] = game_id;
    j["user_id"] = user_id;
    j["server_id"] = server_id;
    j["platform"] = platform;
    j["unique_id"] = unique_id ? nlohmann::ordered_json(*unique_id) : nlohmann::ordered_json(nullptr);
    j["app_version_code"] = app_version_code;
    j["region"] = region;
    j["event_date"] = FormatEventDate(event_date);
    j["event_name"] = event_name;
    if (event_params) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [k, v] : *event_params) params[k] = v;
        j["event_params"] = std::move(params);
    } else {
        j["event_params"] = nullptr;
    }
    // Invalid UTF-8 from a caller is replaced rather than failing the whole event.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> AppEventManager_BF77::ParseEchoedAddress(std::string_view reply) {
    const size_t colon = reply.find(':');
    if (colon == std::string_view::npos || colon + 2 > reply.size()) return std::nullopt;
    std::string_view rest = reply.substr(colon + 2);
    rest = rest.substr(0, rest.find('<'));
    std::string address(rest);
    if (address.empty() || !isIpLiteral(address)) return std::nullopt;
    return address;
}

void AppEventManager_BF77::onCreate() {
    LogGameEndPointURL = engine().settings().getString("server.log_url") + kLogEventPath;
}

void AppEventManager_BF77::Init() {
    region = engine::DeviceLocale::current().region;
    if (Core* core = Core::Instance(); core && core->staticSet)
        app_version_code = std::to_string(core->staticSet->AppVersionCode);
    LogEvent_SessionStart();
    LogEvent_UserFlow_Beginning(UserFlowBeginningType::App_Start);
}

AppEventManager_BF77::LogEventData AppEventManager_BF77::makeRecord(std::string eventName, EventParamsPtr params) const {
    LogEventData d;
    d.game_id = StaticSet::GameID;
    d.platform = engine::Engine::current().screen().platformKind;
    InstantDeviceID* identity = Core::Find(&Core::instantDeviceID);
    if (!isIos()) d.unique_id = identity ? identity->GetRealDeviceID() : std::string();
    d.user_id = std::to_string(identity ? identity->GetUniqueID() : 0);
    d.app_version_code = app_version_code;
    d.region = region;
    d.event_date = engine::clock().utcNow();
    d.event_name = std::move(eventName);
    d.event_params = std::move(params);
    return d;
}

void AppEventManager_BF77::LogEvent(std::string eventName, EventParamsPtr params, int resendSeconds) {
    const LogEventData record = makeRecord(eventName, params);
    const std::string json = record.ToJson();
    engine::Ref<AppEventManager_BF77> self(this);
    auto onDone = [self, eventName, params, resendSeconds, json](const engine::HttpResult& result) {
        if (result.succeeded()) {
            GameUtils::Log("BF77 LogEvent / " + eventName + " 전송성공 / " + json);
            return;
        }
        GameUtils::Log(fmt::format("BF77 LogEvent / {} / {} / resend in {} s", eventName, result.stateText,
                                   resendSeconds + 1));
        // A plain timer: the chain goes on across scenes; a sender that is gone ends it.
        engine::Engine::current().timers().after(
            resendSeconds + 1,
            [self, eventName, params, resendSeconds] {
                if (self) self->LogEvent(eventName, params, resendSeconds + 1);
            },
            nullptr, engine::TimeKind::Real);
    };
    // The send sets no time-out of its own: a slow answer is waited for rather than sent again
    // (a second copy of an event the server may already have). Each send is its own transfer,
    // so a send that waits holds up no other. The transport's longest wait still applies.
    engine::HttpOptions options = engine::HttpOptions::fromSettings();
    options.connectTimeoutS = kNoTimeOutS;
    options.totalTimeoutS = kNoTimeOutS;
    engine::httpClient().post(LogGameEndPointURL, {{"Content-Type", "application/x-www-form-urlencoded"}}, json,
                              std::move(onDone), std::move(options));
}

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

void AppEventManager_BF77::Test() {
    for (int i = 1; i <= 50; ++i) {
        auto params = std::make_shared<EventParams>();
        params->emplace_back("Type", "Type_" + std::to_string(i));
        params->emplace_back("Type_Num", std::to_string(i));
        LogEvent("user_flow_beginning", std::move(params), 0);
    }
}

}  // namespace duvuzev
