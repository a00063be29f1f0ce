/*
 * Runs a hint's timed hide as a named sequence on the hint's own object: enabling starts the wait,
 * and its end deactivates the object, which leads back into onDisable.
 */
#include "ui/popups/PopUp_Character_Lack_TimeHide.h"

#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"

namespace duvuzev {

namespace {
engine::Sequence hideAfter(engine::GameObject& obj, double seconds) {
    co_await engine::seq::seconds(seconds);
    obj.setActive(false);
}
}  // namespace

void PopUp_Character_Lack_TimeHide::BtnTimeHide() {
    currentHideTime = hideTime;
    engine().sequences().start(gameObject(), kRoutine, hideAfter(gameObject(), hideTime));
}

void PopUp_Character_Lack_TimeHide::onDisable() {
    engine().sequences().stop(gameObject(), kRoutine);
    // Clears the hint's own flag when a parent was switched off, so it does not reappear with the
    // parent.
    gameObject().setActive(false);
}

void PopUp_Character_Lack_TimeHide::ResetHideTime() {
    // The old wait must go first: a press 0.6 s into a 1 s wait hides the hint at 1.6 s, not at 1
    // s.
    engine().sequences().stop(gameObject(), kRoutine);
    BtnTimeHide();
}

void PopUp_Character_Lack_TimeHide::Show() {
    if (gameObject().activeInHierarchy()) ResetHideTime();
    else gameObject().setActive(true);
}

}  // namespace duvuzev
