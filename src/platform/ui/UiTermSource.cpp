/*
 * Falls back to the term itself when there is no service, no lookup function or no result; an
 * empty translation counts as a result.
 */
#include "platform/ui/UiTermSource.h"

#include "platform/core/Engine.h"

namespace engine {

std::string UiTermSource::translate(std::string_view term) const {
    if (lookup_)
        if (auto t = lookup_(term)) return *t;
    return std::string(term);
}

std::string UiTermSource::translate(const Engine& engine, std::string_view term) {
    const auto* source = engine.findService<UiTermSource>();
    return source ? source->translate(term) : std::string(term);
}

}  // namespace engine
