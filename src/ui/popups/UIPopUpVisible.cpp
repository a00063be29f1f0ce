/*
 * Runs both callbacks on the inactive side of the switch, so listeners normally meet a hidden
 * view.
 */
#include "ui/popups/UIPopUpVisible.h"

#include "platform/core/GameObject.h"

namespace duvuzev {

void UIPopUpVisible::Show() {
    ShowCallback.invoke();
    gameObject().setActive(true);
}

void UIPopUpVisible::Hide() {
    gameObject().setActive(false);
    HideCallback.invoke();
}

}  // namespace duvuzev
