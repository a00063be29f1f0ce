#pragma once
// Asks the game server, once per launch, for another app of the maker to promote. When the
// answer is Success and names an app, its record is kept (targetData, never cleared) and the
// popup "PopUp_Crosspromotion" opens; the main-menu widget (Crosspromotion) waits for it.
//
// Lifetime: a component on the core object (Core::crosspromotionManager). Main thread only.

#include <optional>
#include <string>

#include "online/crosspromotion/RES_Crosspromotion.h"
#include "online/protocol/NetworkDefine.h"
#include "platform/core/Component.h"

namespace duvuzev {

class CrosspromotionManager : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_Crosspromotion";

    std::optional<RES_Crosspromotion> targetData;

    void CallCrosspromotion();
    void ShowCrosspromotion_PopUp();
    void ShowCrosspromotion_Button() {}

    // The answer handler: Success with isFind keeps the record and shows the popup; anything
    // else changes nothing. An unreadable text throws (the queue's dispatcher logs it).
    void OnCrosspromotionResponse(NetworkDefine::ResponseCode code, const std::string& text);

    // The current core's manager, or nullptr.
    static CrosspromotionManager* Current();
};

}  // namespace duvuzev
