#pragma once
// A list of requests as one record, kept with the protocol's types; the queue itself is
// NetworkDataList::listData.

#include "online/protocol/NetworkData.h"

#include <vector>

namespace duvuzev {

struct NetworkDataItems {
    std::vector<NetworkData> list;
};

}  // namespace duvuzev
