#pragma once
// Checks that what a screen shows through localisation terms has its texts: a term without a
// text shows its key on screen, which no build error catches.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LocalizedText.h"

namespace duvuzev::testing {

// The terms bound under `obj` (itself and every descendant, active or not).
inline void collectTerms(const engine::GameObject& obj, std::set<std::string>& terms) {
    if (auto* t = obj.getComponent<engine::LocalizedText>(); t && !t->term().empty()) terms.insert(t->term());
    for (const engine::GameObject* c : obj.children()) collectTerms(*c, terms);
}

// Every term has its text in each language the game ships.
inline void expectTextsInEveryLanguage(Localization& loc, const std::set<std::string>& terms) {
    for (const char* language : {"Korean", "English"}) {
        ASSERT_TRUE(loc.setCurrentLanguage(language));
        for (const auto& t : terms) EXPECT_TRUE(loc.hasTerm(t)) << language << " " << t;
    }
}

}  // namespace duvuzev::testing
