#pragma once
// The encryption envelope of the master-data resources: a 32-byte key derived with
// PBKDF2-HMAC-SHA1 (1000 iterations) from the password text and a 16-byte salt, then
// AES-256-CBC with a fixed 16-byte IV and PKCS#7 padding. No header, no MAC.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace duvuzev::mspcipher {

inline constexpr int kIterations = 1000;
inline constexpr size_t kBlockBytes = 16;

// PBKDF2-HMAC-SHA1; nullopt when the library refuses.
std::optional<std::vector<uint8_t>> DeriveKey(std::string_view password, std::span<const uint8_t> salt,
                                              int iterations, size_t keyBytes);

// Decrypts the whole ciphertext. The result is as long as the ciphertext: the plaintext
// followed by zero bytes where the padding was. nullopt for a length that is not a
// positive multiple of 16, a wrong key or bad padding.
std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                            std::span<const uint8_t> ciphertext);

// The inverse: plaintext plus 1-16 padding bytes, encrypted. nullopt when the library fails.
std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                            std::span<const uint8_t> plaintext);

}  // namespace duvuzev::mspcipher
