#pragma once
// The end of a match: the last-one-standing test with its escape, the clear (at most once per
// preparation) and the reset of the scene to its menu state.
//
// The escape delay belongs to the match it was started for: GameClear disposes it, and it also
// compares the hub's preparation count before it acts, so a delay left over from a match that
// the pause popup cleared can never clear the next one.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class GameClearManager : public engine::Component {
public:
    static constexpr double kEscapeDelay = 3.0;

    engine::ObjectRef playersPos;
    engine::ObjectRef otherPlayersPos;
    engine::ObjectRef aiPlayersPos;
    bool isClear = false;

    void Init();
    void CheckAllKill();
    void GameClear();
    void GameReset();

    bool escapePending() const { return escapeTimer_.active(); }

private:
    engine::Subscription escapeTimer_;
};

}  // namespace duvuzev
