#pragma once
// On a text element: each time the element is shown it takes the font of the device language.

#include "platform/core/Component.h"

namespace duvuzev {

class SetLocalizationFont : public engine::Component {
public:
    void onEnable() override;
};

}  // namespace duvuzev
