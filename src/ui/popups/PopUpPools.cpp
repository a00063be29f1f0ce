/*
 * Keeps a single view per popup name and hands it out again instead of building a new one. Spawn
 * looks in the map first and instantiates a template on a miss; Despawn hides the view but leaves
 * its entry, so the next Spawn of that name returns the same object. Dispose is the way to drop an
 * entry for good. Each lookup goes through liveObject, because the map may still hold handles to
 * views the engine has destroyed.
 */
#include "ui/popups/PopUpPools.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace duvuzev {

engine::GameObject* liveObject(const engine::ObjectRef& ref) {
    engine::GameObject* obj = ref.get();
    return obj && !obj->destroyPending() ? obj : nullptr;
}

// Tests plain ASCII ranges, so "Shop_2" passes while "Shop/2" fails at the slash and cannot point
// the template path at another folder.
bool PopUpPools::validPopupName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

void PopUpPools::park(engine::GameObject& view) {
    view.setParent(&gameObject(), false);
    // Local values are relative to the parent, so they are reset after the move; otherwise an
    // offset left by an animation would survive into the next show.
    view.transform().setLocalPosition({0, 0, 0});
    view.transform().setLocalEulerAngles({0, 0, 0});
    view.transform().setLocalScale({1, 1, 1});
}

engine::Transform* PopUpPools::Spawn(const std::string& popupName, bool isView) {
    engine::log().developer("PopUpPools popupName : " + popupName);
    engine::GameObject* view = nullptr;
    if (auto it = spawnPopUpList.find(popupName); it != spawnPopUpList.end()) {
        view = liveObject(it->second);
        // A view destroyed behind the pool's back is made anew right away.
        if (!view) spawnPopUpList.erase(it);
    }
    if (!view) {
        // Only a cache miss needs this check, since Spawn stores a name only after it has passed.
        if (!validPopupName(popupName)) {
            engine::log().developerError(fmt::format("PopUpPools / Spawn / refused popup name '{}'", popupName));
            return nullptr;
        }
        std::string path = fmt::format("PopUpPools/{0}", popupName);
        if (!engine().resources().hasTemplate(path)) return nullptr;
        view = engine().instantiate(path, &gameObject(), false);
        if (!view) return nullptr;
        view->transform().setLocalPosition({0, 0, 0});
        view->transform().setLocalEulerAngles({0, 0, 0});
        view->transform().setLocalScale({1, 1, 1});
        spawnPopUpList[popupName] = view;
        engine::log().developer("PopUpPools Spawn Success : " + popupName);
    }
    // With isView false the active state is left as it is: a view already showing is not hidden.
    if (isView) view->setActive(true);
    return &view->transform();
}

void PopUpPools::Despawn(engine::Transform* popUpTransform) {
    if (!popUpTransform) return;
    engine::GameObject& view = popUpTransform->gameObject();
    view.setActive(false);
    park(view);
}

bool PopUpPools::IsSpawned(const engine::Transform* popUpTransform) const {
    if (!popUpTransform) return false;
    const engine::GameObject* view = &popUpTransform->gameObject();
    // A dead handle gives nullptr, which never equals the non-null address sought.
    for (const auto& [name, ref] : spawnPopUpList)
        if (liveObject(ref) == view) return true;
    return false;
}

void PopUpPools::Dispose(const std::string& popupName) {
    auto it = spawnPopUpList.find(popupName);
    if (it == spawnPopUpList.end()) return;
    if (engine::GameObject* view = liveObject(it->second)) engine().destroy(view);
    spawnPopUpList.erase(it);
}

}  // namespace duvuzev
