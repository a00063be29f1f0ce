#pragma once
// A hint inside the character list ("not enough gold / diamonds") that hides itself
// `hideTime` seconds of game time after each time it is shown. Its lack-of-currency button
// shows it with Show(); a press while it is up starts the full wait anew. The wait is a
// sequence on the hint's own object, so it ends with the object.

#include "platform/core/Component.h"

namespace duvuzev {

class PopUp_Character_Lack_TimeHide : public engine::Component {
public:
    static constexpr const char* kRoutine = "BtnTimeHide";

    float hideTime = 1.f;
    float currentHideTime = 0.f;

    void BtnTimeHide();
    void ResetHideTime();
    // Activates the hint (its enable starts the wait), or restarts the wait when it is up.
    void Show();

    void onEnable() override { BtnTimeHide(); }
    void onDisable() override;
};

}  // namespace duvuzev
