#pragma once
// Where localised texts get their translations: an engine service that the game's localisation
// installs (engine.addService<UiTermSource>()). Without the service, or for an unknown term,
// a text shows the term itself, so a missing translation is visible instead of blank.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class UiTermSource {
public:
    using Lookup = std::function<std::optional<std::string>(std::string_view term)>;

    void setLookup(Lookup fn) { lookup_ = std::move(fn); }
    std::string translate(std::string_view term) const;

    // Through the engine's service; the term itself when there is none.
    static std::string translate(const Engine& engine, std::string_view term);

private:
    Lookup lookup_;
};

}  // namespace engine
