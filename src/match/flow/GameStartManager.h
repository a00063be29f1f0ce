#pragma once
// The start of a prepared match (the main menu's play button calls GameStart).
// A start is taken only when the match is prepared and not yet started: the hub's
// InitAsyncComplete, the state Ready and the clear manager not cleared; anything else (a
// press during a preparation, a second press) only writes the log line, so a second zone
// sequence can never begin.

#include "platform/core/Component.h"

namespace duvuzev {

class GameStartManager : public engine::Component {
public:
    // True when the match was started by this call.
    bool GameStart();
    static bool CanStart();
};

}  // namespace duvuzev
