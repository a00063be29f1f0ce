#pragma once
// The match state record beside the hub: Ready outside a match, Play from the start until the
// reset; and the user's gold and star points of the last match cleared (the result reads them).

#include "platform/core/Component.h"

namespace duvuzev {

class GamePlayState : public engine::Component {
public:
    enum class InGamePlayType : int { Ready = 0, Play = 1 };

    InGamePlayType inGamePlayType = InGamePlayType::Ready;
    int starPointCount = 0;
    double goldCount = 0;
};

}  // namespace duvuzev
