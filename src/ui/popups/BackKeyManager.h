#pragma once
// The device back key (Escape). Every registered popup show pushes an entry; a press pops
// entries until it finds one whose view is still there and active, and applies the close rule
// to it. Entries of popups hidden since their show are discarded, at most kPassesPerPress per
// press.
//
// Lifetime: lives on the app-wide core object. Its key poll is a per-frame timer that lasts
// while the manager exists; entries observe their views through weak handles.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Timers.h"
#include "ui/popups/Data_BackKeyManager.h"

namespace duvuzev {

class UIPopUpManager;

class BackKeyManager : public engine::Component {
public:
    static constexpr int kPassesPerPress = 100;

    std::vector<Data_BackKeyManager> popupList;  // a stack; the top is the last element
    // Wired by the core: the manager that the close rule hides and shows through.
    engine::Ref<UIPopUpManager> popUpManager;

    void AddList(const std::string& _location, const std::string& _popupName, engine::GameObject* _go);
    void BackKeyProcess();
    // Applies the close rule; true when the popup may be closed.
    bool IsClose(std::string_view popupName);

    void onStart() override;
    void onDestroy() override { poll_.dispose(); }

private:
    void guardedProcess();

    engine::Subscription poll_;
};

}  // namespace duvuzev
