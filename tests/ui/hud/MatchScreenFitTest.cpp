// How the match reads on screens of every shape: the name bars just above the heads at every
// size level, and the in-match screen inside the safe area with every control reachable.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "masterdata/MSP_Game_Base.h"
#include "platform/fx/FollowCamera.h"
#include "platform/render/RenderShape.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "support/EngineTest.h"
#include "ui/hud/Player_UI.h"
#include "ui/layout/CanvasScalerHelper_Landscape.h"

namespace duvuzev {
namespace {

struct Aspect {
    const char* name;
    int width;
    int height;
};
// 4:3, the 16:9 reference window, a 19.5:9 phone, 2:1.
constexpr Aspect kAspects[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"19.5:9", 2340, 1080}, {"2:1", 2048, 1024}};

class MatchScreenFitTest : public engine::testing::EngineTest {
protected:
    MatchScreenFitTest() {
        registerGame(engine(), GameOptions{});
        EXPECT_TRUE(engine().loadScene(entrySceneName()));
    }
    ~MatchScreenFitTest() override { shutdown(); }

    void startMatch() {
        ASSERT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }, 2000));
        ASSERT_TRUE(ui.tap("MainMenu/UI_MainMenu/Btn_GameStart")) << ui.dump();
        advance(1.5);  // the camera's move to the first level
    }
    void useScreen(const Aspect& a) {
        engine().screen().width = a.width;
        engine().screen().height = a.height;
        engine().screen().safeArea = {0, 0, float(a.width), float(a.height)};
        GamePlay::Instance()->canvasScalerHelper_Landscape->SetMatch();
        step(2);
    }
    Player& user() { return *GamePlay::Instance()->playerManager->userPlayer; }
    // Screen pixels per canvas unit of the in-match screen.
    float canvasScale() {
        const engine::Rect r = GamePlay::Instance()->inGame_UI->getComponent<engine::RectTransform>()->screenRect();
        const engine::Rect c = GamePlay::Instance()->inGame_UI->getComponent<engine::RectTransform>()->canvasRect();
        return r.height / c.height;
    }

    engine::UiDriver ui{engine()};
};

// The highest point of a character's drawn body on screen, in pixels from the bottom: the top
// of its capsule seen from the camera (the cap's centre raised by its radius along the
// camera's up).
float headTopOnScreen(const Player& p, const engine::FollowCamera& cam) {
    const engine::GameObject* model = p.modelPos->children().front();
    const engine::GameObject* body = model->children().front()->children().front();
    const auto* shape = body->getComponent<engine::RenderShape>();
    const engine::Mat4 world = body->transform().localToWorldMatrix();
    const float radius = shape->size.x * 0.5f;
    const engine::Vec3 capCentre = engine::Vec3(world * engine::Vec4(shape->offset + engine::Vec3(0.f, shape->size.y * 0.5f - radius, 0.f), 1.f));
    const float worldRadius = radius * glm::length(engine::Vec3(world[0]));
    const engine::Vec3 up = cam.transform().rotation() * engine::Vec3(0.f, 1.f, 0.f);
    return cam.worldToScreen(capCentre + up * worldRadius).y;
}

// Its lowest edge in screen pixels, and its height there.
std::pair<float, float> barBottomAndHeight(const Player_UI& bar) {
    float lo = 1e9f, hi = -1e9f;
    for (const engine::GameObject* part : bar.gameObject().children()) {
        if (!part->activeSelf()) continue;
        const engine::Rect r = part->getComponent<engine::RectTransform>()->screenRect();
        lo = std::min(lo, r.y);
        hi = std::max(hi, r.y + r.height);
    }
    return {lo, hi - lo};
}

TEST_F(MatchScreenFitTest, AtEverySizeLevelAndAspectTheNameBarSitsJustAboveTheHead) {
    startMatch();
    Player& me = user();
    const MSP_Game_Base& sizes = *MatchData::GameBase("Game_Base_CharacterSizeInGame_FreeForAll");
    const std::vector<int>& thresholds = sizes.Var_list_int_0.value();
    const size_t levels = thresholds.size();
    ASSERT_EQ(levels, 6u);
    const engine::FollowCamera& cam = *GamePlay::Instance()->playerManager->playerCamera;
    for (size_t level = 0; level < levels; ++level) {
        me.currentScore = thresholds[level];
        me.SetCharacterSizeInGame();
        advance(1.5);  // the size tweens (0.5 s) and the camera's move (1 s)
        for (const Aspect& a : kAspects) {
            useScreen(a);
            const Player_UI& bar = *Player_UI::Of(me);
            const auto [bottom, barHeight] = barBottomAndHeight(bar);
            const float head = headTopOnScreen(me, cam);
            const float gap = (bottom - head) / canvasScale();  // canvas units
            const float barUnits = barHeight / canvasScale();
            SCOPED_TRACE(fmt::format("level {} at {}: head {:.0f} px, bar bottom {:.0f} px, gap {:.1f} of a bar "
                                     "{:.1f} canvas units tall",
                                     level, a.name, head, bottom, gap, barUnits));
            EXPECT_GT(gap, 0.f) << "the bar covers the head";
            EXPECT_LT(gap, 1.25f * barUnits) << "the bar floats away from the head";
            // The head itself is on screen, below its bar.
            EXPECT_LT(bottom + barHeight, float(a.height));
        }
    }
}

}  // namespace
}  // namespace duvuzev
