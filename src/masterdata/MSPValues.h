#pragma once
// Field value kinds of the master-data records. Texts and lists may be null (never set),
// which the resource format keeps apart from an empty text or an empty list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "masterdata/MSPErrors.h"

namespace duvuzev {

using MSPText = std::optional<std::string>;
template <class T>
using MSPList = std::optional<std::vector<T>>;
using MSPIntList = MSPList<int32_t>;
using MSPFloatList = MSPList<float>;
using MSPTextList = MSPList<MSPText>;

// Length of a list; a null list has none.
template <class T>
size_t MSPSize(const MSPList<T>& list) {
    return list ? list->size() : 0;
}

// Checked element access for readers that need a position: a null or short list raises
// MSPListIndexError naming the row and the field instead of reading past the end.
template <class T>
const T& MSPAt(const MSPList<T>& list, size_t index, std::string_view rowKey, std::string_view field) {
    if (!list || index >= list->size())
        throw MSPListIndexError(std::string(rowKey), std::string(field), index, MSPSize(list));
    return (*list)[index];
}

// A text element that must be present.
inline const std::string& MSPTextAt(const MSPTextList& list, size_t index, std::string_view rowKey,
                                    std::string_view field) {
    const MSPText& t = MSPAt(list, index, rowKey, field);
    if (!t) throw MSPListIndexError(std::string(rowKey), std::string(field), index, MSPSize(list));
    return *t;
}

}  // namespace duvuzev
