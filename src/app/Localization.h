#pragma once
// The localisation service: the current text language by name and the translation of a key.
// Each language is one data resource, "Localization/<code>.json" ("Korean" = ko, "English" =
// en), of the form
//   { "language": "Korean", "terms": { "Text_None": "", "Text_PopUp_Status_Status_Lv": "Lv.{[0]}" } }
// A key the table does not hold translates to the key itself, so a missing text shows up on
// screen instead of an empty label. A table that cannot be read is reported on the fault
// channel and leaves an empty table (every key then shows as itself).
//
// Owned by the engine as a service (one per engine); reached through current().

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace duvuzev {

class Localization {
public:
    // The service of the engine, added on first use.
    static Localization& of(engine::Engine& engine);
    static Localization& current();

    // The data resource of a language name; nullopt for a language the game has no table for.
    static std::optional<std::string> resourcePath(std::string_view language);

    explicit Localization(engine::Engine& engine) : engine_(&engine) {}

    const std::string& currentLanguage() const { return language_; }
    // Loads the language's table; an unknown language keeps the current one (false).
    bool setCurrentLanguage(std::string_view language);

    std::string translate(std::string_view key) const;
    bool hasTerm(std::string_view key) const { return terms_.find(key) != terms_.end(); }
    size_t termCount() const { return terms_.size(); }

private:
    engine::Engine* engine_;
    std::string language_;
    std::map<std::string, std::string, std::less<>> terms_;
};

}  // namespace duvuzev
