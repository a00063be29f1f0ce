#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/NextSafeZoneVisualizer.h"
#include "platform/fx/FollowCamera.h"
#include "platform/physics/KinematicCharacterMotor.h"
#include "platform/render/RenderShape.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"

namespace engine::testing {
namespace {

constexpr const char* kPlayButton = "MainMenu/UI_MainMenu/Btn_GameStart";

// The real game in the window, played as a person would: the menu is drawn, a mouse click on
// its play button starts a match, and the match shows the zone's ring and the characters.
class GameWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(loop().enableAudio(&error)) << error;
        duvuzev::registerGame(engine(), duvuzev::GameOptions{});
        ASSERT_TRUE(engine().loadScene(duvuzev::entrySceneName()));
    }

    duvuzev::GamePlay* hub() { return duvuzev::GamePlay::Instance(); }
    bool playing() {
        return hub() && hub()->gamePlayState &&
               hub()->gamePlayState->inGamePlayType == duvuzev::GamePlayState::InGamePlayType::Play;
    }
    Rect screenRectOf(const char* path) {
        GameObject* obj = UiDriver(engine()).find(path);
        auto* rt = obj ? obj->getComponent<RectTransform>() : nullptr;
        return rt ? rt->screenRect() : Rect{};
    }
    // Whether a pixel near the projection of `world` is within tolerance of `color`.
    bool seenAt(const FrameCapture& shot, Vec3 world, Vec4 color, int radius, float tolerance) {
        const Vec3 p = FollowCamera::main(engine())->worldToScreen(world);
        return p.z > 0.f && colorNear(shot, {p.x, p.y}, color, radius, tolerance);
    }
};

// While the game starts, its loading screen covers the menu being built behind it: the menu's
// play button does not show through, the progress bar does.
TEST_F(GameWindowTest, TheLoadingScreenCoversTheMenuWhileTheGameStarts) {
    ASSERT_TRUE(framesUntil([&] { return UiDriver(engine()).active(kPlayButton); }, 600));
    ASSERT_TRUE(UiDriver(engine()).active("StartLoader/LoadingSlider"));
    frames(1);
    FrameCapture loading = loop().capture();
    keep(loading, "game_loading");
    const Rect play = screenRectOf(kPlayButton);
    EXPECT_FALSE(colorNear(loading, {play.x + play.width - 6.f, play.y + 6.f}, {0.30f, 0.78f, 0.32f, 1.f}, 2, 0.1f))
        << "the play button shows through";
    const Rect bar = screenRectOf("StartLoader/LoadingSlider");
    EXPECT_GT(bar.width, kWidth * 0.4f);
    // The menu's scene is added at the second count: the fill has begun at the bar's left
    // (dimmed when the loading overlay of a request shows over it).
    const float y = bar.y + bar.height * 0.5f;
    EXPECT_GT(loading.pixel(static_cast<int>(bar.x + 3.f), static_cast<int>(y)).g,
              loading.pixel(static_cast<int>(bar.x + bar.width - 3.f), static_cast<int>(y)).g + 0.05f)
        << "the bar's fill";
    const Vec4 menuGround{0.16f, 0.22f, 0.34f, 1.f};
    EXPECT_FALSE(colorNear(loading, {kWidth * 0.5f, kHeight * 0.75f}, menuGround, 2, 0.03f)) << "the menu shows through";
}

TEST_F(GameWindowTest, TheMenusPlayButtonIsDrawnAndAClickOnItStartsAMatchInView) {
    // Waiting for the start-up needs no drawing: headless frames of the same engine.
    ASSERT_TRUE(runUntil([&] { return hub() && hub()->InitAsyncComplete && UiDriver(engine()).active(kPlayButton); }, 3000));
    frames(2);
    FrameCapture menu = loop().capture();
    keep(menu, "game_menu");
    const Rect play = screenRectOf(kPlayButton);
    ASSERT_GT(play.width, 0.f);
    // The button's own colour near its lower right corner (its label covers the middle, the
    // status panel its left edge).
    EXPECT_TRUE(colorNear(menu, {play.x + play.width - 6.f, play.y + 6.f}, {0.30f, 0.78f, 0.32f, 1.f}, 2, 0.1f));

    EXPECT_FALSE(playing());
    pushClick({play.x + play.width * 0.5f, play.y + play.height * 0.5f});
    frames(1);
    ASSERT_TRUE(playing());

    advance(2.0);
    frames(2);
    FrameCapture match = loop().capture();
    keep(match, "game_match");

    // The user's character where the camera looks: its body's colour around its middle.
    duvuzev::Player* user = hub()->playerManager->userPlayer.get();
    ASSERT_NE(user, nullptr);
    auto* body = user->gameObject().getComponentInChildren<RenderShape>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(seenAt(match, user->transform().position() + Vec3(0.f, 1.f, 0.f), body->color, 12, 0.35f)) << "character";

    // The zone's next circle: somewhere on its ring that is in view, the ring's white. The
    // camera sees a few character heights around the user, so the user walks up to the ring.
    auto* next = engine().findObjectOfType<duvuzev::NextSafeZoneVisualizer>();
    ASSERT_NE(next, nullptr);
    const Vec3 centre = next->transform().position();
    const float radius = next->transform().lossyScale().x * 0.5f;
    user->Motor->setPosition(Vec3(centre.x, 0.f, centre.z) + Vec3(0.f, 0.f, radius - 6.f));
    frames(3);
    match = loop().capture();
    keep(match, "game_match_ring");
    int inView = 0, white = 0;
    for (int i = 0; i < 72; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 72.f;
        const Vec3 p = centre + Vec3(std::cos(a), 0.f, std::sin(a)) * (radius - 0.5f);
        const Vec3 s = FollowCamera::main(engine())->worldToScreen(p);
        if (s.z <= 0.f || s.x < 4.f || s.y < 4.f || s.x > kWidth - 4.f || s.y > kHeight - 4.f) continue;
        ++inView;
        if (seenAt(match, p, {0.95f, 0.95f, 0.95f, 1.f}, 3, 0.2f)) ++white;
    }
    ASSERT_GT(inView, 0) << "no part of the ring is in view";
    EXPECT_GT(white, inView / 2);
}

}  // namespace
}  // namespace engine::testing
