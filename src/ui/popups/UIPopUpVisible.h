#pragma once
// Sits at the root of every popup view. ShowCallback and HideCallback are bound in the popup's
// template (either may be empty); Show and Hide may themselves be bound to buttons.

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace duvuzev {

class UIPopUpVisible : public engine::Component {
public:
    engine::UiEvent<> ShowCallback;
    engine::UiEvent<> HideCallback;

    // ShowCallback first, then the view is activated.
    void Show();
    // The view is deactivated first, then HideCallback.
    void Hide();
};

}  // namespace duvuzev
