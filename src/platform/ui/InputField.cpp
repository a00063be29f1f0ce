/*
 * Every route that changes the text passes it through sanitize first, so the stored text holds no
 * line break and respects the limit; submit is the only one that raises events.
 */
#include "platform/ui/InputField.h"

namespace engine {

namespace {
bool isContinuationByte(unsigned char c) { return (c & 0xC0u) == 0x80u; }
}  // namespace

std::string InputField::sanitize(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        // A character is a byte plus the continuation bytes after it, so a limit of 2 keeps three
        // bytes of "aéb".
        size_t len = 1;
        while (i + len < text.size() && isContinuationByte(static_cast<unsigned char>(text[i + len]))) ++len;
        char c = text[i];
        if (c != '\n' && c != '\r') {
            if (characterLimit_ > 0 && count >= characterLimit_) break;
            out.append(text.substr(i, len));
            ++count;
        }
        i += len;
    }
    return out;
}

void InputField::setText(std::string_view text) { text_ = sanitize(text); }

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    text_ = sanitize(text_);
}

bool InputField::submit(std::string_view text) {
    if (!canAct()) return false;
    std::string next = sanitize(text);
    // The comparison uses the cleaned text, so typing only an extra line break ends the edit
    // without reporting a change.
    if (next != text_) {
        text_ = next;
        onValueChanged.invoke(text_);
    }
    onEndEdit.invoke(text_);
    return true;
}

}  // namespace engine
