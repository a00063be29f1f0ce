#pragma once
// A one-line text input. Line breaks never enter the text (each is dropped); a character limit
// above 0 keeps at most that many characters, counted as Unicode code points so that a cut
// never splits a multi-byte character. A submit sets the text and invokes onEndEdit with it.

#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
public:
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Code setting the text: no event (a screen's own refresh).
    void setText(std::string_view text);
    int characterLimit() const { return characterLimit_; }
    // 0 = no limit; negative counts as 0. The current text is cut to the new limit.
    void setCharacterLimit(int limit);

    // The player typed `text` and finished: false (nothing changes) when the field cannot act.
    bool submit(std::string_view text);

    // The text as the field would keep it: line breaks dropped, cut to the limit.
    std::string sanitize(std::string_view text) const;

private:
    std::string text_;
    int characterLimit_ = 0;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::InputField; }
};

}  // namespace engine
