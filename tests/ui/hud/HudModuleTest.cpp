#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchFixture.h"
#include "match/effects/Fx_HitText.h"
#include "match/flow/MatchEvents.h"
#include "match/items/ItemRoulette.h"
#include "platform/ui/RectTransform.h"
#include "ui/hud/HudModule.h"
#include "ui/hud/Player_UI.h"
#include "ui/hud/UI_InGame.h"
#include "ui/hud/UI_StartMission.h"
#include "ui/layout/CanvasScalerHelper_Landscape.h"
#include "ui/layout/UIFollowTarget.h"
#include "ui/layout/UISparkTester.h"

namespace duvuzev {
namespace {

// The in-match screen hung on the match: it builds itself into the match's scene and templates
// where its pieces belong, and shows what the match tells it.
class HudModuleTest : public testing::MatchTest {
protected:
    HudModuleTest() { registerHudModule(engine()); }
    void SetUp() override { loadMatch(); }

    static std::vector<std::string> childNames(const engine::GameObject& o) {
        std::vector<std::string> names;
        for (int i = 0; i < o.childCount(); ++i) names.push_back(o.child(i)->name());
        return names;
    }
};

TEST_F(HudModuleTest, TheScreenIsBuiltInItsPlacesAmongTheMatchsObjects) {
    // Under the in-match canvas: the match's game-view canvas, the screen's tree (the start
    // banner within it), then the match's touch kit.
    engine::GameObject* inGame = hub()->inGame_UI.get();
    ASSERT_NE(inGame, nullptr);
    const std::vector<std::string> names = childNames(*inGame);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "GameView_UI_Canvas");
    EXPECT_EQ(names[1], "UI_InGame");
    EXPECT_EQ(names[2], "TouchKit");
    ASSERT_TRUE(hub()->uiStartMission);
    EXPECT_TRUE(hub()->uiStartMission->gameObject().isChildOf(*inGame->find("UI_InGame")));
    ASSERT_TRUE(hub()->uiInGame);
    EXPECT_EQ(&hub()->uiInGame->gameObject(), inGame->find("UI_InGame"));
    ASSERT_TRUE(hub()->canvasScalerHelper_Landscape);
    EXPECT_EQ(&hub()->canvasScalerHelper_Landscape->gameObject(), inGame);

    // The roulette's effects come after its window, standing on it.
    ItemRoulette& roulette = *hub()->itemRoulette;
    const std::vector<std::string> parts = childNames(roulette.gameObject());
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], "Window");
    EXPECT_EQ(parts[1], "FX_UI_ActionButton_0");
    EXPECT_EQ(parts[2], "FX_UI_ActionButton_1");
    ASSERT_TRUE(roulette.fx_UI_ActionButton_0);
    EXPECT_EQ(roulette.fx_UI_ActionButton_0->target.get(), roulette.gameObject().find("Window"));

    // A character's template carries its bar; a floating number its follower.
    prepare();
    ASSERT_NE(user(), nullptr);
    Player_UI* bar = Player_UI::Of(*user());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->player.get(), user());
    engine::GameObject* number = engine().instantiate("FX/Fx_HitText_Normal");
    ASSERT_NE(number, nullptr);
    Fx_HitText* fx = number->getComponent<Fx_HitText>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->uiFollowTarget.get(), number->getComponent<UIFollowTarget>());
    EXPECT_EQ(fx->uiFollowTarget->markerRtra.get(), number->getComponent<engine::RectTransform>());
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(HudModuleTest, TheScreenShowsWhatTheMatchTellsIt) {
    prepare();
    Player& me = *user();
    MatchEvents& events = MatchEvents::of(engine());
    // The user's bar stands behind the menu after the preparation; a size change moves it.
    UIFollowTarget* follow = Player_UI::Of(me)->uiFollowTarget.get();
    ASSERT_NE(follow, nullptr);
    EXPECT_FLOAT_EQ(follow->yOffset, Player_UI::kPreparationYOffset);
    events.HpBarOffsetChanged.invoke(me, 230.f);
    EXPECT_FLOAT_EQ(follow->yOffset, 230.f);

    events.KillCountChanged.invoke(4);
    events.StarCountChanged.invoke(7);
    EXPECT_EQ(hub()->uiInGame->textKillCount->text(), "4");
    EXPECT_EQ(hub()->uiInGame->textStarCount->text(), "7");

    // A floating number follows its target until it is taken back.
    engine::GameObject* number = engine().instantiate("FX/Fx_HitText_Normal");
    Fx_HitText& fx = *number->getComponent<Fx_HitText>();
    engine::GameObject* canvas = hub()->gameView_UI_Canvas.get();
    events.HitTextShown.invoke(fx, me.gameObject(), canvas);
    EXPECT_EQ(fx.uiFollowTarget->target.get(), &me.gameObject());
    EXPECT_EQ(fx.uiFollowTarget->canvasRect.get(), canvas->getComponent<engine::RectTransform>());
    events.HitTextEnded.invoke(fx);
    EXPECT_EQ(fx.uiFollowTarget->target.get(), nullptr);

    // The touch controls' ratio is the fitted canvas's.
    float ratio = -1.f;
    events.ScreenRatioAsked.invoke(ratio);
    EXPECT_FLOAT_EQ(ratio, hub()->canvasScalerHelper_Landscape->currentRatio);
    EXPECT_GE(ratio, hub()->canvasScalerHelper_Landscape->minRatio);
    EXPECT_EQ(faultCount(), 0u);
}

}  // namespace
}  // namespace duvuzev
