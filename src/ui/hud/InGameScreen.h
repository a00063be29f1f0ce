#pragma once
// The in-match screen as interface trees, built into the match's scene and templates:
//
//   InGame_UI (the match's canvas, fitted by the match's CanvasScalerHelper_Landscape)
//     GameView_UI_Canvas (the match's: the name-and-bar elements move here)
//     UI_InGame (the safe area): Img_Kill, Text_KillCount, Img_Star, Text_StarCount
//       UI_InGame_Ranking: Btn_Ranking_Off, Btn_Ranking_On (Text_Title, Rank_0 ... Rank_4, Rank_Me)
//       Btn_Pause (GamePlay_Btn_Pause)
//       UI_StartMission (Text_Message)
//
//   PlayerUI (on the "Player" template; Player_UI, UIFollowTarget): Text_Name, HP_Friendly, HP_Enemy
//
//   the follower (UIFollowTarget) of each floating-number template, beside its Fx_HitText;
//   FX_UI_ActionButton_0 and _1 (UiParticle, UISparkTester) under the ItemRoulette.
//
// The match raises its build events where these belong (match/flow/MatchEvents.h) and the
// screen's module (HudModule.h) builds them there.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class Fx_HitText;
class GamePlay;
class ItemRoulette;
class Player;

inline constexpr int kRankingRows = 5;

// Builds the screen under the hub's in-match canvas and wires the hub's screen fields.
void buildInGameScreen(engine::Engine& engine, GamePlay& hub, engine::GameObject& inGameCanvas);
// The name-and-bar element of a character template, wired to its player.
engine::GameObject* buildPlayerUI(engine::Engine& engine, engine::GameObject& playerRoot, Player& player);
// The follower of a floating number, wired to its Fx_HitText.
void buildHitTextFollower(Fx_HitText& hitText);
// The roulette's two action-button effects, standing on its icon window.
void buildActionButtonEffects(engine::Engine& engine, ItemRoulette& roulette, engine::GameObject& rouletteRoot,
                              engine::GameObject& window);

}  // namespace duvuzev
