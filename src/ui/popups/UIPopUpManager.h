#pragma once
// Shows and hides the game's modal screens by name. A shown popup is a child of the safe-area
// container, above every popup shown before it; its view comes from the pool on the same
// object (PopUpPools) and every show registers with the back-key stack.
//
// Lifetime: lives on the app-wide core object for the whole process. Views, the safe area and
// the back-key manager are observed through weak handles: a destroyed one reads empty.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/popups/PopUpPools.h"

namespace duvuzev {

class BackKeyManager;

class UIPopUpManager : public engine::Component {
public:
    // Set with the core scene.
    std::string location;
    std::string layerName;
    engine::ObjectRef safeArea;
    engine::ObjectRef screenGuard;  // kept for the scene; nothing reads it
    // The shown popups in the order they were first shown, each with its view.
    std::vector<std::pair<std::string, engine::ObjectRef>> popUpBufferList;
    engine::Ref<PopUpPools> viewStock;
    // Wired by the core: the stack every show registers with.
    engine::Ref<BackKeyManager> backKeyManager;

    // The view shown under the name, nothing when no view can be made.
    engine::GameObject* Show(const std::string& popUpName, bool isView);
    template <class T>
    T* ShowAndGet(const std::string& popUpName, bool isView) {
        Show(popUpName, isView);
        return Get<T>(popUpName);
    }
    template <class T>
    T* Get(std::string_view key) const {
        engine::GameObject* view = shownView(key);
        return view ? view->getComponent<T>() : nullptr;
    }

    void Hide(const std::string& popUpName);
    // The top-most shown popup.
    void Hide();
    void HideOthers(const std::string& name);
    void HideOthers(const std::vector<std::string>& names);
    void HideAll();
    void Dispose(const std::string& name);
    bool CheckIsView(std::string_view name) const;
    bool CheckHideOthers(std::string_view name) const;
    void HideAllDisabledPopups();
    bool IsViewPopUps() const;

    // Popup names shown without a back-key entry.
    static bool excludedFromBackKey(std::string_view name);

    void onCreate() override;

private:
    engine::GameObject* shownView(std::string_view name) const;
    bool isShown(std::string_view name) const;
    void forget(std::string_view name);
    // Steps of a show after the view is recorded; false with `why` on a failure.
    bool present(const std::string& popUpName, engine::GameObject& view, std::string& why);
    // Despawns every shown popup that passes `hide` and whose view is pooled.
    template <class Pred>
    void returnToPool(Pred hide);
};

}  // namespace duvuzev
