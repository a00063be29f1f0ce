/*
 * Translates the stored term into the Text beside it; with an empty term or no Text, refresh
 * leaves everything as it is.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTermSource.h"

namespace engine {

void LocalizedText::setTerm(std::string_view term) {
    term_ = std::string(term);
    refresh();
}

void LocalizedText::refresh() {
    if (term_.empty()) return;
    if (auto* text = gameObject().getComponent<Text>()) text->setText(UiTermSource::translate(engine(), term_));
}

}  // namespace engine
