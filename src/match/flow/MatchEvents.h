#pragma once
// What the match tells the screen that shows it. The match never calls its screen: it raises
// these events as it changes, and the in-match screen (ui/hud), hung on by the game's
// composition root, listens. A match with nobody listening plays the same, only unseen (the
// match's own tests run so).
//
// Two kinds:
//   - build events, raised while the match's scene and templates are built, at the place in
//     the build where the screen's pieces belong, so the listener's objects come in the same
//     order among the match's own;
//   - change events, raised where the match changes what the screen shows; each is named after
//     the change, and the listener runs the screen's operation of that name.
//
// Lifetime: one per engine (an engine service), so every engine, and every test, starts with
// no listener. Listeners run in place (an invoke allocates nothing), in the order they were
// added.

#include "platform/core/Event.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class Fx_HitText;
class GamePlay;
class ItemRoulette;
class Player;

class MatchEvents {
public:
    static MatchEvents& of(engine::Engine& engine);

    // ---- the build
    // The in-match canvas "InGame_UI" is made, with the game-view canvas under it; the screen
    // builds its trees under it and sets the hub's screen fields.
    engine::Event<engine::Engine&, GamePlay&, engine::GameObject&> InGameCanvasBuilt;
    // The fight's managers are made; the screen fits the in-match canvas to the device.
    engine::Event<engine::Engine&, GamePlay&, engine::GameObject&> InGameCanvasFitting;
    // A character template is built up to its name-and-bar element.
    engine::Event<engine::Engine&, engine::GameObject&, Player&> PlayerTemplateBuilt;
    // A floating-number template is built; the screen adds the follower that keeps it over a
    // hit character.
    engine::Event<engine::Engine&, Fx_HitText&> HitTextTemplateBuilt;
    // The roulette is built (its root and the window of its icons); the screen adds the two
    // action-button effects.
    engine::Event<engine::Engine&, ItemRoulette&, engine::GameObject&, engine::GameObject&> RouletteBuilt;

    // ---- the changes
    // A preparation begins: the counters and the ranking start afresh.
    engine::Event<> PreparationStarted;
    // The user's name-and-bar element takes its place behind the menu.
    engine::Event<Player&> PreparationBarPlaced;
    // The match starts: the start banner.
    engine::Event<> MatchStarted;
    // The match is reset (no pause popup may outlive it) and, when it was cleared, its result
    // is due.
    engine::Event<> MatchReset;
    engine::Event<> MatchCleared;
    // A character is set up: its name-and-bar element.
    engine::Event<Player&> PlayerInitialised;
    // A character's HP changed (set-up, hit, heal).
    engine::Event<Player&> EnergyChanged;
    // A character's bar is to stand this far above it (its size changed).
    engine::Event<Player&, float> HpBarOffsetChanged;
    // The user's kill and star counts.
    engine::Event<int> KillCountChanged;
    engine::Event<int> StarCountChanged;
    // A character's score (0 at its set-up).
    engine::Event<const Player&, int> ScoreChanged;
    // A floating number is shown over a target on the game-view canvas, and taken back.
    engine::Event<Fx_HitText&, engine::GameObject&, engine::GameObject*> HitTextShown;
    engine::Event<Fx_HitText&> HitTextEnded;
    // The touch controls size themselves: the screen fits the canvas and gives its ratio
    // (screen height over width, folded and clamped); nobody listening leaves the given one.
    engine::Event<float&> ScreenRatioAsked;
    // The roulette granted an item (effect 0) or the user used one (effect 1): played; the
    // roulette shown afresh: both stopped.
    engine::Event<ItemRoulette&, int> ActionEffectPlayed;
    engine::Event<ItemRoulette&> ActionEffectsStopped;
};

}  // namespace duvuzev
