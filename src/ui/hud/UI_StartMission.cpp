/*
 * Shows the banner and hides it again through a one-shot timer.
 */
#include "ui/hud/UI_StartMission.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace duvuzev {

void UI_StartMission::onCreate() { gameObject().setActive(false); }

void UI_StartMission::ShowMessage() {
    // Otherwise a show at 0 s and another at 2 s would still hide at 3 s, not 5 s.
    hideTimer_.dispose();
    gameObject().setActive(true);
    engine::ObjectRef self(&gameObject());
    hideTimer_ = engine().timers().after(showTime, [self] {
        if (engine::GameObject* o = self.get()) o->setActive(false);
    }, &gameObject());
}

}  // namespace duvuzev
