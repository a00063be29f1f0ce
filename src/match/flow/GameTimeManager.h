#pragma once
// There is no match clock: these only write their log lines.

#include "platform/core/Component.h"

namespace duvuzev {

class GameTimeManager : public engine::Component {
public:
    void SetGameTime();
    void StartGameTime();
};

}  // namespace duvuzev
