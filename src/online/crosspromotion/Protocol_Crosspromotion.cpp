/*
 * Builds the cross-promotion request, queues it with the network manager and passes the answer to
 * one stored callback. The record's JSON text goes into an envelope, and the envelope's text into
 * the queued NetworkData. The callback is shared static state, so a second Request made before the
 * answer replaces the first caller's callback.
 */
#include "online/crosspromotion/Protocol_Crosspromotion.h"

#include "app/Core.h"
#include "app/GameUtils.h"
#include "app/InstantDeviceID.h"
#include "app/StaticSet.h"
#include "online/protocol/NetworkData.h"
#include "online/protocol/NetworkManager.h"
#include "online/protocol/Protocol_Request_Root.h"
#include "platform/core/Engine.h"

namespace duvuzev {

Protocol_Crosspromotion::CallbackType Protocol_Crosspromotion::Callback;

namespace {
// Initialising this constant is what registers the reset at program start; its value is not read,
// hence maybe_unused. The reset also lets go of whatever the callback has captured.
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { Protocol_Crosspromotion::Callback = nullptr; });
    return true;
}();
}  // namespace

REQ_Crosspromotion Protocol_Crosspromotion::MakeRequestRecord() {
    REQ_Crosspromotion req;
    req.gameID = StaticSet::GameID;
    const bool ios = engine::Engine::current().screen().platformKind == "IPhonePlayer";
    req.platform = ios ? "IPhonePlayer" : "Android";
    if (!ios) {
        Core* core = Core::Instance();
        // Without a core or its identifier component this is an empty string, which ToJson writes
        // as "", whereas the unset value on iOS becomes null.
        req.realDeviceID = core && core->instantDeviceID ? core->instantDeviceID->GetRealDeviceID() : std::string();
    }
    return req;
}

void Protocol_Crosspromotion::Request(CallbackType callback) {
    Callback = std::move(callback);
    NetworkManager* manager = Core::Find(&Core::networkManager);
    // With no network manager the failure goes only to the log; the callback stays stored and is
    // not called.
    if (!manager) {
        GameUtils::Error("Protocol_Crosspromotion / Request / no network manager");
        return;
    }
    manager->SetProtocolHandler(kProtocolName, &Protocol_Crosspromotion::Response);
    NetworkData data;
    data.ProtocolName = kProtocolName;
    Protocol_Request_Root root;
    root.ProtocolType = NetworkDefine::Protocol::DUVUZEV_Crosspromotion;
    root.JSONProtocol = MakeRequestRecord().ToJson();
    data.JSONString = root.ToJson();
    manager->Request(data);
}

void Protocol_Crosspromotion::Response(NetworkDefine::ResponseCode code, const std::string& text) {
    // Empty after a statics reset, and calling an empty std::function would throw.
    if (Callback) Callback(code, text);
}

}  // namespace duvuzev
