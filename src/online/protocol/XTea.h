#pragma once
// XTEA block cipher (64-bit blocks, 128-bit key, 32 cycles) and the protocol's body frame:
//   bytes 0-3      L, the clear length, big-endian, not enciphered
//   bytes 4..4+P-1 the clear bytes and 1 to 8 zero bytes (P = (L + 8) / 8 * 8), enciphered
//                  block by block without chaining, each block as two big-endian words.
// A plain value type: the protocol builds one per body and keeps no key between calls.

#include "online/protocol/ProtocolStatus.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace duvuzev {

struct FrameResult {
    ProtocolStatus status = ProtocolStatus::Ok;
    std::vector<uint8_t> bytes;  // the clear bytes when status is Ok, else empty
    bool ok() const { return status == ProtocolStatus::Ok; }
};

class XTea {
public:
    using Words = std::array<uint32_t, 4>;

    static constexpr uint32_t kDelta = 0x9E3779B9u;
    static constexpr int kCycles = 32;
    static constexpr size_t kBlock = 8;
    static constexpr size_t kLengthWord = 4;
    static constexpr size_t kMinFrame = kLengthWord + kBlock;

    // A random key: four draws of the engine's seeded source, each a non-negative 31-bit number.
    XTea() { SetKey(); }
    XTea(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) { SetKey(k0, k1, k2, k3); }
    explicit XTea(const Words& words) : k_(words) {}
    // Missing words are 0, words beyond four are ignored.
    explicit XTea(std::span<const uint32_t> words) { SetKey(words); }
    // The text's UTF-8 bytes as a byte key.
    explicit XTea(std::string_view text) { SetKey(text); }

    void SetKey();
    void SetKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) { k_ = {k0, k1, k2, k3}; }
    void SetKey(std::span<const uint32_t> words);
    void SetKey(std::string_view text);
    // Shorter than 16 bytes: zero-filled to 16; beyond 16: ignored. Words are big-endian.
    void SetKeyBytes(std::span<const uint8_t> bytes);

    const Words& Key() const { return k_; }
    std::array<uint8_t, 16> KeyInArray() const;

    // In place, every 8-byte block by itself; false (buffer untouched) when the length
    // is not a multiple of 8.
    bool Encrypt(std::span<uint8_t> buffer) const;
    bool Decrypt(std::span<uint8_t> buffer) const;

    // The frame of 4+P bytes; empty when the clear text does not fit the length word.
    std::vector<uint8_t> EncryptBinary(std::span<const uint8_t> clear) const;
    std::string EncryptBinaryWithBase64(std::span<const uint8_t> clear) const;

    // Reads the frame from byte 0; refuses a short frame, a part after the length word that
    // is not whole blocks and a length word beyond the deciphered bytes.
    FrameResult DecryptBinary(std::span<const uint8_t> frame) const;
    FrameResult DecryptBinaryWithBase64(std::string_view text) const;

    // The string forms, without a length word (never used on the wire): the text's UTF-8 bytes
    // and 1 to 8 zero bytes, enciphered. Reading drops every trailing zero byte, so a text that
    // itself ends in zero bytes does not come back whole; empty when deciphering fails or every
    // byte is zero.
    std::vector<uint8_t> EncryptString(std::string_view clear) const;
    std::string EncryptStringWithBase64(std::string_view clear) const;
    std::string DecryptString(std::span<const uint8_t> buffer) const;
    // Empty too when the text is not Base64.
    std::string DecryptStringWithBase64(std::string_view text) const;

private:
    void encryptBlock(uint8_t* block) const;
    void decryptBlock(uint8_t* block) const;

    Words k_{};
};

}  // namespace duvuzev
