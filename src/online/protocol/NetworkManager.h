#pragma once
// Sends the game-server requests of the queue one at a time as HTTPS POSTs and looks at the
// transfer every 0.1 s of real time. A decoded answer whose code is not Fail leaves the
// queue and reaches its protocol's handler; any failure leaves the request at the head, is
// counted (the sixth in a row drops the head) and is reported to the crash reporter. After
// a failure nothing is sent until the next Request call.
//
// A component on the core object, next to NetworkDataList; the overlay (NetworkLoadingUI)
// sits on a child object. Both are found there (at creation, and again while missing)
// unless bound with Bind().
// Main thread only.

#include "online/protocol/NetworkData.h"
#include "online/protocol/NetworkDataList.h"
#include "online/protocol/NetworkDefine.h"
#include "online/protocol/NetworkLoadingUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/http/HttpTypes.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace duvuzev {

class NetworkManager : public engine::Component {
public:
    using ProtocolResponse = std::function<void(NetworkDefine::ResponseCode, const std::string&)>;

    static constexpr const char* kProtocolPath = "/Projects/DUVUZEV/DUVUZEV_Protocol.aspx";
    static constexpr int kDropAfterFailures = 6;
    static constexpr double kPollSeconds = 0.1;

    bool IsSending = false;

    // The setting "server.game_url" followed by the protocol path.
    static std::string ServerURL();

    void Bind(NetworkDataList* list, NetworkLoadingUI* loadingUI);
    // The dispatcher's table: the protocol's Response for its ProtocolName.
    void SetProtocolHandler(std::string protocolName, ProtocolResponse response);

    // Queues the request when both its texts are set, then starts sending in either case.
    void Request(const NetworkData& data);
    void Start_HTTPRequest();
    void Init() {}

    int ContinueErrorCount() const { return continueErrorCount; }
    const NetworkData& CurrentData() const { return netData; }

    void onCreate() override;
    void onDestroy() override;

private:
    engine::Task<> sendingSequence(NetworkData data, engine::CancellationToken token);
    void Response_OK(const std::string& protocolName, const std::string& responseText);
    void Response_Error(const std::string& stateText);
    void ProtocolSwitch(const std::string& protocolName, NetworkDefine::ResponseCode code, const std::string& text);
    void hideOverlay();
    NetworkDataList* list();
    NetworkLoadingUI* overlay();

    NetworkData netData;
    int continueErrorCount = 0;
    engine::Ref<NetworkDataList> dataList_;
    engine::Ref<NetworkLoadingUI> loadingUI_;
    std::map<std::string, ProtocolResponse, std::less<>> handlers_;
    engine::CancellationSource cancel_;
    engine::HttpRequestId inFlight_;
};

}  // namespace duvuzev
