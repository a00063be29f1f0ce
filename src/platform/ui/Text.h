#pragma once
// A text element. The string is shown as it is: no markup is parsed, so "<b>" is four
// characters. Not a hit target unless asked, so labels never block their own buttons.

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& fontId() const { return fontId_; }
    void setFontId(std::string id) { fontId_ = std::move(id); }

private:
    std::string text_;
    std::string fontId_;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::Text; }
};

}  // namespace engine
