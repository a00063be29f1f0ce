/*
 * Enciphers byte buffers with XTEA, block by block in place, using the four key words in k_. Two
 * formats sit on top of the block loops. The binary frame starts with a length word, so the exact
 * bytes come back; the string format stores no length and relies on cutting trailing zeros. A key
 * has to be set before any of this, and both sides need the same one.
 */
#include "online/protocol/XTea.h"

#include "online/protocol/Base64.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace duvuzev {

namespace {

// Assembles the word by shifts, so the result does not depend on the machine's byte order: 00 00
// 01 02 gives 258.
uint32_t readBE(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void writeBE(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

}  // namespace

void XTea::SetKey() {
    for (auto& word : k_) word = engine::random().nextUInt() >> 1;
}

// Missing words become 0 and words past the fourth are ignored: {7, 9} gives 7, 9, 0, 0.
void XTea::SetKey(std::span<const uint32_t> words) {
    for (size_t i = 0; i < 4; ++i) k_[i] = i < words.size() ? words[i] : 0u;
}

// The characters serve as raw key bytes, not as hexadecimal digits: "1" contributes 0x31.
// Hexadecimal settings go through ProtocolUtil::ParseKey instead.
void XTea::SetKey(std::string_view text) {
    SetKeyBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Short input is filled up with zeros and bytes past the sixteenth are ignored: "ab" makes the
// first word 0x61620000.
void XTea::SetKeyBytes(std::span<const uint8_t> bytes) {
    std::array<uint8_t, 16> full{};
    std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), full.size()), full.begin());
    for (size_t i = 0; i < 4; ++i) k_[i] = readBE(&full[i * 4]);
}

// The inverse of SetKeyBytes: passing the result back there restores the same four words.
std::array<uint8_t, 16> XTea::KeyInArray() const {
    std::array<uint8_t, 16> out{};
    for (size_t i = 0; i < 4; ++i) writeBE(&out[i * 4], k_[i]);
    return out;
}

void XTea::encryptBlock(uint8_t* block) const {
    uint32_t y = readBE(block);
    uint32_t z = readBE(block + 4);
    uint32_t sum = 0;
    for (int i = 0; i < kCycles; ++i) {
        // The order matters: y takes its key word from the low two bits of the sum before the
        // step, z from bits 11 and 12 after it. Unsigned arithmetic wraps modulo 2^32, which
        // decryptBlock relies on to undo each step.
        y += (((z << 4) ^ (z >> 5)) + z) ^ (sum + k_[sum & 3]);
        sum += kDelta;
        z += (((y << 4) ^ (y >> 5)) + y) ^ (sum + k_[(sum >> 11) & 3]);
    }
    writeBE(block, y);
    writeBE(block + 4, z);
}

void XTea::decryptBlock(uint8_t* block) const {
    uint32_t y = readBE(block);
    uint32_t z = readBE(block + 4);
    // The sum encryptBlock ends with, wrapped to 32 bits; the loop counts it back down to 0.
    uint32_t sum = kDelta * static_cast<uint32_t>(kCycles);  // 0xC6EF3720
    for (int i = 0; i < kCycles; ++i) {
        // Undoes the cycle backwards: z was changed last, so it is restored first, while y and the
        // sum still have the values used for it.
        z -= (((y << 4) ^ (y >> 5)) + y) ^ (sum + k_[(sum >> 11) & 3]);
        sum -= kDelta;
        y -= (((z << 4) ^ (z >> 5)) + z) ^ (sum + k_[sum & 3]);
    }
    writeBE(block, y);
    writeBE(block + 4, z);
}

bool XTea::Encrypt(std::span<uint8_t> buffer) const {
    // Tested before any block is touched, so a refused buffer is unchanged. An empty buffer
    // succeeds.
    if (buffer.size() % kBlock != 0) return false;
    for (size_t i = 0; i < buffer.size(); i += kBlock) encryptBlock(buffer.data() + i);
    return true;
}

bool XTea::Decrypt(std::span<uint8_t> buffer) const {
    if (buffer.size() % kBlock != 0) return false;
    for (size_t i = 0; i < buffer.size(); i += kBlock) decryptBlock(buffer.data() + i);
    return true;
}

std::vector<uint8_t> XTea::EncryptBinary(std::span<const uint8_t> clear) const {
    // Keeps the size plus a whole block of padding within 32 bits, so the length word can hold the
    // size.
    if (clear.size() > std::numeric_limits<uint32_t>::max() - kBlock) return {};
    // Adds 1 to 8 zero bytes, never none: 0 becomes 8, 5 becomes 8 and 8 becomes 16.
    const size_t padded = (clear.size() + kBlock) / kBlock * kBlock;
    std::vector<uint8_t> frame(kLengthWord + padded, 0);
    // Stays outside the enciphered part, because DecryptBinary reads it before deciphering.
    writeBE(frame.data(), static_cast<uint32_t>(clear.size()));
    if (!clear.empty()) std::memcpy(frame.data() + kLengthWord, clear.data(), clear.size());
    if (!Encrypt({frame.data() + kLengthWord, padded})) return {};
    return frame;
}

std::string XTea::EncryptBinaryWithBase64(std::span<const uint8_t> clear) const {
    const auto frame = EncryptBinary(clear);
    if (frame.empty()) return {};
    return Base64Encode(frame);
}

FrameResult XTea::DecryptBinary(std::span<const uint8_t> frame) const {
    // Comes first, since the subtraction and the length read below need at least four bytes.
    if (frame.size() < kMinFrame) return {ProtocolStatus::FrameTooShort, {}};
    const size_t body = frame.size() - kLengthWord;
    if (body % kBlock != 0) return {ProtocolStatus::BadBlockLength, {}};
    // Compared in 64 bits: a length word near 2^32 must not wrap into a small size.
    const uint64_t length = readBE(frame.data());
    // A 20-byte frame has a body of 16, so a length of 16 still passes and 17 is refused.
    if (length > static_cast<uint64_t>(body)) return {ProtocolStatus::LengthBeyondData, {}};
    std::vector<uint8_t> clear(frame.begin() + kLengthWord, frame.end());
    if (!Decrypt(clear)) return {ProtocolStatus::BadBlockLength, {}};
    // Cuts the padding off, leaving exactly the bytes that were framed.
    clear.resize(static_cast<size_t>(length));
    return {ProtocolStatus::Ok, std::move(clear)};
}

FrameResult XTea::DecryptBinaryWithBase64(std::string_view text) const {
    auto bytes = Base64Decode(text);
    if (!bytes) return {ProtocolStatus::BadBase64, {}};
    return DecryptBinary(*bytes);
}

// Pads as EncryptBinary does but writes no length word, so the two formats cannot be read by each
// other's methods.
std::vector<uint8_t> XTea::EncryptString(std::string_view clear) const {
    if (clear.size() > std::numeric_limits<uint32_t>::max() - kBlock) return {};
    const size_t padded = (clear.size() + kBlock) / kBlock * kBlock;
    std::vector<uint8_t> buffer(padded, 0);
    if (!clear.empty()) std::memcpy(buffer.data(), clear.data(), clear.size());
    if (!Encrypt(buffer)) return {};
    return buffer;
}

std::string XTea::EncryptStringWithBase64(std::string_view clear) const {
    const auto buffer = EncryptString(clear);
    if (buffer.empty()) return {};
    return Base64Encode(buffer);
}

// Works on a copy and finds the end by dropping trailing zeros, so a text that itself ended in
// zero bytes comes back shorter. An empty result stands for an empty buffer, a size that is not
// whole blocks, or a text of zeros alone.
std::string XTea::DecryptString(std::span<const uint8_t> buffer) const {
    std::vector<uint8_t> clear(buffer.begin(), buffer.end());
    if (clear.empty() || !Decrypt(clear)) return {};
    size_t end = clear.size();
    while (end > 0 && clear[end - 1] == 0) --end;
    return std::string(clear.begin(), clear.begin() + static_cast<std::ptrdiff_t>(end));
}

// Text that is not Base64 also gives an empty string, so callers cannot tell it from an empty
// text.
std::string XTea::DecryptStringWithBase64(std::string_view text) const {
    auto bytes = Base64Decode(text);
    if (!bytes) return {};
    return DecryptString(*bytes);
}

}  // namespace duvuzev
