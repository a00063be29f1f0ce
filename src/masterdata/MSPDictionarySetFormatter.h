#pragma once
// Formatter of the authoring-side set of tables: an array of nine places, each a table map;
// place 5 is reserved (written as nil, skipped when read). Stateless.

#include <memory>

#include "masterdata/MSPDictionarySet.h"
#include "masterdata/MSPMessagePack.h"

namespace duvuzev {

class MSPDictionarySetFormatter {
public:
    static constexpr int kArrayLength = 9;

    void Serialize(MSPWriter& writer, const MSPDictionarySet* set) const;
    // Null for nil.
    std::shared_ptr<MSPDictionarySet> Deserialize(const msgpack::object& value) const;
};

}  // namespace duvuzev
