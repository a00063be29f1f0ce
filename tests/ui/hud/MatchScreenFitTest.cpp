// How the match reads on screens of every shape: the name bars just above the heads at every
// size level, the in-match screen inside the safe area with every control reachable, and
// every label readable on the colour it is drawn on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/bot/Player_AIBot.h"
#include "match/player/Player.h"
#include "match/spawn/AIPlayerManager.h"
#include "platform/physics/KinematicCharacterMotor.h"
#include "match/spawn/PlayerManager.h"
#include "masterdata/MSP_Game_Base.h"
#include "platform/fx/FollowCamera.h"
#include "platform/render/RenderShape.h"
#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawables.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiRaycast.h"
#include "ui/popups/UIPopUpManager.h"
#include "support/EngineTest.h"
#include "ui/hud/Player_UI.h"
#include "ui/layout/CanvasScalerHelper_Landscape.h"

namespace duvuzev {
namespace {

struct Aspect {
    const char* name;
    int width;
    int height;
    engine::Rect safe;  // pixels from the lower-left corner
};
// 4:3, the 16:9 reference window, a 19.5:9 phone with its notch and home bar, 2:1 with
// rounded corners.
constexpr Aspect kAspects[] = {{"4:3", 1024, 768, {0, 0, 1024, 768}},
                               {"16:9", 1280, 720, {0, 0, 1280, 720}},
                               {"19.5:9", 2340, 1080, {132, 63, 2340 - 264, 1080 - 63}},
                               {"2:1", 2048, 1024, {60, 30, 2048 - 120, 1024 - 30}}};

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
        engine().screen().safeArea = a.safe;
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

// Every hit target of `canvas` (a control) lies inside the safe area and takes a press at its
// centre and at its four corners (a pixel in): nothing covers it. A target as large as the
// screen is a backdrop (a popup's dimmer), which covers the screen by design.
std::string pathOf(const engine::GameObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// The part of `o` a mask above it leaves on screen (a cell of a scrolled list shows only in part).
std::optional<engine::Rect> clipAbove(const engine::GameObject& o) {
    if (!o.parent()) return std::nullopt;
    return engine::RectMask::clipBelow(*o.parent(), clipAbove(*o.parent()));
}

void expectControlsFit(const engine::Engine& engine, const engine::Canvas& canvas, const Aspect& a,
                       const std::string& screenName) {
    int seen = 0;
    for (engine::Graphic* g : engine::hitTargetsInDrawOrder(engine)) {
        const auto* rt = g->gameObject().getComponent<engine::RectTransform>();
        if (rt->placement().canvas != &canvas) continue;
        engine::Rect r = rt->screenRect();
        if (r.width >= float(a.width) - 1.f && r.height >= float(a.height) - 1.f) continue;
        if (const auto clip = clipAbove(g->gameObject())) r = engine::intersectRects(r, *clip);
        if (r.width < 2.f || r.height < 2.f) continue;  // scrolled out of its list
        ++seen;
        const std::string name = fmt::format("{} at {}: {}", screenName, a.name, pathOf(g->gameObject()));
        constexpr float kSlack = 0.5f;
        EXPECT_GE(r.x, a.safe.x - kSlack) << name << " leaves the safe area on the left";
        EXPECT_GE(r.y, a.safe.y - kSlack) << name << " leaves the safe area at the bottom";
        EXPECT_LE(r.x + r.width, a.safe.x + a.safe.width + kSlack) << name << " leaves the safe area on the right";
        EXPECT_LE(r.y + r.height, a.safe.y + a.safe.height + kSlack) << name << " leaves the safe area at the top";
        const engine::Vec2 points[] = {{r.x + r.width * 0.5f, r.y + r.height * 0.5f},
                                       {r.x + 1.f, r.y + 1.f},
                                       {r.x + r.width - 1.f, r.y + 1.f},
                                       {r.x + 1.f, r.y + r.height - 1.f},
                                       {r.x + r.width - 1.f, r.y + r.height - 1.f}};
        for (const engine::Vec2& p : points) {
            const auto hit = engine::raycastTop(engine, p);
            // A press on a control's own child (its label, its icon) is a press on the control.
            const bool own = hit && (hit->graphic == g || hit->graphic->gameObject().isChildOf(g->gameObject()));
            EXPECT_TRUE(own) << name << " is covered at (" << p.x << ", " << p.y << ") by "
                             << (hit ? pathOf(hit->graphic->gameObject()) : std::string("nothing"));
        }
    }
    EXPECT_GT(seen, 0) << screenName << " at " << a.name << " has no control";
}

// The contrast of two colours as the web's accessibility guidelines measure it: 1 for the same
// colour, 21 for black on white.
float contrastOf(engine::Vec4 a, engine::Vec4 b) {
    auto luminance = [](engine::Vec4 c) {
        auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The flat colour a text is drawn on: the first mostly opaque image above it. A white image is
// a painted picture carrying its own colours, unknown here.
std::optional<engine::Vec4> groundOf(const engine::GameObject& o) {
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) {
        const auto* img = p->getComponent<engine::Image>();
        if (!img || !img->isActiveAndEnabled() || img->color.a < 0.5f) continue;
        if (img->color.r >= 0.99f && img->color.g >= 0.99f && img->color.b >= 0.99f) return std::nullopt;
        return img->color;
    }
    return std::nullopt;
}

// Every shown text of `canvas` stands out from its ground (2:1 at least: the labels are large
// and bold, but white on a pale yellow, 1.4:1, could not be read).
void expectTextsReadable(engine::Engine& engine, const engine::Canvas& canvas, const std::string& screenName) {
    for (const engine::UiDrawables::Entry& e : engine::UiDrawables::of(engine).entries()) {
        if (e.kind != engine::UiDrawKind::Text) continue;
        const auto& text = static_cast<const engine::Text&>(*e.element);
        if (text.text().empty() || text.color.a <= 0.f) continue;
        if (text.gameObject().getComponent<engine::RectTransform>()->placement().canvas != &canvas) continue;
        const auto ground = groundOf(text.gameObject());
        if (!ground) continue;
        EXPECT_GE(contrastOf(text.color, *ground), 2.f)
            << screenName << ": " << pathOf(text.gameObject()) << " \"" << text.text() << "\"";
    }
}

// Every shown image of `canvas` tinted white is a painted picture that the build made: without
// its picture the renderer fills the box with the tint, a white box where a picture belongs.
void expectPicturesPainted(engine::Engine& engine, const engine::Canvas& canvas, const std::string& screenName) {
    for (const engine::UiDrawables::Entry& e : engine::UiDrawables::of(engine).entries()) {
        if (e.kind != engine::UiDrawKind::Image) continue;
        const auto& img = static_cast<const engine::Image&>(*e.element);
        const engine::Vec4 c = img.color;
        if (c.a < 0.5f || c.r < 0.99f || c.g < 0.99f || c.b < 0.99f) continue;
        const auto* rt = img.gameObject().getComponent<engine::RectTransform>();
        if (rt->placement().canvas != &canvas) continue;
        const engine::Rect r = rt->screenRect();
        if (r.width < 1.f || r.height < 1.f) continue;
        EXPECT_TRUE(!img.spriteId().empty() && engine.resources().loadBytes("Sprites/" + img.spriteId() + ".png"))
            << screenName << ": " << pathOf(img.gameObject()) << " \"" << img.spriteId() << "\" is a white box";
    }
}

// The highest point of a character's drawn body on screen, in pixels from the bottom: the top
// of its capsule seen from the camera (the cap's centre raised by its radius along the
// camera's up).
float headTopOnScreen(const Player& p, const engine::FollowCamera& cam) {
    const engine::GameObject* model = p.modelPos->children().front();
    const engine::GameObject* body = model->children().front()->children().front();
    const auto* shape = body->getComponent<engine::RenderShape>();
    const engine::Mat4 world = body->transform().localToWorldMatrix();
    const float radius = shape->size.x * 0.5f;
    const engine::Vec3 capLocal = shape->offset + engine::Vec3(0.f, shape->size.y * 0.5f - radius, 0.f);
    const engine::Vec3 capCentre = engine::Vec3(world * engine::Vec4(capLocal, 1.f));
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

TEST_F(MatchScreenFitTest, ANameBarRidesItsRunningCharacterEvenlyAndIsInPlaceWhenShown) {
    startMatch();
    useScreen(kAspects[1]);
    Player& me = user();
    Player* runner = nullptr;
    for (engine::GameObject* c : GamePlay::Instance()->aiPlayerManager->aiPlayersPos->children())
        if (auto* p = c->getComponent<Player>(); p && !runner) runner = p;
    ASSERT_NE(runner, nullptr);
    runner->playerAIBot->Stop_AI();
    const engine::Vec3 at = me.transform().position();
    runner->Motor->setPosition(at + engine::Vec3(-12.f, 0.f, 0.f));
    runner->Rotate({1.f, 0.f, 0.f}, 1.f);
    runner->MoveForward();
    advance(0.5);  // up to speed
    // 60 frames a second over 50 steps: the character moves on 5 frames in 6, its bar on all.
    std::vector<float> xs;
    for (int i = 0; i < 13; ++i) {
        step();
        xs.push_back(Player_UI::Of(*runner)->gameObject().getComponent<engine::RectTransform>()->layout().anchoredPosition.x);
    }
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 1; i < xs.size(); ++i) {
        lo = std::min(lo, xs[i] - xs[i - 1]);
        hi = std::max(hi, xs[i] - xs[i - 1]);
    }
    EXPECT_GT(lo, 0.f) << "the bar stood still in a frame without a step";
    EXPECT_LT(hi - lo, 0.1f * hi) << "uneven steps of the bar";

    // A screen shown after the frame's late updates (the auto-player starts the match from a
    // late hook) has its bars in place at once, not where they were left.
    engine::GameObject* screen = GamePlay::Instance()->inGame_UI.get();
    screen->setActive(false);
    runner->MoveStop();
    runner->Motor->setPosition(at + engine::Vec3(10.f, 0.f, 0.f));
    step();
    auto* bar = Player_UI::Of(*runner)->gameObject().getComponent<engine::RectTransform>();
    const float left = bar->layout().anchoredPosition.x;
    screen->setActive(true);
    EXPECT_GT(bar->layout().anchoredPosition.x, left + 50.f) << "the bar waited for the next frame";
}

// The menu, every popup, with no gold and with gold for every offer, the match's screen and the
// loading overlay.
TEST_F(MatchScreenFitTest, EveryLabelStandsOutFromItsGroundAndEveryPictureIsPainted) {
    ASSERT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }, 2000));
    useScreen(kAspects[1]);
    UIPopUpManager& popups = *Core::Instance()->uiPopUpManager;
    auto canvasOf = [&](const char* path) -> const engine::Canvas& {
        return *ui.find(path)->getComponent<engine::RectTransform>()->placement().canvas;
    };
    for (double gold : {0.0, 1000000.0}) {
        Core::Instance()->etcItemManager->IncreaseOrDecreaseGold(gold);
        step(2);
        const std::string state = gold > 0 ? " with gold" : "";
        expectTextsReadable(engine(), canvasOf("MainMenu/UI_MainMenu/Btn_GameStart"), "main menu" + state);
        expectPicturesPainted(engine(), canvasOf("MainMenu/UI_MainMenu/Btn_GameStart"), "main menu" + state);
        for (const char* name : {"PopUp_Status", "PopUp_Character", "PopUp_Setting", "PopUp_Shop", "PopUp_UserSurvey",
                                 "PopUp_TimeLoginReward", "PopUp_AD_Gold", "PopUp_GetItem", "PopUp_Result", "PopUp_Pause"}) {
            // The reward display is shown with its item, as the currency manager shows it.
            if (std::string_view(name) == "PopUp_GetItem") Core::Instance()->etcItemManager->ShowRewardResultPopup("Item_ETC_Gold", 1500.f);
            engine::GameObject* popup = popups.Show(name, true);
            ASSERT_NE(popup, nullptr) << name;
            advance(std::string_view(name) == "PopUp_Result" ? 4.0 : 0.1);
            const engine::Canvas& canvas = *popup->getComponent<engine::RectTransform>()->placement().canvas;
            expectTextsReadable(engine(), canvas, name + state);
            expectPicturesPainted(engine(), canvas, name + state);
            popups.HideAll();
            step(2);
        }
    }
    ASSERT_TRUE(ui.tap("MainMenu/UI_MainMenu/Btn_GameStart")) << ui.dump();
    advance(1.0);
    expectTextsReadable(engine(), canvasOf("GamePlay/InGame_UI/UI_InGame/Btn_Pause"), "match");
    expectPicturesPainted(engine(), canvasOf("GamePlay/InGame_UI/UI_InGame/Btn_Pause"), "match");
    // The loading overlay, as the result's return to the menu shows it.
    engine::GameObject* overlay = ui.find("Core/NetworkLoadingUI");
    ASSERT_NE(overlay, nullptr);
    overlay->setActive(true);
    overlay->find("FullLoading")->setActive(true);
    step();
    expectPicturesPainted(engine(), *overlay->getComponent<engine::Canvas>(), "loading overlay");
}

TEST_F(MatchScreenFitTest, OnEveryScreenShapeEveryControlIsInsideTheSafeAreaAndUncovered) {
    ASSERT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }, 2000));
    UIPopUpManager& popups = *Core::Instance()->uiPopUpManager;
    // Gold enough for every offer: the "lack of gold" marks lie over their buttons by design.
    Core::Instance()->etcItemManager->IncreaseOrDecreaseGold(1000000);
    auto canvasOf = [&](const char* path) -> const engine::Canvas& {
        engine::GameObject* o = ui.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<engine::RectTransform>()->placement().canvas;
    };
    // The menu, and every popup shown over it.
    for (const Aspect& a : kAspects) {
        useScreen(a);
        expectControlsFit(engine(), canvasOf("MainMenu/UI_MainMenu/Btn_GameStart"), a, "main menu");
        for (const char* name : {"PopUp_Status", "PopUp_Character", "PopUp_Setting", "PopUp_Shop", "PopUp_UserSurvey",
                                 "PopUp_TimeLoginReward", "PopUp_AD_Gold", "PopUp_GetItem", "PopUp_Result", "PopUp_Pause"}) {
            engine::GameObject* popup = popups.Show(name, true);
            ASSERT_NE(popup, nullptr) << name;
            advance(std::string_view(name) == "PopUp_Result" ? 4.0 : 0.1);  // the result's buttons come after its count
            expectControlsFit(engine(), *popup->getComponent<engine::RectTransform>()->placement().canvas, a, name);
            popups.HideAll();
            step(2);
        }
    }
    // The match's screen, with the ranking folded and unfolded.
    ASSERT_TRUE(ui.tap("MainMenu/UI_MainMenu/Btn_GameStart")) << ui.dump();
    advance(3.5);  // past the start banner
    // The name bars (and the hit numbers) sit on the game-view layer, which is drawn first:
    // under the counters, the ranking, the pause button and the controls.
    engine::GameObject* screen = ui.find("GamePlay/InGame_UI");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->children().front(), GamePlay::Instance()->gameView_UI_Canvas.get());
    const char* tab = "GamePlay/InGame_UI/UI_InGame/UI_InGame_Ranking/Btn_Ranking_Off";
    for (const Aspect& a : kAspects) {
        useScreen(a);
        expectControlsFit(engine(), canvasOf(tab), a, "match");
        ASSERT_TRUE(ui.tap(tab));
        step();
        expectControlsFit(engine(), canvasOf(tab), a, "match with the ranking open");
        ASSERT_TRUE(ui.tap("GamePlay/InGame_UI/UI_InGame/UI_InGame_Ranking/Btn_Ranking_On"));
        step();
    }
}

}  // namespace
}  // namespace duvuzev
