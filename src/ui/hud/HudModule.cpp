/*
 * Connects the match to its screen by adding listeners to the engine's MatchEvents, in four
 * groups: building, match flow, characters and effects. The build listeners create the components
 * and leave pointers to them in the match's own objects; the later listeners find them again
 * through those pointers. No listener captures anything: each looks its target up when the event
 * comes and does nothing if it is missing.
 */
#include "ui/hud/HudModule.h"

#include "app/Core.h"
#include "match/effects/Fx_HitText.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "match/items/ItemRoulette.h"
#include "match/player/Player.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/hud/InGameScreen.h"
#include "ui/hud/Player_UI.h"
#include "ui/hud/UI_InGame.h"
#include "ui/hud/UI_InGame_Ranking.h"
#include "ui/hud/UI_StartMission.h"
#include "ui/layout/CanvasScalerHelper_Landscape.h"
#include "ui/layout/UIFollowTarget.h"
#include "ui/layout/UISparkTester.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

namespace {

// The counters and the ranking (nullptr when the scene has no in-match screen).
UI_InGame* counters() {
    return GamePlay::Find(&GamePlay::uiInGame);
}

// nullptr when the player has no Player_UI or that has no follower, so callers must check.
UIFollowTarget* barFollower(const Player& player) {
    Player_UI* ui = Player_UI::Of(player);
    return ui ? ui->uiFollowTarget.get() : nullptr;
}

UIPopUpManager* popups() {
    Core* core = Core::Instance();
    return core ? core->uiPopUpManager.get() : nullptr;
}

// These have to be added before the match builds its scene and templates, since the trees are made
// only in answer to these events.
void listenToTheBuild(MatchEvents& events) {
    events.InGameCanvasBuilt.add(
        [](engine::Engine& e, GamePlay& hub, engine::GameObject& canvas) { buildInGameScreen(e, hub, canvas); });
    events.InGameCanvasFitting.add([](engine::Engine&, GamePlay& hub, engine::GameObject& canvas) {
        // Kept in the hub because the ScreenRatioAsked listener reads it from there.
        hub.canvasScalerHelper_Landscape = &canvas.addComponent<CanvasScalerHelper_Landscape>();
    });
    events.PlayerTemplateBuilt.add(
        [](engine::Engine& e, engine::GameObject& root, Player& player) { buildPlayerUI(e, root, player); });
    events.HitTextTemplateBuilt.add([](engine::Engine&, Fx_HitText& fx) { buildHitTextFollower(fx); });
    events.RouletteBuilt.add(
        [](engine::Engine& e, ItemRoulette& roulette, engine::GameObject& root, engine::GameObject& window) {
            buildActionButtonEffects(e, roulette, root, window);
        });
}

void listenToTheMatch(MatchEvents& events) {
    events.PreparationStarted.add([] {
        if (UI_InGame* hud = counters()) hud->Init();
    });
    events.PreparationBarPlaced.add([](Player& user) {
        // Writes the same yOffset as the HpBarOffsetChanged listener, so whichever event comes
        // last decides the bar's height.
        if (UIFollowTarget* f = barFollower(user)) f->yOffset = Player_UI::kPreparationYOffset;
    });
    events.MatchStarted.add([] {
        if (UI_StartMission* banner = GamePlay::Find(&GamePlay::uiStartMission)) banner->ShowMessage();
    });
    // Closes the pause popup, so it does not stay over the match that starts again.
    events.MatchReset.add([] {
        if (UIPopUpManager* p = popups()) p->Hide("PopUp_Pause");
    });
    events.MatchCleared.add([] {
        if (UIPopUpManager* p = popups()) p->Show("PopUp_Result", true);
    });
}

void listenToTheCharacters(MatchEvents& events) {
    events.PlayerInitialised.add([](Player& p) {
        if (Player_UI* ui = Player_UI::Of(p)) ui->Init();
    });
    events.EnergyChanged.add([](Player& p) {
        if (Player_UI* ui = Player_UI::Of(p)) ui->SetEnergy();
    });
    events.HpBarOffsetChanged.add([](Player& p, float yOffset) {
        if (UIFollowTarget* f = barFollower(p)) f->yOffset = yOffset;
    });
    events.KillCountChanged.add([](int count) {
        if (UI_InGame* hud = counters()) hud->SetKillCount(count);
    });
    events.StarCountChanged.add([](int count) {
        if (UI_InGame* hud = counters()) hud->SetStarCount(count);
    });
    events.ScoreChanged.add([](const Player& p, int score) {
        // The ranking is a separate pointer inside the counters, so both are checked.
        if (UI_InGame* hud = counters(); hud && hud->uiInGameRanking) hud->uiInGameRanking->SetScore(p, score);
    });
}

void listenToTheEffects(MatchEvents& events) {
    // The follower made by buildHitTextFollower() is aimed anew each time a text is shown. Without
    // a canvas its canvasRect becomes null, so nothing from the previous showing is left behind.
    events.HitTextShown.add([](Fx_HitText& fx, engine::GameObject& target, engine::GameObject* canvas) {
        if (UIFollowTarget* f = fx.uiFollowTarget.get()) {
            f->target = &target;
            f->canvasRect = canvas ? canvas->getComponent<engine::RectTransform>() : nullptr;
            f->camera.reset();  // the main camera
        }
    });
    events.HitTextEnded.add([](Fx_HitText& fx) {
        // Only the target is let go; the follower stays on the text for its next showing.
        if (UIFollowTarget* f = fx.uiFollowTarget.get()) f->target.reset();
    });
    // The answer goes back through the reference. Without a fitting helper ratio is not touched,
    // so the asker's starting value stands as the default.
    events.ScreenRatioAsked.add([](float& ratio) {
        if (CanvasScalerHelper_Landscape* fit = GamePlay::Find(&GamePlay::canvasScalerHelper_Landscape)) {
            // Called before currentRatio is read; keep this order.
            fit->SetMatch();
            ratio = fit->currentRatio;
        }
    });
    events.ActionEffectPlayed.add([](ItemRoulette& roulette, int effect) {
        // 0 picks the first effect and every other number the second. The reference avoids copying
        // the Ref.
        engine::Ref<UISparkTester>& fx = effect == 0 ? roulette.fx_UI_ActionButton_0 : roulette.fx_UI_ActionButton_1;
        if (fx) fx->Play();
    });
    events.ActionEffectsStopped.add([](ItemRoulette& roulette) {
        // Each effect is checked by itself, so one that is missing does not keep the other from
        // stopping.
        if (roulette.fx_UI_ActionButton_0) roulette.fx_UI_ActionButton_0->Stop();
        if (roulette.fx_UI_ActionButton_1) roulette.fx_UI_ActionButton_1->Stop();
    });
}

}  // namespace

// A second call for the same engine would add every listener again, and each change would then be
// handled twice.
void registerHudModule(engine::Engine& engine) {
    MatchEvents& events = MatchEvents::of(engine);
    listenToTheBuild(events);
    listenToTheMatch(events);
    listenToTheCharacters(events);
    listenToTheEffects(events);
}

}  // namespace duvuzev
