#include "masterdata/MSPMessagePack.h"

#include <algorithm>
#include <bit>
#include <fmt/format.h>

namespace duvuzev {

namespace {

std::string_view kindName(const msgpack::object& o) {
    using msgpack::type::object_type;
    switch (o.type) {
    case object_type::NIL: return "nil";
    case object_type::BOOLEAN: return "a boolean";
    case object_type::POSITIVE_INTEGER:
    case object_type::NEGATIVE_INTEGER: return "an integer out of range";
    case object_type::FLOAT32:
    case object_type::FLOAT64: return "a float";
    case object_type::STR: return "a text";
    case object_type::BIN: return "binary data";
    case object_type::ARRAY: return "an array";
    case object_type::MAP: return "a map";
    default: return "an extension value";
    }
}

}  // namespace

void MSPWriter::writeString(std::string_view s) {
    uint32_t n = checkedCount(s.size());
    packer_.pack_str(n);
    packer_.pack_str_body(s.data(), n);
}

void MSPWriter::write(float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    const char bytes[5] = {static_cast<char>(0xCA), static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 8), static_cast<char>(bits)};
    buffer_.write(bytes, sizeof bytes);
}

void MSPWriter::write(const MSPText& v) {
    if (!v) {
        writeNil();
        return;
    }
    writeString(*v);
}

std::vector<uint8_t> MSPWriter::take() const {
    const auto* p = reinterpret_cast<const uint8_t*>(buffer_.data());
    return std::vector<uint8_t>(p, p + buffer_.size());
}

uint32_t MSPWriter::checkedCount(size_t n) {
    if (n > std::numeric_limits<uint32_t>::max()) throw MSPError("value too large for the resource format");
    return static_cast<uint32_t>(n);
}

void MSPReadFail(const MSPReadContext& at, std::string_view expected, const msgpack::object& found) {
    throw MSPDecodeError(fmt::format("row '{}', field '{}': expected {}, found {}", at.row, at.field, expected,
                                     kindName(found)));
}

msgpack::object_handle MSPUnpack(std::span<const uint8_t> bytes) {
    // Each element takes at least one byte and each map entry two, so no honest header
    // declares more than the input holds.
    const size_t n = bytes.size();
    msgpack::unpack_limit limit(/*array*/ n, /*map*/ n / 2, /*str*/ n, /*bin*/ n, /*ext*/ n, kMSPMaxDepth);
    size_t offset = 0;
    try {
        return msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), n, offset, nullptr, nullptr, limit);
    } catch (const msgpack::insufficient_bytes&) {
        throw MSPDecodeError("the data ends inside a value");
    } catch (const msgpack::size_overflow& e) {
        throw MSPDecodeError(fmt::format("a size or the nesting exceeds what the data can hold ({})", e.what()));
    } catch (const std::bad_alloc&) {
        throw MSPDecodeError("the data declares more than can be held");
    } catch (const std::exception& e) {
        throw MSPDecodeError(fmt::format("malformed data ({})", e.what()));
    }
}

}  // namespace duvuzev
