/*
 * Keeps a per-engine list of component pointers, filled and emptied through the two free functions
 * at the end, which reach the list by the record's own engine.
 */
#include "platform/render/SceneDrawables.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace engine {

SceneDrawables& SceneDrawables::of(Engine& engine) {
    if (SceneDrawables* d = engine.findService<SceneDrawables>()) return *d;
    return engine.addService<SceneDrawables>();
}

void SceneDrawables::add(Component& record, SceneDrawKind kind) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.record == &record; });
    // A record added twice keeps its first entry and kind.
    if (it == entries_.end()) entries_.push_back({&record, kind});
}

void SceneDrawables::remove(const Component& record) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.record == &record; });
    // A record that is not listed is ignored. Removing B from A, B, C, D leaves A, D, C.
    if (it == entries_.end()) return;
    *it = entries_.back();
    entries_.pop_back();
}

void listSceneDrawable(Component& record, SceneDrawKind kind) { SceneDrawables::of(record.engine()).add(record, kind); }

void unlistSceneDrawable(const Component& record) {
    // Looks the service up without making it, so a disable never creates one.
    if (SceneDrawables* d = record.engine().findService<SceneDrawables>()) d->remove(record);
}

}  // namespace engine
