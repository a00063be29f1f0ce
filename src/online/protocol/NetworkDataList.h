#pragma once
// The game-server request queue (a component on the core object). Its head, index 0, is the
// request being sent or waiting to be sent again. The network manager works on listData.

#include "online/protocol/NetworkData.h"
#include "platform/core/Component.h"

#include <optional>
#include <vector>

namespace duvuzev {

class NetworkDataList : public engine::Component {
public:
    std::vector<NetworkData> listData;

    void onCreate() override { listData.clear(); }

    // Appends when both texts are set; false (nothing queued) otherwise.
    bool PutNetworkData(const NetworkData& data);
    static bool IsAvailableNetworkData(const NetworkData& data) { return data.IsAvailable(); }
    // Removes the head; false when the queue is empty.
    bool RemoveFirstNetworkData();
    // A queued request has the same protocol name.
    bool ExsistNetworkData(const NetworkData& data) const;
    std::vector<NetworkData>& GetList() { return listData; }
    // The head, or nothing when the queue is empty.
    std::optional<NetworkData> GetNetworkData() const;
};

}  // namespace duvuzev
