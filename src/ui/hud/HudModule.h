#pragma once
// What the in-match screen adds to the game: it listens to the match's events
// (match/flow/MatchEvents.h). While the match builds its scene and templates, the screen builds
// its trees in their places (InGameScreen.h); as the match changes, the screen runs the operation
// of that change: the bars (Player_UI), the counters and the ranking (UI_InGame), the start
// banner, the floating numbers' followers, the canvas fitting the touch controls read, the
// action-button effects and, at the match's end, the result popup.
//
// The match never calls the screen, so it builds and plays without it; the composition root
// calls registerHudModule once per engine, after registerMatch (the listeners belong to that
// engine's match events).

namespace engine {
class Engine;
}

namespace duvuzev {

void registerHudModule(engine::Engine& engine);

}  // namespace duvuzev
