// The game server's body format: cipher, frame, Base64 and the two envelopes.
#include "online/protocol/Base64.h"
#include "online/protocol/ProtocolUtil.h"
#include "online/protocol/Protocol_Request_Root.h"
#include "online/protocol/Protocol_Response_Root.h"
#include "online/protocol/XTea.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/storage/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace duvuzev {
namespace {

// Turns each pair of digits into one byte, so "dee9" gives 0xde and 0xe9. An odd last digit is
// dropped without notice, and std::stoi throws on a pair such as "zz", so test data has to be
// written in full pairs.
std::vector<uint8_t> hex(std::string_view h) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return out;
}

std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

const XTea::Words kTestKey = {0x01234567u, 0x12345678u, 0x23456789u, 0x3456789Au};

// Published XTEA vectors (big-endian words, 32 cycles).
TEST(XTeaTest, MatchesPublishedVectors) {
    struct Case {
        const char* key;
        const char* clear;
        const char* cipher;
    };
    const Case cases[] = {
        {"00000000000000000000000000000000", "0000000000000000", "dee9d4d8f7131ed9"},
        {"00000000000000000000000000000000", "0102030405060708", "065c1b8975c6a816"},
        {"0123456712345678234567893456789A", "0000000000000000", "1ff9a0261ac64264"},
        {"0123456712345678234567893456789A", "0102030405060708", "8c67155b2ef91ead"},
        {"000102030405060708090a0b0c0d0e0f", "4142434445464748", "497df3d072612cb5"},
        {"00000000000000000000000000000000", "4142434445464748", "a0390589f8b8efa5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clear);
        XTea tea(0, 0, 0, 0);
        tea.SetKeyBytes(hex(c.key));
        auto block = hex(c.clear);
        ASSERT_TRUE(tea.Encrypt(block));
        EXPECT_EQ(block, hex(c.cipher));
        ASSERT_TRUE(tea.Decrypt(block));
        EXPECT_EQ(block, hex(c.clear));
    }
}

// Frames worked out by hand from the cipher's definition, not by our encoder.
TEST(XTeaTest, GoldenFramesDecodeAndEncode) {
    struct Case {
        std::string text;
        const char* frame;
    };
    const Case cases[] = {
        {"abc", "AAAAAwlTF+zDD3qa"},
        {R"({"ProtocolType":2,"JSONProtocol":"{\"gameID\":\"VEMO005\",\"realDeviceID\":null,\"platform\":\"IPhonePlayer\"}"})",
         "AAAAcCr3jdlNFTG9IP6QOy0NcxwkFpjmhaL52YBS2f8eUoJxFyjDEqBwAHANym1anHsOmC+adNF2InC4lIpirpI61/UiX8HiFl/"
         "RXCAs4ncEX930qUi0XohJ5vkpP30SzXPJj3javsVfmK0aZ9HnQxU0hksf+aAmGsZCZA=="},
    };
    for (const auto& c : cases) {
        const auto decoded = ProtocolUtil::DecryptString(c.frame, kTestKey);
        ASSERT_TRUE(decoded.ok()) << ToText(decoded.status);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(ProtocolUtil::EncryptString(c.text, kTestKey).body, c.frame);
    }
}

TEST(XTeaTest, FrameFillsToNextBlockWithAtLeastOneZero) {
    const XTea tea(kTestKey);
    // These lengths sit around a block boundary: 0 and 7 are padded to 8, while 8 and 9 are padded
    // to 16. An exact multiple of eight gets a whole extra block, so even empty input makes a
    // frame of 4 + 8 = 12 bytes.
    for (size_t length : {0u, 7u, 8u, 9u}) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> clear(length, 'x');
        auto frame = tea.EncryptBinary(clear);
        const size_t padded = (length + 8) / 8 * 8;
        ASSERT_EQ(frame.size(), 4 + padded);
        EXPECT_EQ(frame[0], 0);
        EXPECT_EQ(frame[3], length);
        // Decipher the area by hand and look at the fill itself.
        std::vector<uint8_t> area(frame.begin() + 4, frame.end());
        ASSERT_TRUE(tea.Decrypt(area));
        EXPECT_EQ(std::vector<uint8_t>(area.begin(), area.begin() + static_cast<long>(length)), clear);
        for (size_t i = length; i < padded; ++i) EXPECT_EQ(area[i], 0) << i;
        EXPECT_GE(padded - length, 1u);
    }
    EXPECT_EQ(tea.EncryptBinaryWithBase64(bytes("abc")).size(), 16u);
}

TEST(XTeaTest, BlocksAreEncipheredWithoutChaining) {
    const XTea tea(kTestKey);
    // Two equal blocks of clear text, then a block of zeros: 24 bytes after the length. Each block
    // depends on the key alone, so bytes 4 to 11 must repeat as 12 to 19; chaining the blocks
    // would change the wire format.
    const auto frame = tea.EncryptBinary(bytes("ABCDEFGHABCDEFGH"));
    ASSERT_EQ(frame.size(), 4u + 24u);
    EXPECT_TRUE(std::equal(frame.begin() + 4, frame.begin() + 12, frame.begin() + 12));
}

TEST(XTeaTest, RoundTripKeepsTrailingZeroBytes) {
    const XTea tea(kTestKey);
    for (size_t length = 0; length < 40; ++length) {
        std::vector<uint8_t> clear(length);
        for (size_t i = 0; i < length; ++i) clear[i] = static_cast<uint8_t>(i * 37 + 1);
        // The pattern above gives no zero byte in this range, so the two zeros set here are the
        // only ones. They look just like fill, and come back only because the reader cuts at the
        // stored length instead of trimming zeros.
        if (length > 2) clear[length - 1] = clear[length - 2] = 0;
        const auto back = tea.DecryptBinary(tea.EncryptBinary(clear));
        ASSERT_TRUE(back.ok()) << length;
        EXPECT_EQ(back.bytes, clear) << length;
    }
}

TEST(XTeaTest, ByteKeysFillWithZerosAndIgnoreExtraBytes) {
    XTea a(0, 0, 0, 0), b(0, 0, 0, 0);
    // Five bytes fill the first word and the top byte of the second, 0x01020304 and 0x05000000,
    // and the rest is zero. Further down, twenty bytes are cut to the first sixteen.
    a.SetKeyBytes(hex("0102030405"));
    b.SetKeyBytes(hex("01020304050000000000000000000000"));
    EXPECT_EQ(a.Key(), b.Key());
    a.SetKeyBytes(hex("000102030405060708090a0b0c0d0e0fffffffff"));
    b.SetKeyBytes(hex("000102030405060708090a0b0c0d0e0f"));
    EXPECT_EQ(a.Key(), b.Key());
    EXPECT_EQ(b.Key()[0], 0x00010203u);
    const auto arr = b.KeyInArray();
    EXPECT_EQ(std::vector<uint8_t>(arr.begin(), arr.end()), hex("000102030405060708090a0b0c0d0e0f"));

    const uint32_t two[] = {7u, 9u};
    const XTea partial{std::span<const uint32_t>(two)};
    EXPECT_EQ(partial.Key(), (XTea::Words{7u, 9u, 0u, 0u}));
}

// The other ways to give a key agree with the word form, and the string forms carry no length
// word: their first block is the published vector's.
TEST(XTeaTest, KeyFormsAndStringForms) {
    const XTea words(0x00010203u, 0x04050607u, 0x08090a0bu, 0x0c0d0e0fu);
    const uint32_t list[] = {0x00010203u, 0x04050607u, 0x08090a0bu, 0x0c0d0e0fu, 0xffffffffu};
    EXPECT_EQ(XTea(std::span<const uint32_t>(list)).Key(), words.Key());
    // The length is passed because the text begins with a zero byte: built from the bare literal,
    // the string would be empty.
    const std::string text("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
    EXPECT_EQ(XTea(std::string_view(text)).Key(), words.Key());

    const auto cipher = words.EncryptString("ABCDEFGH");
    ASSERT_EQ(cipher.size(), 16u);  // a whole block of zero fill follows a text of one block
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 8), hex("497df3d072612cb5"));
    // Nothing in the cipher text tells how long the text was, so DecryptString itself has to leave
    // off the block of zeros to return eight characters and not sixteen.
    EXPECT_EQ(words.DecryptString(cipher), "ABCDEFGH");
    EXPECT_EQ(words.DecryptStringWithBase64(words.EncryptStringWithBase64("héllo, 세계")), "héllo, 세계");
    EXPECT_EQ(words.EncryptString("").size(), 8u);
    EXPECT_EQ(words.DecryptString(words.EncryptString("")), "");
    // Unusable input gives an empty string, the same as a real empty text above, so a caller
    // cannot tell the two apart from the result.
    EXPECT_EQ(words.DecryptString(std::vector<uint8_t>(7, 1)), "");   // not whole blocks
    EXPECT_EQ(words.DecryptStringWithBase64("not base64!"), "");

    // The random key draws four non-negative 31-bit numbers from the seeded source.
    engine::Random a(99), b(99);
    engine::setCurrentRandom(&a);
    const XTea first;
    engine::setCurrentRandom(&b);
    XTea second(1, 2, 3, 4);
    second.SetKey();
    engine::setCurrentRandom(nullptr);
    EXPECT_EQ(first.Key(), second.Key());
    for (uint32_t w : first.Key()) EXPECT_LT(w, 0x80000000u);
    EXPECT_NE(first.Key(), (XTea::Words{0, 0, 0, 0}));
}

TEST(XTeaTest, RefusesPartialBlocks) {
    const XTea tea(kTestKey);
    // Thirteen bytes hold one whole block and five more. The refusal has to come before any block
    // is worked on, or the first eight bytes would already be changed.
    std::vector<uint8_t> buf(13, 0x5A);
    const auto before = buf;
    EXPECT_FALSE(tea.Encrypt(buf));
    EXPECT_FALSE(tea.Decrypt(buf));
    EXPECT_EQ(buf, before);
}

// Every way an answer body can be refused, each with its own reason.
TEST(ProtocolUtilTest, RefusesBadBodies) {
    const XTea tea(kTestKey);
    auto frameB64 = [](std::vector<uint8_t> f) { return Base64Encode(f); };
    // Overwrites only the length of a good frame; the enciphered part stays at eight bytes. A
    // length of 9 is thus one too many, and 0xFFFFFFFF catches a check that adds the four length
    // bytes in 32 bits, where the sum would wrap to 3.
    auto withLength = [&](uint32_t length) {
        auto f = tea.EncryptBinary(bytes("abc"));
        f[0] = static_cast<uint8_t>(length >> 24);
        f[1] = static_cast<uint8_t>(length >> 16);
        f[2] = static_cast<uint8_t>(length >> 8);
        f[3] = static_cast<uint8_t>(length);
        return frameB64(f);
    };
    auto envelope = [&](std::string_view text) { return tea.EncryptBinaryWithBase64(bytes(text)); };
    struct Case {
        const char* what;
        std::string body;
        ProtocolStatus expected;
    };
    // The expected reasons fix the order of the checks: Base64, least size, whole blocks, length,
    // then envelope. An empty body is valid Base64 for no bytes, so it fails on size; 11 bytes
    // leave 7 after the length, no whole block either, but size is reported first. The length is
    // not enciphered, so a wrong key is noticed only when the deciphered text does not parse.
    const Case cases[] = {
        {"not base64", "this is not base64!", ProtocolStatus::BadBase64},
        {"length not a multiple of 4", "AAAAA", ProtocolStatus::BadBase64},
        {"fill inside", "AA=AAAAA", ProtocolStatus::BadBase64},
        {"bits under the fill", "AAB=", ProtocolStatus::BadBase64},
        {"line break", "AAAA\nAAAA", ProtocolStatus::BadBase64},
        {"empty body", "", ProtocolStatus::FrameTooShort},
        {"11 bytes", frameB64(std::vector<uint8_t>(11, 0)), ProtocolStatus::FrameTooShort},
        {"13 bytes after the length", frameB64(std::vector<uint8_t>(17, 0)), ProtocolStatus::BadBlockLength},
        {"length 9 of 8", withLength(9), ProtocolStatus::LengthBeyondData},
        {"length near 2^32", withLength(0xFFFFFFFFu), ProtocolStatus::LengthBeyondData},
        {"not JSON", envelope("abc"), ProtocolStatus::NotEnvelope},
        {"a JSON array", envelope("[1,2]"), ProtocolStatus::NotEnvelope},
        {"rCode as text", envelope(R"({"rCode":"1"})"), ProtocolStatus::NotEnvelope},
        {"JSONProtocol as number", envelope(R"({"rCode":0,"JSONProtocol":5})"), ProtocolStatus::NotEnvelope},
        {"RunTime as fraction", envelope(R"({"RunTime":1.5})"), ProtocolStatus::NotEnvelope},
        {"other key", XTea(1, 2, 3, 4).EncryptBinaryWithBase64(bytes(R"({"rCode":0})")), ProtocolStatus::NotEnvelope},
    };
    for (const auto& c : cases) {
        const auto r = ProtocolUtil::DecodeResponse(c.body, kTestKey);
        EXPECT_EQ(r.status, c.expected) << c.what << ": " << ToText(r.status);
        EXPECT_TRUE(r.text.empty() || r.status == ProtocolStatus::NotEnvelope) << c.what;
    }
}

TEST(ProtocolUtilTest, KeySettingMustBeThirtyTwoHexDigits) {
    EXPECT_EQ(ProtocolUtil::ParseKey("0123456712345678234567893456789a"), kTestKey);
    for (const char* bad : {"", "0123456712345678234567893456789", "0123456712345678234567893456789AB",
                            "0x23456712345678234567893456789A", "0123456712345678 34567893456789A"})
        EXPECT_FALSE(ProtocolUtil::ParseKey(bad).has_value()) << bad;

    engine::Settings s;
    // The calls without a key argument read theirs from the current settings. The pointer is to a
    // local, so it is set back to null before the test ends.
    engine::setCurrentSettings(&s);
    EXPECT_TRUE(s.isSecret(ProtocolUtil::kKeySetting));
    EXPECT_TRUE(ProtocolUtil::ProtocolKey().has_value()) << "the build's default key must parse";
    const auto body = ProtocolUtil::EncryptString(R"({"rCode":3})");
    ASSERT_TRUE(body.ok());
    const auto back = ProtocolUtil::DecodeResponse(body.body);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.envelope.rCode, NetworkDefine::ResponseCode::AlreadyUser);

    // The key is read from the settings again after the calls above succeeded: the bad value takes
    // effect at once, with a status and no fallback to the default key.
    s.set(ProtocolUtil::kKeySetting, std::string("not a key"));
    EXPECT_EQ(ProtocolUtil::EncryptString("x").status, ProtocolStatus::BadKey);
    EXPECT_EQ(ProtocolUtil::DecryptString(body.body).status, ProtocolStatus::BadKey);
    engine::setCurrentSettings(nullptr);
}

// The toolbox forms the client does not send: the binary frame under the protocol key or a
// ticket key, the magic words, and the server-time texts.
TEST(ProtocolUtilTest, TicketFramesMagicWordsAndServerTime) {
    engine::Settings s;
    engine::setCurrentSettings(&s);
    EXPECT_TRUE(s.isSecret(ProtocolUtil::kMagicSetting));
    // Read as four words of eight hex digits: 1, 2, 3 and 10. GetMagicKey numbers them from 1, and
    // gives 0 for the numbers just outside 1 to 4.
    s.set(ProtocolUtil::kMagicSetting, std::string("0000000100000002000000030000000a"));
    EXPECT_EQ(ProtocolUtil::GetMagicKey(1), 1u);
    EXPECT_EQ(ProtocolUtil::GetMagicKey(4), 10u);
    EXPECT_EQ(ProtocolUtil::GetMagicKey(0), 0u);
    EXPECT_EQ(ProtocolUtil::GetMagicKey(5), 0u);

    const auto clear = bytes("ticket body\0\0");
    const auto ticket = ProtocolUtil::EncryptBinary(0x55u, clear);
    // Word i of the ticket key is the ticket number combined with magic word i.
    EXPECT_EQ(ticket, XTea(0x54u, 0x57u, 0x56u, 0x5Fu).EncryptBinary(clear));
    EXPECT_EQ(ProtocolUtil::DecryptBinary(0x55u, ticket).bytes, clear);
    EXPECT_NE(ProtocolUtil::DecryptBinary(0x56u, ticket).bytes, clear);
    EXPECT_EQ(ProtocolUtil::DecryptBinary(ProtocolUtil::EncryptBinary(clear)).bytes, clear);

    // Without usable magic words there is no ticket key. An empty result cannot be mistaken for a
    // frame, which has at least 12 bytes, but the 0 from GetMagicKey is also what a word of zero
    // would give.
    s.set(ProtocolUtil::kMagicSetting, std::string("short"));
    EXPECT_TRUE(ProtocolUtil::EncryptBinary(0x55u, clear).empty());
    EXPECT_EQ(ProtocolUtil::DecryptBinary(0x55u, ticket).status, ProtocolStatus::BadKey);
    EXPECT_EQ(ProtocolUtil::GetMagicKey(1), 0u);
    engine::setCurrentSettings(nullptr);

    engine::FakeClock clock(*engine::DateTime::fromCivil(2027, 1, 1, 9, 30, 5, engine::DateTimeKind::Utc));
    engine::setCurrentClock(&clock);
    EXPECT_EQ(ProtocolUtil::GetServerTimeSecond(), 1798795805u);
    EXPECT_EQ(ProtocolUtil::ConvertTimestamp(ProtocolUtil::GetServerTime()), "2027-01-01 09:30:05");
    // One second before 1970 would be -1, which an unsigned result cannot hold; it is held at 0
    // instead of wrapping to a huge time.
    clock.set(*engine::DateTime::fromCivil(1969, 12, 31, 23, 59, 59, engine::DateTimeKind::Utc));
    EXPECT_EQ(ProtocolUtil::GetServerTimeSecond(), 0u);
    engine::setCurrentClock(nullptr);

    const auto parsed = ProtocolUtil::ConvertDateTime("2024-02-29 23:59:58");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(ProtocolUtil::ConvertTimestamp(*parsed), "2024-02-29 23:59:58");
    // These break one rule each, such as a day that year does not have, a one-digit month, "T" for
    // the space, hour 24 or a trailing "Z". A lenient number parser would read "+024" as 24, so
    // four characters that convert are not yet a year.
    for (const char* bad : {"2023-02-29 00:00:00", "2024-1-01 00:00:00", "2024-01-01T00:00:00", "+024-01-01 00:00:00",
                            "2024-01-01 24:00:00", "2024-01-01 00:00:00Z", ""})
        EXPECT_FALSE(ProtocolUtil::ConvertDateTime(bad).has_value()) << bad;
}

TEST(EnvelopeTest, RequestIsWrittenCompactInDeclarationOrder) {
    Protocol_Request_Root root;
    root.ProtocolType = NetworkDefine::Protocol::DUVUZEV_Crosspromotion;
    // The payload is itself JSON text and is escaped once more as a string: quotes gain a
    // backslash, and the two backslashes before x become four.
    root.JSONProtocol = R"({"gameID":"VEMO005","realDeviceID":null,"platform":"Android\\x"})";
    EXPECT_EQ(root.ToJson(),
              R"({"ProtocolType":2,"JSONProtocol":"{\"gameID\":\"VEMO005\",\"realDeviceID\":null,\"platform\":\"Android\\\\x\"}"})");
    root.JSONProtocol.clear();
    EXPECT_EQ(root.ToJson(), R"({"ProtocolType":2,"JSONProtocol":null})");

    const auto back = Protocol_Request_Root::Read(R"({"ProtocolType":2,"JSONProtocol":"{}"})");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->JSONProtocol, "{}");
    EXPECT_FALSE(Protocol_Request_Root::Read(R"({"JSONProtocol":"{}"})").has_value());
    EXPECT_FALSE(Protocol_Request_Root::Read(R"({"ProtocolType":"2","JSONProtocol":"{}"})").has_value());
}

TEST(EnvelopeTest, ResponseIsReadByExactMemberNames) {
    Protocol_Response_Root r;
    // The misspelled members must be passed over: were "rcode" matched without regard to case,
    // rCode would be Fail, which is 1, and not Success. The unknown array is ignored, null reads
    // as empty text, and 9000000000 needs more than 32 bits.
    ASSERT_TRUE(Protocol_Response_Root::Read(
                    R"({"rcode":1,"jsonprotocol":"no","JSONProtocol":"{\"isFind\":true}","Error":null,"RunTime":9000000000,"Extra":[1]})",
                    r)
                    .ok());
    EXPECT_EQ(r.rCode, NetworkDefine::ResponseCode::Success);
    EXPECT_EQ(r.JSONProtocol, R"({"isFind":true})");
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.RunTime, 9000000000);
    EXPECT_EQ(r.ServerTime, 0);

    Protocol_Response_Root code;
    ASSERT_TRUE(Protocol_Response_Root::Read(R"({"rCode":11})", code).ok());
    EXPECT_EQ(code.rCode, NetworkDefine::ResponseCode::NotFindItem);

    Protocol_Response_Root written;
    written.rCode = NetworkDefine::ResponseCode::Fail;
    EXPECT_EQ(written.ToJson(), R"({"rCode":1,"JSONProtocol":null,"Error":null,"RunTime":0,"ServerTime":0})");
}

TEST(Base64Test, MatchesStandardVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
    };
    for (const auto& [clear, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes(clear)), text);
        const auto back = Base64Decode(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, bytes(clear));
    }
}

// Each of these could only come from a damaged body: a standard encoder leaves the bits under
// the fill zero, so accepting them would let two texts decode to the same bytes.
TEST(Base64Test, RefusesWhatNoEncoderWrites) {
    // In "AB==" the B stands for 1, and its low four bits fall under the fill; dropping them would
    // give the byte 0, the same as "AA==". From "A===" on, the fill is too long, misplaced or
    // followed by more text, or a line break ends the body.
    for (const char* text : {"AB==", "AAB=", "Zh==", "Zm9=", "A===", "====", "Zg=A", "Zg==Zg==", "Zm9v\n"}) {
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
    }
    EXPECT_EQ(Base64Decode("AA=="), std::vector<uint8_t>{0});
}

}  // namespace
}  // namespace duvuzev
