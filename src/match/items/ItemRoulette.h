#pragma once
// The slot-style roulette on the action button: a spin runs five icons through the window
// (0.1 s apart, each a 0.2 s move from startPos to endPos), then brings the next icon to its
// rest; when that last move ends the user's character holds that item. With five icons the
// item granted is the random start index.
//
// Positions are the icons' anchored positions in the window (icons, startPos and endPos are
// children of one window object), so "the position of startPos" is one frame for all.
//
// Guards: one spin at a time (a box taken during a spin spins nothing); a spin asked for while
// the in-match screen is hidden does nothing; a spin cut by disabling (the screen hidden at the
// end of a match) grants nothing and leaves the roulette Ready for the next match. A charge
// kept into the next match shows its icon at rest when the screen is shown again.
//
// Lifetime: one component on the in-match screen (GamePlay.itemRoulette).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/fx/Tweens.h"

namespace duvuzev {

class UISparkTester;

class ItemRoulette : public engine::Component {
public:
    enum class ItemRouletteState { Ready = 0, Looping = 1 };
    static constexpr const char* kSequenceName = "Roulette";
    static constexpr int kSteps = 5;
    static constexpr float kMoveTime = 0.2f;
    static constexpr double kStepWait = 0.1;

    ItemRouletteState itemRouletteState = ItemRouletteState::Ready;
    std::vector<engine::ObjectRef> itemIcons;
    engine::ObjectRef startPos;
    engine::ObjectRef endPos;
    // The action buttons' effects are the in-match screen's: it builds them on RouletteBuilt
    // and plays and stops them on the match's events (MatchEvents.h).
    engine::Ref<UISparkTester> fx_UI_ActionButton_0;
    engine::Ref<UISparkTester> fx_UI_ActionButton_1;

    void RunRoulette();
    void Reset();

    void onEnable() override;
    void onDisable() override;

private:
    engine::Sequence Spin();
    void MoveIcon(engine::GameObject& icon, engine::Vec2 to, std::function<void()> onComplete = {});
    void Grant(int index);
    void KillMoves();
    // The icon of the item the user's character holds, if it holds one.
    engine::GameObject* HeldIcon() const;

    std::vector<engine::TweenId> moves_;
};

}  // namespace duvuzev
