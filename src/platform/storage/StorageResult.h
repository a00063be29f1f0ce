#pragma once
// Outcome of a storage operation: success, or failure with a text for the log.
// Storage never throws to its callers; every failing operation says why here.

#include <string>
#include <utility>

namespace engine {

struct StorageResult {
    bool ok = true;
    std::string error;  // empty on success

    static StorageResult success() { return {}; }
    static StorageResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace engine
