/*
 * Each enable starts a timed wait that deactivates the object; a reset stops the pending wait and
 * begins a full one, and disabling cancels it.
 */
#include "ui/popups/PopUp_Status_Btn_LvUpTimeHide.h"

#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"

namespace duvuzev {

namespace {
engine::Sequence btnTimeHide(engine::GameObject& obj, double seconds) {
    co_await engine::seq::seconds(seconds);
    obj.setActive(false);
}
}  // namespace

void PopUp_Status_Btn_LvUpTimeHide::startRoutine() {
    // Records the length of the latest wait; it is not counted down here.
    currentHideTime = hideTime;
    engine().sequences().start(gameObject(), kRoutine, btnTimeHide(gameObject(), hideTime));
}

void PopUp_Status_Btn_LvUpTimeHide::onDisable() { engine().sequences().stop(gameObject(), kRoutine); }

void PopUp_Status_Btn_LvUpTimeHide::ResetHideTime() {
    engine().sequences().stop(gameObject(), kRoutine);
    startRoutine();
}

}  // namespace duvuzev
