/*
 * Moves the nickname between the input field and the device identity, passing it through Clean in
 * both directions. Enabling loads the stored name into the field and listens for the end of an
 * edit; finishing an edit cleans the text, shows the result and stores it. Without a core the
 * field still works, but nothing is loaded or stored.
 */
#include "ui/mainmenu/NickNameInput.h"

#include <cstdint>

#include "app/Core.h"
#include "app/InstantDeviceID.h"

namespace duvuzev {

namespace {

InstantDeviceID* identity() {
    Core* core = Core::Instance();
    return core ? core->instantDeviceID.get() : nullptr;
}

// Length of the valid UTF-8 sequence at s[i], 0 when the bytes there are not one.
size_t utf8Length(std::string_view s, size_t i, uint32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // The lead byte gives the length and the top bits of the code point. C0 and C1 could only
    // begin overlong forms and 80 to BF are continuation bytes, so neither can lead. Example: E2
    // 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC after the third.
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    else return 0;
    // A sequence cut off by the end of the text is rejected before its missing bytes are read.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not valid UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

}  // namespace

std::string NickNameInput::Clean(std::string_view data) {
    std::string out;
    int kept = 0;
    for (size_t i = 0; i < data.size() && kept < kCharacterLimit;) {
        uint32_t cp = 0;
        size_t n = utf8Length(data, i, cp);
        if (n == 0) {
            // Skip a single byte only, so that a valid character right after a broken one is still
            // found.
            ++i;
            continue;
        }
        const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
        if (!control) {
            out.append(data.substr(i, n));
            // The limit counts kept code points, not bytes: twelve three-byte characters fill it
            // with 36 bytes, and dropped ones use up nothing.
            ++kept;
        }
        i += n;
    }
    return out;
}

void NickNameInput::onEnable() {
    engine::InputField* field = nickNameInputField.get();
    if (!field) return;
    field->setCharacterLimit(kCharacterLimit);
    // Cleared before adding, so repeated enables never stack listeners and store one edit several
    // times.
    field->onEndEdit.removeAllListeners();
    engine::Ref<NickNameInput> self(this);
    field->onEndEdit.addListener([self](std::string data) {
        if (NickNameInput* s = self.get()) s->OnEndEdit(std::move(data));
    });
    if (InstantDeviceID* id = identity()) field->setText(Clean(id->GetNickName()));
}

void NickNameInput::onDisable() {
    if (engine::InputField* field = nickNameInputField.get()) field->onEndEdit.removeAllListeners();
}

void NickNameInput::OnEndEdit(std::string data) {
    std::string nick = Clean(data);
    if (engine::InputField* field = nickNameInputField.get()) field->setText(nick);
    if (InstantDeviceID* id = identity()) id->SetNickName(nick);
}

}  // namespace duvuzev
