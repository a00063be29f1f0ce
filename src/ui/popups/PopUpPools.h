#pragma once
// The cache of popup views, one per popup name. A view is made from the template
// "PopUpPools/<name>" at its first spawn and kept; while hidden it is an inactive child of
// this component's object.
//
// Lifetime: the views are scene objects owned by the engine; the cache observes them through
// weak handles, so a view destroyed elsewhere reads empty and is made anew at its next spawn.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}

namespace duvuzev {

class PopUpPools : public engine::Component {
public:
    std::map<std::string, engine::ObjectRef, std::less<>> spawnPopUpList;

    // The cached or a new view; nothing when the name is refused or has no template.
    // isView true activates the view (its enable handlers run here).
    engine::Transform* Spawn(const std::string& popupName, bool isView);
    // Deactivates the view and parks it under this object.
    void Despawn(engine::Transform* popUpTransform);
    // True when the cache holds this very view.
    bool IsSpawned(const engine::Transform* popUpTransform) const;
    // Destroys the cached view (if it still exists) and forgets it.
    void Dispose(const std::string& popupName);

    // A popup name may reach a resource path only when it is letters, digits and '_'.
    static bool validPopupName(std::string_view name);

    void onCreate() override { spawnPopUpList.clear(); }

private:
    void park(engine::GameObject& view);
};

// The live view behind a handle: nullptr when it is gone or about to go.
engine::GameObject* liveObject(const engine::ObjectRef& ref);

}  // namespace duvuzev
