#pragma once
// The game-server protocol "Protocol_Crosspromotion" (envelope ProtocolType 2), used only
// through its statics. Request registers Response with the core's request queue, stores the
// callback and queues the request with the full loading overlay; the queue calls Response for
// every decoded answer whose code is not Fail. The callback is reset with the statics.

#include <functional>
#include <string>

#include "online/protocol/NetworkDefine.h"
#include "online/crosspromotion/REQ_Crosspromotion.h"

namespace duvuzev {

class Protocol_Crosspromotion {
public:
    static constexpr const char* kProtocolName = "Protocol_Crosspromotion";
    using CallbackType = std::function<void(NetworkDefine::ResponseCode, const std::string&)>;

    static CallbackType Callback;

    static void Request(CallbackType callback);
    static void Response(NetworkDefine::ResponseCode code, const std::string& text);

    // The record of this platform: "IPhonePlayer" (without a device identifier) on iOS,
    // "Android" on Android and in development builds on the desktop.
    static REQ_Crosspromotion MakeRequestRecord();
};

}  // namespace duvuzev
