/*
 * Loads one language's terms into a map and answers lookups from it, both directly and through the
 * lookup installed in the engine's term source. That lookup reads the live map, so a term asked
 * for after setCurrentLanguage gets the new language's text.
 */
#include "app/Localization.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/UiTermSource.h"

namespace duvuzev {

Localization& Localization::of(engine::Engine& engine) {
    if (auto* l = engine.findService<Localization>()) return *l;
    Localization& loc = engine.addService<Localization>(engine);
    // Text elements bound to a term read their translations from here. Services end in the
    // reverse order of their adding, so the term source (added later) goes first.
    auto* terms = engine.findService<engine::UiTermSource>();
    if (!terms) terms = &engine.addService<engine::UiTermSource>();
    terms->setLookup([&loc](std::string_view term) -> std::optional<std::string> {
        // translate() would hand back the key for a missing term; this check lets the term source
        // see nullopt instead.
        if (!loc.hasTerm(term)) return std::nullopt;
        return loc.translate(term);
    });
    return loc;
}

Localization& Localization::current() { return of(engine::Engine::current()); }

std::optional<std::string> Localization::resourcePath(std::string_view language) {
    if (language == "Korean") return std::string("Localization/ko.json");
    if (language == "English") return std::string("Localization/en.json");
    return std::nullopt;
}

bool Localization::setCurrentLanguage(std::string_view language) {
    auto path = resourcePath(language);
    if (!path) {
        engine_->log().fault("Localization", fmt::format("no table for the language '{}'", language));
        return false;
    }
    // The switch is final from here: the old terms go before the load, so a missing or broken
    // table still returns true, with no terms.
    language_ = std::string(language);
    terms_.clear();
    auto text = engine_->resources().loadText(*path);
    if (!text) {
        engine_->log().fault("Localization", fmt::format("missing table '{}'", *path));
        return true;
    }
    try {
        auto doc = nlohmann::json::parse(*text);
        // at() throws when "terms" is absent, which ends in the catch below. Entries that are not
        // strings are skipped, so their keys translate to themselves.
        for (const auto& [key, value] : doc.at("terms").items())
            if (value.is_string()) terms_[key] = value.get<std::string>();
    } catch (const std::exception& e) {
        terms_.clear();
        engine_->log().fault("Localization", fmt::format("broken table '{}': {}", *path, e.what()));
    }
    return true;
}

std::string Localization::translate(std::string_view key) const {
    // A term stored with an empty text is found and gives "", not its key.
    auto it = terms_.find(key);
    return it == terms_.end() ? std::string(key) : it->second;
}

}  // namespace duvuzev
