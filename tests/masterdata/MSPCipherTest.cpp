// The envelope against published vectors, and the store's decryption contract.
#include <gtest/gtest.h>

#include "MSPTestUtil.h"
#include "masterdata/MSPCipher.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Settings.h"

using namespace duvuzev;
using duvuzev::testing::Hex;

namespace {

std::vector<uint8_t> Raw(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Fixed values keep every run the same: the salt counts 1, 8, 15 up to 106 and the IV 255 down to
// 240, all within a byte.
MSPKeys TestKeys() {
    MSPKeys k;
    k.Pass = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWY=";
    for (uint8_t i = 0; i < 16; ++i) {
        k.Salt[i] = static_cast<uint8_t>(i * 7 + 1);
        k.IV[i] = static_cast<uint8_t>(255 - i);
    }
    return k;
}

}  // namespace

TEST(MSPCipher, Pbkdf2HmacSha1MatchesPublishedVectors) {
    struct Case {
        std::string password, salt;
        int iterations;
        size_t length;
        std::string expected;
    };
    // RFC 6070.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    // The 25-byte case asks for more than one SHA-1 digest of 20 bytes, so it also covers joining
    // a second block and cutting it to length.
    for (const auto& c : cases) {
        auto key = mspcipher::DeriveKey(c.password, Raw(c.salt), c.iterations, c.length);
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, Hex(c.expected)) << c.password << " " << c.iterations;
    }
}

TEST(MSPCipher, Aes256CbcMatchesPublishedVectors) {
    // NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt).
    auto key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    auto iv = Hex("000102030405060708090a0b0c0d0e0f");
    auto plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    auto expected = Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    auto cipher = mspcipher::Encrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 80u);  // a whole block of padding follows
    // The published ciphertext has no padding block, so only the first 64 bytes can be compared
    // with it.
    EXPECT_EQ(std::vector<uint8_t>(cipher->begin(), cipher->begin() + 64), expected);
    auto back = mspcipher::Decrypt(key, iv, *cipher);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 80u);
    EXPECT_EQ(std::vector<uint8_t>(back->begin(), back->begin() + 64), plain);
    EXPECT_TRUE(std::all_of(back->begin() + 64, back->end(), [](uint8_t b) { return b == 0; }));
}

TEST(MSPCipher, DecryptedBufferIsAsLongAsTheCiphertextWithZerosForPadding) {
    auto keys = TestKeys();
    MSPManager store(keys, nullptr);
    // The iteration count and key length must equal those the store uses when it derives its own
    // key from the same pass and salt; otherwise its Decrypt could not read this ciphertext.
    auto key = mspcipher::DeriveKey(keys.Pass, keys.Salt, 1000, 32);
    ASSERT_TRUE(key);
    std::vector<uint8_t> plain(100);
    // Bytes 1 to 100, none of them zero, so the zeros checked at the end cannot be mistaken for
    // data.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i + 1);
    auto cipher = mspcipher::Encrypt(*key, keys.IV, plain);
    ASSERT_TRUE(cipher);
    // 100 bytes are padded up to the next multiple of 16, which is 112; the last 12 bytes come
    // back as zeros. The size of the result therefore does not tell where the data ends.
    ASSERT_EQ(cipher->size(), 112u);
    auto out = store.Decrypt(*cipher);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 112u);
    EXPECT_EQ(std::vector<uint8_t>(out->begin(), out->begin() + 100), plain);
    EXPECT_TRUE(std::all_of(out->begin() + 100, out->end(), [](uint8_t b) { return b == 0; }));
}

TEST(MSPCipher, BadCiphertextsDecryptToNothing) {
    auto keys = TestKeys();
    MSPManager store(keys, nullptr);
    auto key = *mspcipher::DeriveKey(keys.Pass, keys.Salt, 1000, 32);
    auto good = *mspcipher::Encrypt(key, keys.IV, std::vector<uint8_t>(40, 7));

    EXPECT_FALSE(store.Decrypt(std::vector<uint8_t>(33, 1)));  // not a multiple of 16
    EXPECT_FALSE(store.Decrypt(std::vector<uint8_t>{}));

    // A last block that does not end in valid padding: encrypt a full block of our own.
    std::vector<uint8_t> block(16, 0x00);
    // Encrypting 16 bytes gives 32, the second block holding only padding. In CBC a block decrypts
    // without the ones after it, so the first still decrypts alone once the second is dropped, but
    // it now ends in 0x00, which is no valid padding.
    auto raw = *mspcipher::Encrypt(key, keys.IV, block);
    std::vector<uint8_t> firstBlockOnly(raw.begin(), raw.begin() + 16);  // decrypts to 16 zero bytes
    EXPECT_FALSE(store.Decrypt(firstBlockOnly));

    MSPKeys other = keys;
    // One changed character of the pass is enough to derive an entirely different key.
    other.Pass[0] = 'Z';
    MSPManager wrong(other, nullptr);
    auto wrongOut = wrong.Decrypt(good);
    // A wrong key almost always breaks the padding; if it happens not to, the bytes differ.
    if (wrongOut) {
        EXPECT_NE(std::vector<uint8_t>(wrongOut->begin(), wrongOut->begin() + 40), std::vector<uint8_t>(40, 7));
    }

    // A store may be built without keys; it then returns nothing, even for a ciphertext that is
    // good under the test keys.
    MSPManager noKeys(std::nullopt, nullptr);
    EXPECT_FALSE(noKeys.Decrypt(good));
}

TEST(MSPKeysTest, SettingsGiveUsableKeysAndMalformedOnesAreRefused) {
    engine::Settings s;
    std::string why;
    auto keys = MSPKeys::FromSettings(s, &why);
    ASSERT_TRUE(keys) << why;
    EXPECT_EQ(keys->Pass.size(), 44u);

    // Eight hex digits make 4 bytes, short of the 16 a salt needs. The refusal must name the
    // setting at fault.
    s.set("keys.data_salt", std::string("00112233"));
    EXPECT_FALSE(MSPKeys::FromSettings(s, &why));
    EXPECT_NE(why.find("keys.data_salt"), std::string::npos);
    EXPECT_EQ(why.find("00112233"), std::string::npos);  // never the value
    // This text has the full 32 digits, so only the two z characters can cause the refusal; the
    // next line shows that upper-case digits are accepted.
    EXPECT_FALSE(MSPKeys::ParseHex16("zz112233445566778899aabbccddeeff"));
    EXPECT_TRUE(MSPKeys::ParseHex16("00112233445566778899AABBCCDDEEFF"));
}
