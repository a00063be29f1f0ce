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

namespace {

// Walks the one value at the start of `bytes` without building anything and returns its
// length. Every count or length a header declares is checked against the bytes that follow
// it (each element takes at least one byte, each map entry two), and nesting against
// kMSPMaxDepth; so once this passes, the parser never reserves more than the value can fill.
size_t scanValue(std::span<const uint8_t> bytes) {
    size_t pos = 0;
    auto left = [&] { return uint64_t(bytes.size() - pos); };
    auto need = [&](uint64_t n) {
        if (n > left()) throw MSPDecodeError("the data ends inside a value");
    };
    auto bigEndian = [&](size_t width) {
        need(width);
        uint64_t v = 0;
        for (size_t i = 0; i < width; ++i) v = (v << 8) | bytes[pos++];
        return v;
    };
    // Items still owed by each open container, innermost last.
    std::vector<uint64_t> open;
    for (;;) {
        need(1);
        const uint8_t head = bytes[pos++];
        uint64_t body = 0;   // bytes of a scalar, text or binary value after its header
        uint64_t items = 0;  // values a container holds (two per map entry)
        bool container = false;
        if (head <= 0x7F || head >= 0xE0 || head == 0xC0 || head == 0xC2 || head == 0xC3) {
        } else if ((head & 0xF0) == 0x80) {
            container = true;
            items = 2u * (head & 0x0Fu);
        } else if ((head & 0xF0) == 0x90) {
            container = true;
            items = head & 0x0Fu;
        } else if ((head & 0xE0) == 0xA0) {
            body = head & 0x1Fu;
        } else {
            switch (head) {
            case 0xC4: case 0xD9: body = bigEndian(1); break;
            case 0xC5: case 0xDA: body = bigEndian(2); break;
            case 0xC6: case 0xDB: body = bigEndian(4); break;
            case 0xC7: body = bigEndian(1) + 1; break;  // ext: length, then a type byte
            case 0xC8: body = bigEndian(2) + 1; break;
            case 0xC9: body = bigEndian(4) + 1; break;
            case 0xCC: case 0xD0: body = 1; break;
            case 0xCD: case 0xD1: body = 2; break;
            case 0xCA: case 0xCE: case 0xD2: body = 4; break;
            case 0xCB: case 0xCF: case 0xD3: body = 8; break;
            case 0xD4: body = 2; break;  // fixext: a type byte, then 1, 2, 4, 8 or 16 bytes
            case 0xD5: body = 3; break;
            case 0xD6: body = 5; break;
            case 0xD7: body = 9; break;
            case 0xD8: body = 17; break;
            case 0xDC: container = true; items = bigEndian(2); break;
            case 0xDD: container = true; items = bigEndian(4); break;
            case 0xDE: container = true; items = 2 * bigEndian(2); break;
            case 0xDF: container = true; items = 2 * bigEndian(4); break;
            default: throw MSPDecodeError("malformed data (the byte C1 is never used)");
            }
        }
        if (container) {
            if (items > left())
                throw MSPDecodeError(fmt::format("a container declares {} values but only {} bytes follow", items, left()));
            if (open.size() >= kMSPMaxDepth)
                throw MSPDecodeError(fmt::format("the nesting is deeper than {} levels", kMSPMaxDepth));
            if (items > 0) {
                open.push_back(items);
                continue;
            }
        } else {
            need(body);
            pos += static_cast<size_t>(body);
        }
        // One value is complete; close every container it completes.
        while (!open.empty() && --open.back() == 0) open.pop_back();
        if (open.empty()) return pos;
    }
}

}  // namespace

msgpack::object_handle MSPUnpack(std::span<const uint8_t> bytes) {
    // The scan finds the one value and vouches for every size in it; the parser then sees
    // that value alone, with limits no honest header of it exceeds.
    const size_t n = scanValue(bytes);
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
