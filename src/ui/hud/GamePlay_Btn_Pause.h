#pragma once
// The in-match pause button: shows "PopUp_Pause" (without a click sound).

#include "platform/core/Component.h"

namespace duvuzev {

class GamePlay_Btn_Pause : public engine::Component {
public:
    void Click_Button();
};

}  // namespace duvuzev
