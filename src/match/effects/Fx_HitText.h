#pragma once
// A floating damage number over a hit player, kept over it by its follower for `disposeTime`
// seconds and then returned to its pool (a plain timer that checks the number is still the
// spawn it was started for). Any motion on screen is the template's own. The follower is the
// in-match screen's: it adds it to the template and places it on the match's HitTextShown and
// HitTextEnded events (MatchEvents.h); a number without a screen stays where it is spawned.
//
// Lifetime: a component of a pooled number ("Fx_HitText_Normal", "Fx_HitText_Combo").

#include <cstdint>

#include "match/flow/MatchPools.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace duvuzev {

class UIFollowTarget;

class Fx_HitText : public engine::Component {
public:
    static constexpr const char* kPool = MatchPools::kEffect;

    engine::Ref<UIFollowTarget> uiFollowTarget;
    engine::Ref<engine::Text> text;
    float disposeTime = 1;

    void AnimPlay();
    void SetScore(int score);

    uint64_t life() const { return life_; }
    void onEnable() override { ++life_; }

private:
    uint64_t life_ = 0;
};

}  // namespace duvuzev
