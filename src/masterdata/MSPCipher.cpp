/*
 * Wraps OpenSSL's EVP calls as three stateless functions: one stretches a password into a key, the
 * other two run AES-256-CBC over a whole buffer in one pass. Sizes are checked before the library
 * is touched, because it takes lengths as int while callers hold size_t. Refused input and library
 * failures both come back as nullopt, with no partial output. A key from DeriveKey fits the two
 * ciphers only when 32 bytes were asked for.
 */
#include "masterdata/MSPCipher.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <openssl/evp.h>

namespace duvuzev::mspcipher {

namespace {

// Lets unique_ptr own the context, so the early returns below free it too.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// EVP takes the key and IV as bare pointers without lengths, so a short span would be read past
// its end.
bool validKeyAndIv(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    return key.size() == 32 && iv.size() == kBlockBytes;
}

// One block is held back so that size + 16, the output room both ciphers reserve, still fits an
// int.
bool fitsInt(size_t n) { return n <= size_t(std::numeric_limits<int>::max()) - kBlockBytes; }

}  // namespace

std::optional<std::vector<uint8_t>> DeriveKey(std::string_view password, std::span<const uint8_t> salt,
                                              int iterations, size_t keyBytes) {
    if (iterations < 1 || !fitsInt(password.size()) || !fitsInt(salt.size()) || !fitsInt(keyBytes)) return std::nullopt;
    std::vector<uint8_t> key(keyBytes);
    int ok = PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                                    static_cast<int>(salt.size()), iterations, static_cast<int>(keyBytes), key.data());
    if (ok != 1) return std::nullopt;
    return key;
}

std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                            std::span<const uint8_t> ciphertext) {
    if (!validKeyAndIv(key, iv) || ciphertext.empty() || ciphertext.size() % kBlockBytes != 0 ||
        !fitsInt(ciphertext.size()))
        return std::nullopt;
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        return std::nullopt;
    // Room for one more block: the library may stage a block before it knows the padding.
    std::vector<uint8_t> out(ciphertext.size() + kBlockBytes, 0);
    int produced = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &produced, ciphertext.data(), static_cast<int>(ciphertext.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + produced, &tail) != 1) return std::nullopt;
    // For 32 bytes of ciphertext holding 20 of text, Update yields 16 and Final 4, so bytes 20 to
    // 31 end up zero. Padding takes at least one byte, so this sum stays below the ciphertext
    // size.
    size_t plain = static_cast<size_t>(produced) + static_cast<size_t>(tail);
    out.resize(ciphertext.size());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(plain), out.end(), uint8_t{0});
    return out;
}

std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                            std::span<const uint8_t> plaintext) {
    if (!validKeyAndIv(key, iv) || !fitsInt(plaintext.size())) return std::nullopt;
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        return std::nullopt;
    // Padding is added even when the text ends on a block boundary: 16 bytes become 32, and 20
    // also become 32.
    std::vector<uint8_t> out(plaintext.size() + kBlockBytes);
    int produced = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &produced, plaintext.data(), static_cast<int>(plaintext.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + produced, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(produced) + static_cast<size_t>(tail));
    return out;
}

}  // namespace duvuzev::mspcipher
