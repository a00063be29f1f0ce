#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "WindowFixture.h"
#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/items/ItemRoulette.h"
#include "match/items/ActionItemTrigger.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RecycledList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiParticle.h"
#include "platform/video/FfmpegVideoBackend.h"
#include "online/LocalGameServer.h"
#include "online/crosspromotion/Crosspromotion.h"
#include "online/crosspromotion/CrosspromotionManager.h"
#include "online/crosspromotion/PopUp_Crosspromotion.h"
#include "platform/ui/Picture.h"
#include "match/status/Status.h"
#include "ui/hud/Player_UI.h"
#include "ui/layout/UISparkTester.h"
#include "ui/popups/PopUp_Result.h"
#include "ui/popups/UIPopUpManager.h"

// The interface toolkit as a player sees it in the real game: the power-up roulette clipped to
// its window above the power-up button, its effect gone after it played, the character list
// dragged with its models drawn; and every screen a player meets (the menu, each popup, the
// match and the loading overlay) on four screen shapes, pressed through with the mouse. Run
// with DUVUZEV_TEST_SHOTS=<folder> to keep the pictures.
namespace engine::testing {
namespace {

constexpr const char* kPlayButton = "MainMenu/UI_MainMenu/Btn_GameStart";

class ToolkitScreensTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        duvuzev::registerGame(engine(), duvuzev::GameOptions{});
        ASSERT_TRUE(engine().loadScene(duvuzev::entrySceneName()));
        ASSERT_TRUE(runUntil([&] { return hub() && hub()->InitAsyncComplete && UiDriver(engine()).active(kPlayButton); }, 3000));
    }

    duvuzev::GamePlay* hub() { return duvuzev::GamePlay::Instance(); }
    static Rect rectOf(const GameObject& o) { return o.getComponent<RectTransform>()->screenRect(); }
    void pushMotion(Vec2 screen) {
        const Vec2 win = loop().window().windowSize();
        const Vec2 drawable = loop().window().drawableSize();
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = loop().window().id();
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<Sint32>(std::lround(screen.x * win.x / drawable.x));
        e.motion.y = static_cast<Sint32>(std::lround((drawable.y - screen.y) * win.y / drawable.y));
        SDL_PushEvent(&e);
    }
    // Whether some pixel of the rectangle (every other one) is near `color`.
    static bool anyNear(const FrameCapture& shot, Rect r, Vec4 color, float tolerance = 0.1f) {
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 2)
                if (colorNear(shot, {static_cast<float>(x), static_cast<float>(y)}, color, 0, tolerance)) return true;
        return false;
    }
};

// Before a spin no icon shows; during it icons pass through the window only; after it the
// granted icon rests in the window above the button; the burst played at the end is gone two
// seconds later.
TEST_F(ToolkitScreensTest, TheRouletteSpinsInsideItsWindowAndItsEffectEnds) {
    const Rect play = rectOf(*UiDriver(engine()).find(kPlayButton));
    pushClick({play.x + play.width * 0.5f, play.y + play.height * 0.5f});
    frames(1);
    ASSERT_EQ(hub()->gamePlayState->inGamePlayType, duvuzev::GamePlayState::InGamePlayType::Play);
    advance(1.0);
    duvuzev::ItemRoulette& roulette = *hub()->itemRoulette;
    GameObject* window = roulette.gameObject().find("Window");
    ASSERT_NE(window, nullptr);
    const Rect w = rectOf(*window);
    // The band above the window, where the icons wait at their start.
    const Rect above{w.x, w.y + w.height + 4.f, w.width, 60.f};
    auto iconColor = [&](size_t i) { return roulette.itemIcons[i]->getComponent<Image>()->color; };

    frames(2);
    FrameCapture before = loop().capture();
    keep(before, "roulette_before");
    // The fire button is drawn from its painted picture: an orange disk, not a square.
    GameObject* fire = UiDriver(engine()).find("GamePlay/InGame_UI/TouchKit/ButtonA");
    ASSERT_NE(fire, nullptr);
    const Rect a = rectOf(*fire);
    const Vec4 orange{0.93f, 0.36f, 0.22f, 1.f};
    EXPECT_TRUE(colorNear(before, {a.x + a.width * 0.3f, a.y + a.height * 0.3f}, orange, 1, 0.2f));
    EXPECT_FALSE(colorNear(before, {a.x + 3.f, a.y + 3.f}, orange, 1, 0.2f));
    for (size_t i = 0; i < roulette.itemIcons.size(); ++i) {
        EXPECT_FALSE(anyNear(before, above, iconColor(i), 0.05f)) << i;
        EXPECT_FALSE(anyNear(before, w, iconColor(i), 0.05f)) << i;
    }

    roulette.RunRoulette();
    frames(15);
    FrameCapture during = loop().capture();
    keep(during, "roulette_during");
    for (size_t i = 0; i < roulette.itemIcons.size(); ++i) EXPECT_FALSE(anyNear(during, above, iconColor(i), 0.05f)) << i;

    ASSERT_TRUE(framesUntil([&] { return roulette.itemRouletteState == duvuzev::ItemRoulette::ItemRouletteState::Ready; }, 120));
    frames(6);
    FrameCapture after = loop().capture();
    keep(after, "roulette_after");
    const auto granted = static_cast<size_t>(hub()->playerManager->userPlayer->actionItemTrigger->currentActionItemType);
    ASSERT_LT(granted, roulette.itemIcons.size());
    EXPECT_TRUE(anyNear(after, w, iconColor(granted), 0.08f));
    for (size_t i = 0; i < roulette.itemIcons.size(); ++i) EXPECT_FALSE(anyNear(after, above, iconColor(i), 0.05f)) << i;
    // The burst round the button while it plays.
    auto* fx = roulette.fx_UI_ActionButton_0->gameObject().getComponent<UiParticle>();
    const Rect f = rectOf(fx->gameObject());
    const Rect round{f.x - f.width * 0.3f, f.y - f.height * 0.3f, f.width * 1.6f, f.height * 1.6f};
    EXPECT_TRUE(anyNear(after, round, fx->color, 0.08f));

    frames(120);  // two seconds
    FrameCapture later = loop().capture();
    keep(later, "effect_2s_after");
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(anyNear(later, round, fx->color, 0.05f));
}

// The settings and pause buttons are drawn from their painted pictures (a cog, two bars on a
// slate disk), not as blank grey squares; so are the counters' icons.
TEST_F(ToolkitScreensTest, TheSettingsAndPauseButtonsShowTheirGlyphs) {
    const Vec4 white{1.f, 1.f, 1.f, 1.f};
    const Vec4 slate{0.20f, 0.23f, 0.32f, 1.f};
    frames(2);
    GameObject* option = UiDriver(engine()).find("MainMenu/UI_MainMenu/TopBar/Btn_Option");
    ASSERT_NE(option, nullptr);
    const Rect o = rectOf(*option);
    FrameCapture menu = loop().capture();
    keep(menu, "menu_option_button");
    EXPECT_TRUE(colorNear(menu, {o.x + o.width * 0.74f, o.y + o.height * 0.5f}, white, 1, 0.15f)) << "cog";
    EXPECT_TRUE(colorNear(menu, {o.x + o.width * 0.5f, o.y + o.height * 0.5f}, slate, 1, 0.12f)) << "hub";
    // The icons beside the counters are pictures too (a coin), not squares of their colour.
    auto isPicture = [&](const FrameCapture& shot, const char* path) {
        GameObject* icon = UiDriver(engine()).find(path);
        if (!icon) return ::testing::AssertionFailure() << path << " not found";
        const Rect r = rectOf(*icon);
        const Vec4 tint = icon->getComponent<Image>()->color;
        if (!colorNear(shot, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, tint, 1, 0.15f))
            return ::testing::AssertionFailure() << path << ": not its colour at the middle";
        if (colorNear(shot, {r.x + 1.f, r.y + 1.f}, tint, 0, 0.15f))
            return ::testing::AssertionFailure() << path << ": its colour in the corner (a square)";
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(isPicture(menu, "MainMenu/UI_MainMenu/TopBar/Img_Gold"));

    const Rect play = rectOf(*UiDriver(engine()).find(kPlayButton));
    pushClick({play.x + play.width * 0.5f, play.y + play.height * 0.5f});
    frames(1);
    ASSERT_EQ(hub()->gamePlayState->inGamePlayType, duvuzev::GamePlayState::InGamePlayType::Play);
    advance(1.0);
    frames(2);
    GameObject* pause = UiDriver(engine()).find("GamePlay/InGame_UI/UI_InGame/Btn_Pause");
    ASSERT_NE(pause, nullptr);
    const Rect p = rectOf(*pause);
    FrameCapture match = loop().capture();
    keep(match, "match_pause_button");
    for (float x : {0.40f, 0.60f}) EXPECT_TRUE(colorNear(match, {p.x + p.width * x, p.y + p.height * 0.5f}, white, 1, 0.15f)) << x;
    EXPECT_TRUE(colorNear(match, {p.x + p.width * 0.5f, p.y + p.height * 0.5f}, slate, 1, 0.12f)) << "between the bars";
    EXPECT_FALSE(colorNear(match, {p.x + 2.f, p.y + 2.f}, slate, 1, 0.12f)) << "round, not square";
    EXPECT_TRUE(isPicture(match, "GamePlay/InGame_UI/UI_InGame/Img_Star"));
}

// A mouse drag on the character list moves it, and the cells show their characters' models.
TEST_F(ToolkitScreensTest, TheCharacterListDragsAndShowsItsModels) {
    auto* popups = duvuzev::Core::Instance()->uiPopUpManager.get();
    ASSERT_NE(popups, nullptr);
    popups->Show("PopUp_Character", true);
    frames(3);
    auto* list = engine().findObjectOfType<RecycledList>();
    ASSERT_NE(list, nullptr);
    const Rect r = rectOf(list->gameObject());
    const Vec2 from{r.x + r.width * 0.8f, r.y + r.height * 0.5f};
    pushMouse(SDL_MOUSEBUTTONDOWN, from);
    for (int i = 1; i <= 10; ++i) {
        pushMotion({from.x - 18.f * static_cast<float>(i), from.y});
        frames(1);
    }
    FrameCapture mid = loop().capture();
    keep(mid, "character_list_mid_drag");
    EXPECT_GT(list->scrollPosition(), 50.f);
    // A visible cell's model view shows something besides its dark backdrop.
    int models = 0;
    for (CellView* cell : list->activeCells()) {
        auto* view = cell->gameObject().getComponentInChildren<ModelView>();
        if (!view || !view->model()) continue;
        const Rect m = rectOf(view->gameObject());
        if (m.x < r.x || m.x + m.width > r.x + r.width) continue;  // cut by the list's edge
        const Vec4 backdrop = view->gameObject().getComponent<Image>()->color;
        const FrameCapture& s = mid;
        bool other = false;
        for (int y = static_cast<int>(m.y + m.height * 0.3f); y < static_cast<int>(m.y + m.height * 0.7f) && !other; y += 3)
            other = !colorNear(s, {m.x + m.width * 0.5f, static_cast<float>(y)}, backdrop, 0, 0.06f);
        if (other) ++models;
    }
    EXPECT_GE(models, 3);
    pushMouse(SDL_MOUSEBUTTONUP, {from.x - 180.f, from.y});
    frames(2);

    // Its arrow buttons are drawn from their pictures: a white head on a slate bar, pointing
    // each its own way (not two blank grey bars).
    FrameCapture arrows = loop().capture();
    keep(arrows, "character_list_arrows");
    const Vec4 white{1.f, 1.f, 1.f, 1.f};
    const Vec4 slate{0.35f, 0.40f, 0.50f, 1.f};
    for (const char* name : {"Btn_ScrollLeft", "Btn_ScrollRight"}) {
        GameObject* arrow = nullptr;
        for (GameObject* up = &list->gameObject(); up && !arrow; up = up->parent()) arrow = up->find(name);
        ASSERT_NE(arrow, nullptr) << name;
        const Rect a = rectOf(*arrow);
        // Wide at its back, narrow at its tip: beside the middle, white toward the back only.
        const bool left = std::string(name) == "Btn_ScrollLeft";
        const float backX = left ? 0.62f : 0.38f, tipX = 1.f - backX;
        EXPECT_TRUE(colorNear(arrows, {a.x + a.width * 0.5f, a.y + a.height * 0.5f}, white, 1, 0.2f)) << name;
        EXPECT_TRUE(colorNear(arrows, {a.x + a.width * backX, a.y + a.height * 0.575f}, white, 0, 0.2f)) << name;
        EXPECT_FALSE(colorNear(arrows, {a.x + a.width * tipX, a.y + a.height * 0.575f}, white, 0, 0.2f)) << name;
        EXPECT_TRUE(colorNear(arrows, {a.x + a.width * 0.5f, a.y + a.height * 0.2f}, slate, 1, 0.15f)) << name << " bar";
    }
}

// The main menu's cross-promotion widget plays the clip the local game server serves: its
// picture is the video's, not a blank box.
TEST_F(ToolkitScreensTest, TheCrosspromotionWidgetPlaysTheServedVideo) {
    duvuzev::testing::LocalGameServer server;
    engine().settings().set("net.ca_file", server.cert.certFile);
    installHttp(engine());
    installFfmpegVideo(engine());
    auto* manager = duvuzev::CrosspromotionManager::Current();
    ASSERT_NE(manager, nullptr);
    duvuzev::RES_Crosspromotion record;
    record.isFind = true;
    record.gameTitle = "Promoted Game";
    record.videoURL = server.server->promotionVideoUrl();
    manager->targetData = record;
    auto* widget = engine().findObjectOfType<duvuzev::Crosspromotion>();
    ASSERT_NE(widget, nullptr);
    const bool shown = framesUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return widget->videoImage->activeInHierarchy() && widget->videoPlayer->frameSerial() > 3;
        },
        600);
    ASSERT_TRUE(shown);
    frames(2);
    FrameCapture shot = loop().capture();
    keep(shot, "crosspromotion_playing");
    // Across the picture the colours differ (a ball, a bar and a colour field), and most of it
    // is not the white of an empty box.
    const Rect v = rectOf(*widget->videoImage.get());
    float lo = 1.f, hi = 0.f;
    int white = 0, samples = 0;
    for (int y = static_cast<int>(v.y + v.height * 0.3f); y < static_cast<int>(v.y + v.height * 0.7f); y += 3)
        for (int x = static_cast<int>(v.x + 4.f); x < static_cast<int>(v.x + v.width - 4.f); x += 3) {
            const Vec4 p = shot.pixel(x, y);
            const float luma = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            lo = std::min(lo, luma);
            hi = std::max(hi, luma);
            white += p.r > 0.95f && p.g > 0.95f && p.b > 0.95f ? 1 : 0;
            ++samples;
        }
    ASSERT_GT(samples, 100);
    EXPECT_GT(hi - lo, 0.2f);
    EXPECT_LT(white, samples / 4);

    // The promotion popup over it, with its picture: its close control is a red disk with a
    // white X, not a blank square.
    record.imageURL = server.server->promotionImageUrl();
    manager->targetData = record;
    duvuzev::Core::Instance()->uiPopUpManager->Show("PopUp_Crosspromotion", true);
    framesUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        },
        30);
    FrameCapture popup = loop().capture();
    keep(popup, "crosspromotion_popup");
    GameObject* close = UiDriver(engine()).find("Core/PopUpCanvas/SafeArea/PopUp_Crosspromotion(Clone)/CloseButton");
    ASSERT_NE(close, nullptr) << UiDriver(engine()).dump();
    const Rect c = rectOf(*close);
    const Vec2 mid{c.x + c.width * 0.5f, c.y + c.height * 0.5f};
    EXPECT_TRUE(colorNear(popup, mid, {1.f, 1.f, 1.f, 1.f}, 2, 0.1f));                             // the X's crossing
    EXPECT_TRUE(colorNear(popup, {mid.x, c.y + c.height * 0.2f}, {0.84f, 0.24f, 0.24f, 1.f}, 2, 0.12f));  // the disk
    manager->targetData.reset();
    widget->gameObject().setActive(false);  // its download and decoding end before the server does
}

// The screen shapes a player meets: a 4:3 tablet, the 16:9 reference window, a 19.5:9 phone and
// a 2:1 phone.
struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr Shape kShapes[] = {{"4x3", 1024, 768}, {"16x9", 1280, 720}, {"19.5x9", 2340, 1080}, {"2x1", 2048, 1024}};

class ScreenShapesTest : public ToolkitScreensTest {
protected:
    void useShape(const Shape& s) {
        SDL_SetWindowSize(loop().window().handle(), s.width, s.height);
        ASSERT_TRUE(framesUntil([&] { return engine().screen().width == s.width && engine().screen().height == s.height; }, 120))
            << s.name;
        frames(2);
    }
    // Presses the middle of the element at `path` with the mouse, as a player would.
    void press(const std::string& path) {
        GameObject* o = UiDriver(engine()).find(path);
        ASSERT_NE(o, nullptr) << path;
        const Rect r = rectOf(*o);
        pushClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        frames(1);
    }
    duvuzev::UIPopUpManager& popups() { return *duvuzev::Core::Instance()->uiPopUpManager; }
    // A bar drawn with its fill's picture shows that colour over the `fill` share of it from the
    // left and not beyond: the whole picture over the whole bar hid every change.
    static ::testing::AssertionResult showsFill(const FrameCapture& shot, const Scrollbar& bar, Vec4 color) {
        const Rect r = rectOf(bar.gameObject());
        const float y = r.y + r.height * 0.5f;
        if (bar.size() > 0.1f && !colorNear(shot, {r.x + r.width * bar.size() * 0.5f, y}, color, 0, 0.1f))
            return ::testing::AssertionFailure() << "no fill inside its share " << bar.size();
        if (bar.size() < 0.85f && colorNear(shot, {r.x + r.width * (bar.size() + 0.1f), y}, color, 0, 0.1f))
            return ::testing::AssertionFailure() << "fill beyond its share " << bar.size();
        return ::testing::AssertionSuccess();
    }
    void shoot(const std::string& name, const Shape& s) { keep(loop().capture(), name + "_" + s.name); }
};

// The menu and every popup its buttons open, on every shape.
TEST_F(ScreenShapesTest, TheMenuAndItsPopupsOnEveryShape) {
    struct Opened {
        const char* button;
        const char* popup;
    };
    const Opened opened[] = {{"MainMenu/UI_MainMenu/Btn_Status", "PopUp_Status"},
                             {"MainMenu/UI_MainMenu/Btn_Character", "PopUp_Character"},
                             {"MainMenu/UI_MainMenu/Btn_Shop", "PopUp_Shop"},
                             {"MainMenu/UI_MainMenu/Btn_TimeGold", "PopUp_TimeLoginReward"},
                             {"MainMenu/UI_MainMenu/Btn_AD_Gold", "PopUp_AD_Gold"},
                             {"MainMenu/UI_MainMenu/TopBar/Btn_Option", "PopUp_Setting"}};
    for (const Shape& s : kShapes) {
        useShape(s);
        shoot("menu", s);
        for (const Opened& o : opened) {
            press(o.button);
            frames(10);
            EXPECT_TRUE(popups().CheckIsView(o.popup)) << o.popup << " at " << s.name;
            shoot(o.popup, s);
            popups().HideAll();
            frames(2);
        }
        // Popups opened over popups: the ad gold offer over the status popup, the lack-of-gold
        // hint of a character cell.
        press("MainMenu/UI_MainMenu/Btn_Status");
        frames(5);
        press("Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Panel/Btn_AD_Gold");
        frames(5);
        EXPECT_TRUE(popups().CheckIsView("PopUp_AD_Gold")) << s.name;
        shoot("PopUp_AD_Gold_over_Status", s);
        popups().HideAll();
        press("MainMenu/UI_MainMenu/Btn_Character");
        frames(5);
        press("Core/PopUpCanvas/SafeArea/PopUp_Character(Clone)/Panel/CharacterScroller/Container/Cell 2/Btn_LackOfGold");
        frames(5);
        shoot("PopUp_Character_lack_hint", s);
        popups().HideAll();
        frames(2);
        duvuzev::Core::Instance()->etcItemManager->ShowRewardResultPopup("Item_ETC_Gold", 1500.f);
        frames(10);
        shoot("PopUp_GetItem", s);
        popups().HideAll();
        popups().Show("PopUp_UserSurvey", true);
        frames(10);
        shoot("PopUp_UserSurvey", s);
        popups().HideAll();
        frames(2);
    }
    // The survey's pages, answered by presses: a question, then the free text.
    const std::string survey = "Core/PopUpCanvas/SafeArea/PopUp_UserSurvey(Clone)/Panel/";
    popups().Show("PopUp_UserSurvey", true);
    frames(5);
    press(survey + "Survey/Btn_Yes");
    frames(5);
    shoot("PopUp_UserSurvey_question", kShapes[3]);
    for (int i = 0; i < 3; ++i) {
        press(survey + "Survey/Btn_No");
        frames(3);
    }
    EXPECT_TRUE(UiDriver(engine()).active(survey + "InPutUserSurvey/Btn_Complete"));
    shoot("PopUp_UserSurvey_free_text", kShapes[3]);
    // A long answer reads in several lines filling the field, not in one line of tiny letters.
    GameObject* field = UiDriver(engine()).find(survey + "InPutUserSurvey/InputField");
    ASSERT_NE(field, nullptr);
    std::string answer;
    for (int i = 0; i < 33; ++i) answer += "재미있어요 ";
    field->getComponent<InputField>()->setText(answer);
    frames(2);
    FrameCapture typed = loop().capture();
    keep(typed, "PopUp_UserSurvey_long_answer_2x1");
    const Rect f = rectOf(*field);
    const Vec4 ink{0.10f, 0.10f, 0.14f, 1.f};
    float top = f.y, bottom = f.y + f.height;
    for (int y = static_cast<int>(f.y) + 3; y < static_cast<int>(f.y + f.height) - 3; ++y)
        for (int x = static_cast<int>(f.x) + 3; x < static_cast<int>(f.x + f.width) - 3; x += 2)
            if (colorNear(typed, {static_cast<float>(x), static_cast<float>(y)}, ink, 0, 0.2f)) {
                top = std::max(top, static_cast<float>(y));
                bottom = std::min(bottom, static_cast<float>(y));
                break;
            }
    EXPECT_GT(top - bottom, f.height * 0.5f) << "the answer's ink spans " << top - bottom << " of " << f.height;
    popups().HideAll();
    frames(2);
    // With gold enough for every offer: the level-up buttons after a first purchase, the
    // characters' buy buttons.
    duvuzev::Core::Instance()->etcItemManager->IncreaseOrDecreaseGold(100000000.0);
    for (const Shape& s : kShapes) {
        useShape(s);
        shoot("menu_rich", s);
        press("MainMenu/UI_MainMenu/Btn_Status");
        frames(5);
        press("Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Panel/Line_0/Btn_LvUp_1");
        frames(5);
        shoot("PopUp_Status_rich", s);
        popups().HideAll();
        press("MainMenu/UI_MainMenu/Btn_Character");
        frames(10);
        shoot("PopUp_Character_rich", s);
        popups().HideAll();
        frames(2);
    }
}

// The promotion popup the start-up opens when the game server names a game, with its served
// picture, on every shape.
TEST_F(ScreenShapesTest, ThePromotionPopupOnEveryShape) {
    duvuzev::testing::LocalGameServer server;
    engine().settings().set("net.ca_file", server.cert.certFile);
    installHttp(engine());
    auto* manager = duvuzev::CrosspromotionManager::Current();
    ASSERT_NE(manager, nullptr);
    duvuzev::RES_Crosspromotion record;
    record.isFind = true;
    record.gameTitle = "Promoted Game";
    record.imageURL = server.server->promotionImageUrl();
    manager->targetData = record;
    // A picture to see (the server's own is one clear pixel): one the build paints.
    const auto painted = engine().resources().loadBytes("Sprites/UI/Icons/Item_ETC_Gold.png");
    ASSERT_TRUE(painted);
    server.server->setPromotionImage(std::string(painted->begin(), painted->end()));
    engine().findObjectOfType<duvuzev::Crosspromotion>()->gameObject().setActive(false);  // no clip to fetch
    engine::GameObject* view = popups().Show("PopUp_Crosspromotion", true);
    ASSERT_NE(view, nullptr);
    auto* popup = view->getComponent<duvuzev::PopUp_Crosspromotion>();
    ASSERT_TRUE(framesUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return popup->image->hasPicture();
        },
        600))
        << "the picture never came";
    for (const Shape& s : kShapes) {
        useShape(s);
        frames(3);
        shoot("PopUp_Crosspromotion", s);
    }
    popups().HideAll();
    manager->targetData.reset();
}

// The match's screen, its pause popup and the result popup at its end, on every shape.
TEST_F(ScreenShapesTest, TheMatchScreensOnEveryShape) {
    press(kPlayButton);
    ASSERT_EQ(hub()->gamePlayState->inGamePlayType, duvuzev::GamePlayState::InGamePlayType::Play);
    for (const Shape& s : kShapes) {
        useShape(s);
        advance(1.0);
        // The user's own bar at 40% of its HP: its green fill ends at 40%.
        duvuzev::Player& me = *hub()->playerManager->userPlayer;
        me.status->Status_Type_Current_HP = 0.4f * me.status->FinalHP();
        duvuzev::Player_UI::Of(me)->SetEnergy();
        frames(2);
        shoot("match", s);
        const Scrollbar& hp = *duvuzev::Player_UI::Of(me)->hpFriendly;
        EXPECT_NEAR(hp.size(), 0.4f, 0.01f);
        EXPECT_TRUE(showsFill(loop().capture(), hp, {0.24f, 0.86f, 0.32f, 1.f})) << s.name;
        // A power-up won on the roulette rests on the power-up button.
        duvuzev::ItemRoulette& roulette = *hub()->itemRoulette;
        roulette.RunRoulette();
        ASSERT_TRUE(framesUntil([&] { return roulette.itemRouletteState == duvuzev::ItemRoulette::ItemRouletteState::Ready; }, 240));
        frames(3);
        shoot("match_roulette", s);
        const std::string ranking = "GamePlay/InGame_UI/UI_InGame/UI_InGame_Ranking/";
        press(ranking + "Btn_Ranking_Off");
        frames(2);
        EXPECT_TRUE(UiDriver(engine()).active(ranking + "Btn_Ranking_On")) << s.name;
        shoot("match_ranking", s);
        press(ranking + "Btn_Ranking_On");
        frames(2);
        press("GamePlay/InGame_UI/UI_InGame/Btn_Pause");
        frames(5);
        EXPECT_TRUE(popups().CheckIsView("PopUp_Pause")) << s.name;
        shoot("PopUp_Pause", s);
        press("Core/PopUpCanvas/SafeArea/PopUp_Pause(Clone)/Panel/Btn_No");
        frames(2);
        EXPECT_FALSE(popups().CheckIsView("PopUp_Pause")) << s.name;
    }
    press("GamePlay/InGame_UI/UI_InGame/Btn_Pause");
    frames(5);
    press("Core/PopUpCanvas/SafeArea/PopUp_Pause(Clone)/Panel/Btn_Yes");
    advance(4.0);  // the result's count
    for (const Shape& s : kShapes) {
        useShape(s);
        frames(5);
        EXPECT_TRUE(popups().CheckIsView("PopUp_Result")) << s.name;
        shoot("PopUp_Result", s);
        auto* result = popups().Get<duvuzev::PopUp_Result>("PopUp_Result");
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(showsFill(loop().capture(), *result->scrollbarStarPointCount, {0.98f, 0.85f, 0.25f, 1.f})) << s.name;
    }
    // Back to the menu: the loading overlay while the next match is prepared, then the menu.
    press("Core/PopUpCanvas/SafeArea/PopUp_Result(Clone)/Panel/Buttons/Btn_MainMenu");
    frames(2);
    shoot("loading", kShapes[3]);
    // Its spinner is a ring of dots: white on the ring, the shade in its corners and middle
    // (not a white square).
    GameObject* spinner = UiDriver(engine()).find("Core/NetworkLoadingUI/FullLoading/Img_Spinner");
    ASSERT_NE(spinner, nullptr);
    ASSERT_TRUE(spinner->activeInHierarchy());
    const Rect sp = rectOf(*spinner);
    FrameCapture loading = loop().capture();
    const Vec4 white{1.f, 1.f, 1.f, 1.f};
    EXPECT_TRUE(colorNear(loading, {sp.x + sp.width * 0.5f, sp.y + sp.height * 0.86f}, white, 1, 0.1f)) << "the top dot";
    EXPECT_FALSE(colorNear(loading, {sp.x + sp.width * 0.5f, sp.y + sp.height * 0.5f}, white, 1, 0.3f)) << "its middle";
    EXPECT_FALSE(colorNear(loading, {sp.x + 2.f, sp.y + 2.f}, white, 1, 0.3f)) << "its corner";
    ASSERT_TRUE(framesUntil([&] { return !popups().CheckIsView("PopUp_Result") && hub()->InitAsyncComplete; }, 3000));
    frames(5);
    shoot("menu_after_match", kShapes[3]);
}

}  // namespace
}  // namespace engine::testing
