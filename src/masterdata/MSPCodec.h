#pragma once
// Plaintext codec of the master-data resources: a table is one MessagePack map from row key
// to record array. Decoding reads the one top-level value at the start of the buffer and
// ignores whatever follows (the zero bytes left where the padding was); any broken rule
// raises MSPDecodeError and no partial table is returned.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "masterdata/MSPDictionarySet.h"
#include "masterdata/MSPTable.h"

namespace duvuzev {

// A null table is written as nil.
template <class T>
std::vector<uint8_t> MSPEncodeTable(const MSPTable<T>* table);

// Null when the top-level value is nil.
template <class T>
std::shared_ptr<MSPTable<T>> MSPDecodeTable(std::span<const uint8_t> plaintext);

std::vector<uint8_t> MSPEncodeDictionarySet(const MSPDictionarySet* set);
std::shared_ptr<MSPDictionarySet> MSPDecodeDictionarySet(std::span<const uint8_t> plaintext);

}  // namespace duvuzev
