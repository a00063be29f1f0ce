#pragma once
// The on-disk form shared by preferences and save files: one JSON object whose values are
// integers, floating numbers or texts, nothing nested. Reading is bounded (no recursion; what is
// nested is skipped by counting) because the files come from storage that anyone can edit.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using FlatValue = std::variant<int64_t, double, std::string>;
using FlatObject = std::map<std::string, FlatValue, std::less<>>;

// A value the flat form cannot hold, left out of a parsed object.
struct FlatDrop {
    std::string key;
    std::string why;
};

// nullopt (and `why`) unless `bytes` is one JSON object. A value of that object that is not an
// integer in int64, a floating number or a text (a true/false/null, an array, a nested object,
// a bigger integer) is left out and listed in `dropped`, for the caller to judge the file by.
std::optional<FlatObject> parseFlatObject(std::string_view bytes, std::string& why, std::vector<FlatDrop>& dropped);

// "dropped "A" (an array), "B" (a null value)" for a fault line; names the first few only.
std::string describeDrops(const std::vector<FlatDrop>& dropped);

// Pretty-printed, keys sorted, ending in a newline. Doubles are written with enough digits to
// read back exactly; callers keep non-finite numbers and invalid UTF-8 out.
std::string dumpFlatObject(const FlatObject& object);

}  // namespace engine
