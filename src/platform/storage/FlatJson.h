#pragma once
// The on-disk form shared by preferences and save files: one JSON object whose values are
// integers, floating numbers or texts, nothing nested. Reading is bounded (no recursion, no
// nesting accepted) because the files come from storage that anyone can edit.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using FlatValue = std::variant<int64_t, double, std::string>;
using FlatObject = std::map<std::string, FlatValue, std::less<>>;

// nullopt (and `why`) unless `bytes` is one JSON object of such values. An integer outside
// int64, a true/false/null, an array or a nested object is refused.
std::optional<FlatObject> parseFlatObject(std::string_view bytes, std::string& why);

// Pretty-printed, keys sorted, ending in a newline. Doubles are written with enough digits to
// read back exactly; callers keep non-finite numbers and invalid UTF-8 out.
std::string dumpFlatObject(const FlatObject& object);

}  // namespace engine
