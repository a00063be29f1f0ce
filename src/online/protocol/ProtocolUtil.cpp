#include "online/protocol/ProtocolUtil.h"

#include "platform/core/Settings.h"

namespace duvuzev {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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
    out.status = Protocol_Response_Root::Read(out.text, out.envelope).status;
    return out;
}

}  // namespace duvuzev
