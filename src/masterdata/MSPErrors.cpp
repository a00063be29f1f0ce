/*
 * Builds the message of each error from its parts and keeps those parts for the accessors. The
 * base class is initialised before the members, so the message is formatted while the strings are
 * still intact and only then are they moved.
 */
#include "masterdata/MSPErrors.h"

#include <fmt/format.h>

namespace duvuzev {

MSPLoadError::MSPLoadError(std::string table, const std::string& why)
    : MSPError(fmt::format("master data table '{}' failed to load: {}", table, why)), table_(std::move(table)) {}

MSPMissingRowError::MSPMissingRowError(std::string key)
    : MSPError(fmt::format("master data row '{}' is missing", key)), key_(std::move(key)) {}

MSPListIndexError::MSPListIndexError(std::string key, std::string field, size_t index, size_t size)
    : MSPError(fmt::format("master data row '{}': {}[{}] is missing (the list holds {})", key, field, index, size)),
      key_(std::move(key)),
      field_(std::move(field)) {}

// An empty column marks an error of the whole row. reason_ keeps the bare cause, without the row
// and column prefix that what() carries.
MSPConvertError::MSPConvertError(std::string rowKey, std::string column, const std::string& why)
    : MSPError(column.empty() ? fmt::format("row '{}': {}", rowKey, why)
                              : fmt::format("row '{}', column '{}': {}", rowKey, column, why)),
      rowKey_(std::move(rowKey)),
      column_(std::move(column)),
      reason_(why) {}

}  // namespace duvuzev
