#pragma once
// The sender of the log-server events: one JSON record per event, posted to
// "server.log_url" + "/DUVUZEV/LogEvent". A send that does not end with a success status is
// sent again after 1, 2, 3 ... seconds (real time), each time as a new record with the time of
// its own sending, without limit; several events can be in flight, each with its own chain.
//
// Session start: the device's language and currency and the external address ("None" until an
// address-echo look-up has once succeeded; the look-up runs, unawaited, at every launch until
// then). User-flow steps are sent once per installation: the step is marked in the preferences
// (and written to storage) before it is sent.
//
// Lifetime: a component beside AppEventManager on the core's child object "AppEventManager".
// A pending resend holds a weak handle and is dropped when the sender is gone. Main thread only.
//
// Cost: an event on its way keeps a slot of the sender (its record, its JSON text, its resend
// count) from its first send to its success; each send fills the record again and writes the
// JSON into the slot's kept text, and the send's callbacks name the slot in a handle small
// enough for std::function's own room, so a resend allocates nothing once the slot is warm.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/http/HttpTypes.h"
#include "platform/storage/DateTime.h"

namespace duvuzev {

class AppEventManager_BF77 : public engine::Component {
public:
    static constexpr const char* kLogEventPath = "/DUVUZEV/LogEvent";
    // Longer than the transport ever waits (it caps every wait at a day): no time-out of the send's own.
    static constexpr double kNoTimeOutS = 1e9;
    static constexpr const char* kIpAddressKey = "IpAddress";
    static constexpr const char* kNoAddress = "None";
    static constexpr const char* kUserFlowKeyPrefix = "UserFlow_Beginning_";
    static constexpr int kSessionStarts = 3;
    // The survey's free text is cut to this many bytes (on a character boundary).
    static constexpr size_t kMaxSurveyTextBytes = 1000;

    // The parameters of one event, in the order they were added; shared by its resends.
    using EventParams = std::vector<std::pair<std::string, std::string>>;
    using EventParamsPtr = std::shared_ptr<const EventParams>;

    enum class UserFlowBeginningType : int32_t {
        None = 0,
        App_Start = 1,
        // 2 to 55 are kept for start-up and progress steps the game does not send.
    };

    struct LogEventData {
        std::string game_id;
        std::string user_id;
        std::string server_id = "0";
        std::string platform;
        std::optional<std::string> unique_id;  // null on iOS
        std::string app_version_code;
        std::string region;
        engine::DateTime event_date;
        std::string event_name;
        EventParamsPtr event_params;  // null without parameters

        // Compact JSON in member order; the date as ISO 8601 UTC with the second's fraction
        // (trailing zeros dropped) and "Z". Texts are escaped as the JSON library writes them
        // (invalid UTF-8 replaced, not refused).
        std::string ToJson() const;
        // The same text appended to `out`; a kept buffer keeps its room, so no allocation.
        void AppendJson(std::string& out) const;
    };

    std::string LogGameEndPointURL;
    std::string region;
    std::string app_version_code;
    int isLogEvent_SessionStart = kSessionStarts;

    void Init();
    void LogEvent(std::string eventName, EventParamsPtr params, int resendSeconds);
    void LogEvent_SessionStart();
    void LogEvent_UserFlow_Beginning(UserFlowBeginningType type);
    void LogEvent_Survey_Result(std::string_view key, bool value);
    void LogEvent_Survey_Result(std::string_view key, std::string_view value);
    void LogEvent_Survey_Result(std::string_view key, const std::vector<int32_t>& value);
    void LogEvent_Ads_Rewarded_Start(std::string_view location);
    void LogEvent_Ads_Rewarded_Complete(std::string_view location);
    void LogEvent_Ads_Interstitial_Start();
    void LogEvent_Ads_Interstitial_Complete();
    void Test();

    // The cached external address, or "None" (then the look-up starts, unawaited).
    std::string GetExternalIpAddress();

    // The address in an echo page's reply: the text after its first colon, less the one
    // character after it, up to the next '<'; only a valid IPv4 or IPv6 literal is taken.
    static std::optional<std::string> ParseEchoedAddress(std::string_view reply);
    static std::string FormatEventDate(const engine::DateTime& utc);
    static void AppendEventDate(std::string& out, const engine::DateTime& utc);
    static const char* ToText(UserFlowBeginningType type);

    void onCreate() override;

private:
    // One event on its way, from its first send to its success.
    struct PendingEvent {
        LogEventData record;  // the name and parameters stay; the rest is filled at each send
        std::string json;     // the text of the latest send
        int resendSeconds = 0;
        uint32_t use = 0;  // which event of the slot a callback belongs to
        bool inUse = false;
    };

    std::vector<std::unique_ptr<PendingEvent>> pending_;
    std::vector<uint32_t> freePending_;
    std::vector<engine::HttpHeader> headers_;
    engine::HttpOptions options_;
    std::string line_;  // a log line, written in place

    uint32_t acquirePending();
    PendingEvent* pendingAt(uint32_t slot, uint32_t use);
    void fillRecord(LogEventData& d) const;
    void send(uint32_t slot);
    void onSent(uint32_t slot, uint32_t use, const engine::HttpResult& result);
    void resend(uint32_t slot, uint32_t use);
    void sendSurvey(std::string_view key, std::string valueType, std::string value);
    void startAddressLookUp();
};

}  // namespace duvuzev
