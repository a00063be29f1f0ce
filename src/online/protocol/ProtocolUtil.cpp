/*
 * Turns protocol texts into enciphered Base64 bodies and back, and converts between clock time and
 * the server's time formats. The overloads without a key parse it from the settings and pass it to
 * the keyed ones, which build an XTea for that one call. Nothing is kept between calls, so a
 * changed key setting applies from the next call. A response passes through key, Base64, frame and
 * envelope in that order, and the first stage to fail decides the status.
 */
#include "online/protocol/ProtocolUtil.h"

#include "platform/core/Settings.h"
#include "platform/storage/Clock.h"

#include <fmt/format.h>

namespace duvuzev {

namespace {

// Gives 0 to 15, or -1 as the refusal ParseKey tests for: 'B' gives 'B' - 'A' + 10 = 11.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A view on the characters' own storage, not a copy, so it is valid only as long as the text
// behind it.
std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<XTea::Words> ProtocolUtil::ParseKey(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    XTea::Words words{};
    for (size_t i = 0; i < 32; ++i) {
        const int v = hexValue(hex[i]);
        if (v < 0) return std::nullopt;
        // Eight digits fill one word, highest first: digits 0 to 7 go to word 0, 8 to 15 to word
        // 1. The digits 0000001f shift up to 0x1f.
        words[i / 8] = (words[i / 8] << 4) | static_cast<uint32_t>(v);
    }
    return words;
}

std::optional<XTea::Words> ProtocolUtil::ProtocolKey() {
    return ParseKey(engine::settings().getString(kKeySetting));
}

EncodeResult ProtocolUtil::EncryptString(std::string_view text) {
    const auto key = ProtocolKey();
    if (!key) return {ProtocolStatus::BadKey, {}};
    return EncryptString(text, *key);
}

EncodeResult ProtocolUtil::EncryptString(std::string_view text, const XTea::Words& key) {
    const XTea tea(key);
    auto body = tea.EncryptBinaryWithBase64(bytesOf(text));
    // Empty can only mean refusal: even an empty text makes a 12-byte frame, which is 16 Base64
    // characters.
    if (body.empty()) return {ProtocolStatus::TextTooLong, {}};
    return {ProtocolStatus::Ok, std::move(body)};
}

DecodeResult ProtocolUtil::DecryptString(std::string_view base64) {
    const auto key = ProtocolKey();
    if (!key) return {ProtocolStatus::BadKey, {}};
    return DecryptString(base64, *key);
}

DecodeResult ProtocolUtil::DecryptString(std::string_view base64, const XTea::Words& key) {
    const XTea tea(key);
    auto frame = tea.DecryptBinaryWithBase64(base64);
    if (!frame.ok()) return {frame.status, {}};
    // The length comes from the frame, so zero bytes inside or at the end of the text survive.
    return {ProtocolStatus::Ok, std::string(frame.bytes.begin(), frame.bytes.end())};
}

ResponseDecode ProtocolUtil::DecodeResponse(std::string_view base64) {
    const auto key = ProtocolKey();
    if (!key) return {ProtocolStatus::BadKey, {}, {}};
    return DecodeResponse(base64, *key);
}

ResponseDecode ProtocolUtil::DecodeResponse(std::string_view base64, const XTea::Words& key) {
    auto decoded = DecryptString(base64, key);
    if (!decoded.ok()) return {decoded.status, {}, {}};
    ResponseDecode out;
    out.text = std::move(decoded.text);
    // Reads from the text already moved into the result. On NotEnvelope the caller therefore still
    // gets the deciphered text, beside an envelope holding its defaults.
    out.status = Protocol_Response_Root::Read(out.text, out.envelope).status;
    return out;
}

namespace {

// Both ticket overloads derive their key here, so a frame opens under the ticket number it was
// made with. Each word is combined separately: ticket 5 with magic word 3 gives 6. An unusable
// magic setting gives no key, which the callers turn into an empty vector or BadKey.
std::optional<XTea::Words> ticketKey(uint32_t ticketHash) {
    const auto magic = ProtocolUtil::ParseKey(engine::settings().getString(ProtocolUtil::kMagicSetting));
    if (!magic) return std::nullopt;
    XTea::Words key{};
    for (size_t i = 0; i < key.size(); ++i) key[i] = ticketHash ^ (*magic)[i];
    return key;
}

}  // namespace

std::vector<uint8_t> ProtocolUtil::EncryptBinary(std::span<const uint8_t> clear) {
    const auto key = ProtocolKey();
    if (!key) return {};
    return XTea(*key).EncryptBinary(clear);
}

FrameResult ProtocolUtil::DecryptBinary(std::span<const uint8_t> frame) {
    const auto key = ProtocolKey();
    if (!key) return {ProtocolStatus::BadKey, {}};
    return XTea(*key).DecryptBinary(frame);
}

std::vector<uint8_t> ProtocolUtil::EncryptBinary(uint32_t ticketHash, std::span<const uint8_t> clear) {
    const auto key = ticketKey(ticketHash);
    if (!key) return {};
    return XTea(*key).EncryptBinary(clear);
}

FrameResult ProtocolUtil::DecryptBinary(uint32_t ticketHash, std::span<const uint8_t> frame) {
    const auto key = ticketKey(ticketHash);
    if (!key) return {ProtocolStatus::BadKey, {}};
    return XTea(*key).DecryptBinary(frame);
}

uint32_t ProtocolUtil::GetMagicKey(int num) {
    // Numbers count from 1 while the words count from 0; this range check keeps the index below
    // within the array. A result of 0 may also be a magic word that is itself 0.
    if (num < 1 || num > 4) return 0;
    const auto magic = ParseKey(engine::settings().getString(kMagicSetting));
    return magic ? (*magic)[static_cast<size_t>(num - 1)] : 0u;
}

engine::DateTime ProtocolUtil::GetServerTime() { return engine::clock().utcNow(); }

uint32_t ProtocolUtil::GetServerTimeSecond() {
    const int64_t seconds = (GetServerTime().ticks() - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerSecond;
    // The server's counter is unsigned 32-bit: before 1970 reads 0, after 2106 saturates.
    if (seconds < 0) return 0;
    // Clamped before the cast, which would otherwise wrap: 4294967296 would become 0.
    if (seconds > static_cast<int64_t>(UINT32_MAX)) return UINT32_MAX;
    return static_cast<uint32_t>(seconds);
}

// Zero-padded fields give 19 characters for years up to 9999, the shape ConvertDateTime accepts.
// Fractions of a second are dropped and the kind of time is not written.
std::string ProtocolUtil::ConvertTimestamp(const engine::DateTime& time) {
    const auto c = time.civil();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

std::optional<engine::DateTime> ProtocolUtil::ConvertDateTime(std::string_view text) {
    // Exactly "dddd-dd-dd dd:dd:dd": sscanf alone would take signs, blanks and short fields.
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
    // Equal lengths are settled first, so that the loop can index both texts with the same i.
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // In the shape, 'd' stands for any digit and every other character for itself.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    // Needs no check of its own, because the loop above has proved these positions to be digits.
    // For "2024-03-09 10:20:30", field(5, 2) computes 0 * 10 + 3 = 3.
    auto field = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    // The shape loop tests digits, not ranges, so a month of 13 reaches fromCivil as it is.
    return engine::DateTime::fromCivil(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2),
                                       field(17, 2), engine::DateTimeKind::Unspecified);
}

}  // namespace duvuzev
