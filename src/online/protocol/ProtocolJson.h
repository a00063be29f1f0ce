#pragma once
// JSON conventions shared by every protocol record: members in declaration order, no white
// space, an empty text written as null, enumerations as numbers. Reading is by exact member
// name; a missing or null member keeps its default, a member of the wrong kind refuses the text.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace duvuzev {

using OrderedJson = nlohmann::ordered_json;

inline OrderedJson TextOrNull(const std::string& text) {
    return text.empty() ? OrderedJson(nullptr) : OrderedJson(text);
}

// Never throws: text that is not valid UTF-8 is written with replacement characters.
inline std::string DumpCompact(const OrderedJson& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The readers return false when the member is present with the wrong kind of value.
inline bool ReadText(const nlohmann::json& obj, std::string_view name, std::string& out) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

inline bool ReadInt64(const nlohmann::json& obj, std::string_view name, int64_t& out) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return true;
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        out = it->get<int64_t>();
        return true;
    }
    if (it->is_number_unsigned()) {
        const auto u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    return false;
}

inline bool ReadInt32(const nlohmann::json& obj, std::string_view name, int32_t& out) {
    int64_t wide = out;
    if (!ReadInt64(obj, name, wide)) return false;
    if (wide < INT32_MIN || wide > INT32_MAX) return false;
    out = static_cast<int32_t>(wide);
    return true;
}

inline bool ReadBool(const nlohmann::json& obj, std::string_view name, bool& out) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace duvuzev
