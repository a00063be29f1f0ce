/*
 * Keeps requests first in, first out: new ones join at the back, and the front one is read or
 * removed.
 */
#include "online/protocol/NetworkDataList.h"

#include <algorithm>

namespace duvuzev {

bool NetworkDataList::PutNetworkData(const NetworkData& data) {
    if (!data.IsAvailable()) return false;
    listData.push_back(data);
    return true;
}

bool NetworkDataList::RemoveFirstNetworkData() {
    if (listData.empty()) return false;
    // The rest move forward, so references into listData do not survive this.
    listData.erase(listData.begin());
    return true;
}

// Compares names only, so a request with another body still counts as present.
bool NetworkDataList::ExsistNetworkData(const NetworkData& data) const {
    return std::any_of(listData.begin(), listData.end(),
                       [&](const NetworkData& d) { return d.ProtocolName == data.ProtocolName; });
}

std::optional<NetworkData> NetworkDataList::GetNetworkData() const {
    if (listData.empty()) return std::nullopt;
    return listData.front();
}

}  // namespace duvuzev
