#pragma once
// The floating damage numbers over a hit player: a pooled number parented to the game-view
// canvas, kept over the target by its follower, showing the damage as a whole number.
// Lifetime: a component of the match scene; the numbers belong to the effect pool.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class GameScoreManager : public engine::Component {
public:
    static constexpr const char* kNormal = "Fx_HitText_Normal";
    static constexpr const char* kCombo = "Fx_HitText_Combo";

    engine::ObjectRef gameView_UI_Canvas_0;

    void ShowFX_HitText_Normal(engine::GameObject& target, int score);
    void ShowFX_HitText_Combo(engine::GameObject& target, int score);

private:
    void Show(const char* templateName, engine::GameObject& target, int score);
};

}  // namespace duvuzev
