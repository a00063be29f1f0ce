/*
 * Shows and hides popups by name. popUpBufferList pairs each shown name with its view, the pool on
 * the same object supplies and takes back the views, and the safe area's child order decides which
 * one is on top. Show finds or spawns a view, records it and lets present place it; the two Hide
 * methods give it back, drop its entry and invoke its HideCallback. The HideOthers and HideAll
 * calls go through returnToPool, which invokes no callback itself.
 */
#include "ui/popups/UIPopUpManager.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/ui/RectTransform.h"
#include "ui/popups/BackKeyManager.h"
#include "platform/core/Log.h"
#include "ui/popups/UIPopUpVisible.h"

namespace duvuzev {

namespace {
// With zero offsets the rect lies exactly on its anchors again, whatever moved it before.
void resetRect(engine::GameObject& view) {
    if (auto* rt = view.getComponent<engine::RectTransform>()) {
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
}
}  // namespace

void UIPopUpManager::onCreate() {
    popUpBufferList.clear();
    // The pool has to sit on this same object; without it Show can only report "no popup pool".
    viewStock = gameObject().getComponent<PopUpPools>();
}

// Popups with these names are shown without an entry in the back-key list.
bool UIPopUpManager::excludedFromBackKey(std::string_view name) {
    return name == "UI_StatusImproved" || name == "UI_Level_Open_Info" || name == "UI_Preset_Level_Open_Info" ||
           name == "UI_Shop_Lock";
}

// Null has two meanings, no entry or an entry whose view is gone; isShown tells them apart.
engine::GameObject* UIPopUpManager::shownView(std::string_view name) const {
    for (const auto& [n, ref] : popUpBufferList)
        if (n == name) return liveObject(ref);
    return nullptr;
}

bool UIPopUpManager::isShown(std::string_view name) const {
    return std::any_of(popUpBufferList.begin(), popUpBufferList.end(), [&](const auto& e) { return e.first == name; });
}

void UIPopUpManager::forget(std::string_view name) {
    std::erase_if(popUpBufferList, [&](const auto& e) { return e.first == name; });
}

// Showing a name that is already up spawns nothing: the recorded view is presented again and so
// comes to the front. isView matters only when a view is spawned.
engine::GameObject* UIPopUpManager::Show(const std::string& popUpName, bool isView) {
    engine::log().developer("UIPopUpManager / Show () " + popUpName);
    std::string why;
    try {
        engine::GameObject* view = shownView(popUpName);
        // A recorded view that was destroyed is replaced at once.
        if (!view && isShown(popUpName)) forget(popUpName);
        if (!view) {
            PopUpPools* pool = viewStock.get();
            engine::Transform* t = pool ? pool->Spawn(popUpName, isView) : nullptr;
            if (t) {
                view = &t->gameObject();
                // Recorded before present runs, because present adds the back-key entry only for a
                // name found in the list.
                popUpBufferList.emplace_back(popUpName, view);
            } else {
                why = pool ? "no view could be made" : "no popup pool";
            }
        }
        if (view) present(popUpName, *view, why);
    } catch (...) {
        // Exceptions end here, so a failing popup becomes a log line instead of reaching the
        // caller.
        why = engine::describeCurrentException();
    }
    if (!why.empty()) engine::log().developerError(fmt::format("UIPopUpManager / Show / {} / {}", popUpName, why));
    // Looked up afresh, so the result is null if the popup was hidden again while it was being
    // presented.
    return shownView(popUpName);
}

bool UIPopUpManager::present(const std::string& popUpName, engine::GameObject& view, std::string& why) {
    int layer = engine::layerFromName(layerName);
    // An unknown layer is only reported; the popup still appears, on the layer it had.
    if (layer >= 0) view.setLayerRecursively(layer);
    else why = fmt::format("unknown layer '{}'", layerName);

    engine::GameObject* area = liveObject(safeArea);
    if (!area) {
        why = "no safe area";
        return false;
    }
    view.setParent(area, false);
    view.transform().setLocalPosition({0, 0, 0});
    view.transform().setLocalScale({1, 1, 1});
    resetRect(view);
    // Last among the children means top-most, which is what Hide() without a name goes by.
    view.setSiblingIndex(area->childCount() - 1);

    auto* visible = view.getComponent<UIPopUpVisible>();
    if (!visible) {
        why = "the view has no UIPopUpVisible";
        return false;
    }
    // Invoked before activation, so a view coming up from an inactive state is still inactive
    // while its show handlers run.
    visible->ShowCallback.invoke();
    view.setActive(true);

    // isShown is asked again because the callback or the activation may have hidden the popup;
    // such a popup must not get a back-key entry.
    if (!excludedFromBackKey(popUpName) && isShown(popUpName))
        if (BackKeyManager* keys = backKeyManager.get()) keys->AddList(location, popUpName, &view);
    return true;
}

void UIPopUpManager::Hide(const std::string& popUpName) {
    if (popUpBufferList.empty() || !isShown(popUpName)) return;
    engine::GameObject* view = shownView(popUpName);
    if (!view) {
        forget(popUpName);
        return;
    }
    auto* visible = view->getComponent<UIPopUpVisible>();
    if (PopUpPools* pool = viewStock.get(); pool && pool->IsSpawned(&view->transform())) pool->Despawn(&view->transform());
    // The entry goes before HideCallback runs, so a handler that asks for this popup finds it
    // hidden and may show it again.
    forget(popUpName);
    view->setActive(false);
    if (visible) visible->HideCallback.invoke();
}

// Hides the top-most popup. If the last child of the safe area has no entry in the list, nothing
// is hidden.
void UIPopUpManager::Hide() {
    engine::GameObject* area = liveObject(safeArea);
    if (!area) return;
    // Inactive children go to the front, in their order, so the last child is the top-most
    // shown one.
    std::vector<engine::GameObject*> inactive;
    // Collected first, since moving siblings would change the child list during the loop.
    for (engine::GameObject* c : area->children())
        if (!c->activeSelf()) inactive.push_back(c);
    // Walked backwards to keep the order: for inactive A and B, B goes first and then A in front
    // of it, giving A, B.
    for (auto it = inactive.rbegin(); it != inactive.rend(); ++it) (*it)->setAsFirstSibling();
    if (popUpBufferList.empty() || area->childCount() == 0) return;
    engine::GameObject* top = area->child(area->childCount() - 1);
    for (const auto& [name, ref] : popUpBufferList) {
        if (liveObject(ref) != top) continue;
        std::string shownName = name;  // the entry goes below
        auto* visible = top->getComponent<UIPopUpVisible>();
        if (PopUpPools* pool = viewStock.get(); pool && pool->IsSpawned(&top->transform())) pool->Despawn(&top->transform());
        resetRect(*top);
        // Out of the top place, so the next Hide() reaches the popup beneath.
        top->setAsFirstSibling();
        forget(shownName);
        top->setActive(false);
        if (visible) visible->HideCallback.invoke();
        // Leaving at once is required: forget has changed the list this loop walks over.
        return;
    }
}

// Returns the views of all names that `hide` picks. The names are copied beforehand because forget
// edits the list.
template <class Pred>
void UIPopUpManager::returnToPool(Pred hide) {
    PopUpPools* pool = viewStock.get();
    std::vector<std::string> names;
    for (const auto& [name, ref] : popUpBufferList)
        if (hide(name)) names.push_back(name);
    for (const std::string& name : names) {
        engine::GameObject* view = shownView(name);
        if (!view) {
            forget(name);  // its view is gone: nothing to return
            continue;
        }
        // A view that the pool does not count as spawned keeps its entry; without a pool only
        // entries of vanished views are dropped.
        if (!pool || !pool->IsSpawned(&view->transform())) continue;
        pool->Despawn(&view->transform());
        forget(name);
    }
}

void UIPopUpManager::HideOthers(const std::string& name) {
    returnToPool([&](const std::string& n) { return n != name; });
}

void UIPopUpManager::HideOthers(const std::vector<std::string>& names) {
    returnToPool([&](const std::string& n) { return std::find(names.begin(), names.end(), n) == names.end(); });
}

void UIPopUpManager::HideAll() {
    returnToPool([](const std::string&) { return true; });
}

// The entry goes first, so the list does not point at a view the pool is about to dispose of; it
// goes even when there is no pool.
void UIPopUpManager::Dispose(const std::string& name) {
    forget(name);
    if (PopUpPools* pool = viewStock.get()) pool->Dispose(name);
}

bool UIPopUpManager::CheckIsView(std::string_view name) const {
    engine::GameObject* view = shownView(name);
    const PopUpPools* pool = viewStock.get();
    return view && pool && pool->IsSpawned(&view->transform());
}

// True when no popup but `name` is out of the pool; entries with a vanished view do not count, and
// without a pool the answer is true.
bool UIPopUpManager::CheckHideOthers(std::string_view name) const {
    const PopUpPools* pool = viewStock.get();
    if (!pool) return true;
    for (const auto& [n, ref] : popUpBufferList) {
        if (n == name) continue;
        if (engine::GameObject* view = liveObject(ref); view && pool->IsSpawned(&view->transform())) return false;
    }
    return true;
}

void UIPopUpManager::HideAllDisabledPopups() {
    std::vector<std::string> names;
    for (const auto& [name, ref] : popUpBufferList) {
        engine::GameObject* view = liveObject(ref);
        if (!view || !view->activeSelf()) names.push_back(name);
    }
    // Done after the loop because Hide edits the list. For a vanished view Hide just drops the
    // entry; an inactive one also gets its HideCallback.
    for (const std::string& name : names) Hide(name);
}

// Looks at the children of the safe area and not at the list, so an active child without an entry
// counts too, while one about to be destroyed does not.
bool UIPopUpManager::IsViewPopUps() const {
    engine::GameObject* area = liveObject(safeArea);
    if (!area) return false;
    return std::any_of(area->children().begin(), area->children().end(),
                       [](const engine::GameObject* c) { return c->activeSelf() && !c->destroyPending(); });
}

}  // namespace duvuzev
