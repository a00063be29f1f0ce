#pragma once
// Binds the Text on the same object to a term: the text shows the term's translation, written
// when the term is set and again each time the element is enabled (a language change reaches
// a screen at its next show, or at once through refresh()).

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {

class LocalizedText : public Component {
public:
    const std::string& term() const { return term_; }
    void setTerm(std::string_view term);
    void refresh();

    void onEnable() override { refresh(); }

private:
    std::string term_;
};

}  // namespace engine
