#pragma once
// The MessagePack layer of the master data: a writer that produces the exact byte forms of
// the resource format (shortest integer and header forms, float32 always, nil for null
// texts and lists), the bounded unpacking of a resource, and the reading rules applied to
// the parsed values. Internal to the codec; game code uses MSPCodec.h.

#include <cstdint>
#include <limits>
#include <msgpack.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "masterdata/MSPErrors.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

class MSPWriter {
public:
    MSPWriter() : packer_(buffer_) {}
    MSPWriter(const MSPWriter&) = delete;
    MSPWriter& operator=(const MSPWriter&) = delete;

    void writeNil() { packer_.pack_nil(); }
    void writeArrayHeader(uint32_t n) { packer_.pack_array(n); }
    void writeMapHeader(uint32_t n) { packer_.pack_map(n); }
    void writeString(std::string_view s);

    void write(int32_t v) { packer_.pack_int32(v); }
    // Always float32 (0xCA), whole numbers included; the library's own float packing
    // turns whole numbers into integers, which the format does not allow.
    void write(float v);
    void write(const MSPText& v);
    template <class T>
    void write(const MSPList<T>& list) {
        if (!list) {
            writeNil();
            return;
        }
        writeArrayHeader(checkedCount(list->size()));
        for (const auto& e : *list) write(e);
    }

    std::vector<uint8_t> take() const;

    static uint32_t checkedCount(size_t n);

private:
    msgpack::sbuffer buffer_;
    msgpack::packer<msgpack::sbuffer> packer_;
};

// Where a value sits, for error messages; only formatted when a rule is broken.
struct MSPReadContext {
    std::string_view row;
    std::string_view field;
};

[[noreturn]] void MSPReadFail(const MSPReadContext& at, std::string_view expected, const msgpack::object& found);

inline void MSPRead(const msgpack::object& o, int32_t& out, const MSPReadContext& at) {
    using msgpack::type::object_type;
    if (o.type == object_type::POSITIVE_INTEGER && o.via.u64 <= uint64_t(std::numeric_limits<int32_t>::max())) {
        out = static_cast<int32_t>(o.via.u64);
        return;
    }
    if (o.type == object_type::NEGATIVE_INTEGER && o.via.i64 >= int64_t(std::numeric_limits<int32_t>::min())) {
        out = static_cast<int32_t>(o.via.i64);
        return;
    }
    MSPReadFail(at, "a 32-bit integer", o);
}

inline void MSPRead(const msgpack::object& o, float& out, const MSPReadContext& at) {
    using msgpack::type::object_type;
    switch (o.type) {
    case object_type::FLOAT32:
    case object_type::FLOAT64: out = static_cast<float>(o.via.f64); return;
    case object_type::POSITIVE_INTEGER: out = static_cast<float>(o.via.u64); return;
    case object_type::NEGATIVE_INTEGER: out = static_cast<float>(o.via.i64); return;
    default: MSPReadFail(at, "a number", o);
    }
}

inline void MSPRead(const msgpack::object& o, MSPText& out, const MSPReadContext& at) {
    using msgpack::type::object_type;
    if (o.type == object_type::NIL) {
        out.reset();
        return;
    }
    if (o.type != object_type::STR) MSPReadFail(at, "a text or nil", o);
    out.emplace(o.via.str.ptr, o.via.str.size);
}

template <class T>
void MSPRead(const msgpack::object& o, MSPList<T>& out, const MSPReadContext& at) {
    using msgpack::type::object_type;
    if (o.type == object_type::NIL) {
        out.reset();
        return;
    }
    if (o.type != object_type::ARRAY) MSPReadFail(at, "a list or nil", o);
    out.emplace();
    out->resize(o.via.array.size);  // bounded: the unpacker already holds that many elements
    for (uint32_t i = 0; i < o.via.array.size; ++i) MSPRead(o.via.array.ptr[i], (*out)[i], at);
}

// Parses the one top-level value at the start of `bytes`; whatever follows it is ignored.
// Before anything is reserved, every container and text size is checked against the bytes
// that follow its header and nesting is bounded, so a hostile header cannot make the parser
// reserve more than the input can fill.
msgpack::object_handle MSPUnpack(std::span<const uint8_t> bytes);

// Deepest nesting a resource may use; the tables need three levels.
inline constexpr size_t kMSPMaxDepth = 32;

}  // namespace duvuzev
