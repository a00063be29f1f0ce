#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "WindowFixture.h"
#include "platform/fx/EdgeIndicator.h"
#include "platform/fx/FollowCamera.h"
#include "platform/input/InputActions.h"
#include "platform/render/RenderShape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Picture.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInput.h"

namespace engine::testing {
namespace {

constexpr Vec4 kButtonBlue{0.20f, 0.40f, 0.90f, 1.f};
constexpr Vec4 kFillYellow{0.95f, 0.85f, 0.10f, 1.f};

// A small world (ground, a red box, a white ring, a marker far away) under a follow camera, and
// a canvas with a button, a half-filled bar and a text field.
class WindowSceneTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        Engine& e = engine();
        GameObject* ground = e.createObject("Ground");
        ground->addComponent<RenderShape>(RenderPrimitive::Plane, Vec3(60.f, 0.f, 60.f), Vec4(0.35f, 0.45f, 0.30f, 1.f));
        box = e.createObject("Box");
        box->addComponent<RenderShape>(RenderPrimitive::Box, Vec3(2.f), Vec4(0.90f, 0.10f, 0.10f, 1.f), Vec3(0.f, 1.f, 0.f));
        GameObject* ring = e.createObject("Ring");
        ring->transform().setLocalPosition({0.f, 0.05f, 0.f});
        ring->addComponent<RenderShape>(RenderPrimitive::Ring, Vec3(14.f, 0.f, 1.f), Vec4(1.f, 1.f, 1.f, 1.f));
        GameObject* far = e.createObject("FarAway");
        far->transform().setLocalPosition({400.f, 0.f, 0.f});
        far->addComponent<RenderShape>(RenderPrimitive::Capsule, Vec3(1.f, 2.f, 1.f), Vec4(0.10f, 0.90f, 0.90f, 1.f));
        far->addComponent<EdgeIndicator>().setTracking(true);
        GameObject* camObj = e.createObject("Camera");
        camera = &camObj->addComponent<FollowCamera>();
        camera->setTarget(box);
        camera->setDistance(16.f);

        GameObject* canvas = createCanvas(e, "Canvas", nullptr, CanvasScalerSettings{});
        GameObject* btn = createUiObject(e, "Btn", canvas);
        btn->getComponent<RectTransform>()->setAnchoredPosition({300.f, -150.f});
        btn->getComponent<RectTransform>()->setSizeDelta({200.f, 80.f});
        btn->addComponent<Image>().color = kButtonBlue;
        button = &btn->addComponent<Button>();
        button->onClick.addListener([this] { ++clicks; });
        GameObject* label = createUiObject(e, "Label", btn);
        label->getComponent<RectTransform>()->setSizeDelta({180.f, 40.f});
        label->addComponent<Text>().setText("시작 Play");

        GameObject* bar = createUiObject(e, "Bar", canvas);
        bar->getComponent<RectTransform>()->setAnchoredPosition({-300.f, 200.f});
        bar->getComponent<RectTransform>()->setSizeDelta({200.f, 30.f});
        auto& fill = bar->addComponent<Image>();
        fill.color = kFillYellow;
        fill.type = ImageType::Filled;
        fill.setFillAmount(0.5f);

        GameObject* fieldObj = createUiObject(e, "Field", canvas);
        fieldObj->getComponent<RectTransform>()->setAnchoredPosition({-300.f, -150.f});
        fieldObj->getComponent<RectTransform>()->setSizeDelta({240.f, 50.f});
        fieldObj->addComponent<Image>().color = {0.95f, 0.95f, 0.95f, 1.f};
        field = &fieldObj->addComponent<InputField>();
        field->onEndEdit.addListener([this](const std::string& t) { submitted = t; });
        frames(2);
    }

    Vec2 buttonCentre() const {
        Rect r = button->gameObject().getComponent<RectTransform>()->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    GameObject* box = nullptr;
    FollowCamera* camera = nullptr;
    Button* button = nullptr;
    InputField* field = nullptr;
    int clicks = 0;
    std::string submitted;
};

// What a person sees: the interface where its rectangles are, the world where the camera's
// projection puts it, and a marker at the edge for the tracked object out of sight.
TEST_F(WindowSceneTest, DrawsTheWorldFromTheCameraAndTheInterfaceOverIt) {
    FrameCapture shot = loop().capture();
    keep(shot, "window_scene");
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    // The button: blue at a corner of its rectangle (the label covers the middle).
    const Rect b = button->gameObject().getComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(colorNear(shot, {b.x + 8.f, b.y + 8.f}, kButtonBlue)) << "button";
    // Its label: white glyph pixels somewhere along the middle line.
    bool glyph = false;
    for (float x = b.x + 10.f; x < b.x + b.width - 10.f && !glyph; x += 1.f)
        glyph = colorNear(shot, {x, b.y + b.height * 0.5f}, {1.f, 1.f, 1.f, 1.f}, 0, 0.15f);
    EXPECT_TRUE(glyph) << "label";

    // The bar is filled on its left half only.
    const Rect bar = engine().find("Bar")->getComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(colorNear(shot, {bar.x + bar.width * 0.25f, bar.y + bar.height * 0.5f}, kFillYellow));
    EXPECT_FALSE(colorNear(shot, {bar.x + bar.width * 0.75f, bar.y + bar.height * 0.5f}, kFillYellow, 0, 0.2f));

    // The box's top face is lit red where the camera puts it.
    const Vec3 top = camera->worldToScreen({0.f, 2.f, 0.f});
    const Vec4 red = shot.pixel(static_cast<int>(top.x), static_cast<int>(top.y) - 6);
    EXPECT_GT(red.r, 0.6f);
    EXPECT_LT(red.g, 0.3f);
    EXPECT_LT(red.b, 0.3f);
    // The ring's band (radius 6.5 to 7) lies on the ground in front of the box, the ground
    // between them shows through its hole.
    const Vec3 onBand = camera->worldToScreen({0.f, 0.05f, -6.75f});
    EXPECT_TRUE(colorNear(shot, {onBand.x, onBand.y}, {1.f, 1.f, 1.f, 1.f}, 2, 0.25f)) << "ring";
    const Vec3 inHole = camera->worldToScreen({0.f, 0.f, -4.f});
    EXPECT_FALSE(colorNear(shot, {inHole.x, inHole.y}, {1.f, 1.f, 1.f, 1.f}, 0, 0.25f)) << "hole";

    // The object far to the right is marked at the right edge in its colour.
    bool marker = false;
    for (int y = 0; y < kHeight && !marker; y += 2)
        marker = colorNear(shot, {static_cast<float>(kWidth - 30), static_cast<float>(y)}, {0.1f, 0.9f, 0.9f, 1.f}, 6, 0.12f);
    EXPECT_TRUE(marker) << "edge marker";
}

// The mouse and fingers press what lies under them; keys reach the engine's keys and the
// action set; a press on a text field edits it until Enter.
TEST_F(WindowSceneTest, PointersAndKeysReachTheEngine) {
    pushClick(buttonCentre());
    loop().pumpEvents();
    EXPECT_EQ(clicks, 1);

    pushClick({20.f, static_cast<float>(kHeight) - 20.f});  // nothing there
    loop().pumpEvents();
    EXPECT_EQ(clicks, 1);

    // A finger: normalised coordinates from the top-left corner.
    const Vec2 c = buttonCentre();
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = c.x / kWidth;
        e.tfinger.y = 1.f - c.y / kHeight;
        SDL_PushEvent(&e);
    }
    loop().pumpEvents();
    EXPECT_EQ(clicks, 2);

    InputActions& actions = InputActions::of(engine());
    pushKey(SDLK_ESCAPE, true);
    pushKey(SDLK_w, true);
    loop().pumpEvents();
    EXPECT_TRUE(engine().input().getKeyDown(Key::Back));
    frames(1);
    EXPECT_TRUE(actions.direction().active());
    EXPECT_GT(actions.direction().value().y, 0.f);
    pushKey(SDLK_w, false);
    pushKey(SDLK_ESCAPE, false);
    frames(2);
    EXPECT_FALSE(actions.direction().active());

    const Rect f = field->gameObject().getComponent<RectTransform>()->screenRect();
    pushClick({f.x + f.width * 0.5f, f.y + f.height * 0.5f});
    loop().pumpEvents();
    ASSERT_EQ(loop().input().editing(), field);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "닉네임");
    SDL_PushEvent(&text);
    pushKey(SDLK_w, true);  // typing, not moving
    pushKey(SDLK_RETURN, true);
    loop().pumpEvents();
    EXPECT_EQ(loop().input().editing(), nullptr);
    EXPECT_EQ(field->text(), "닉네임");
    EXPECT_EQ(submitted, "닉네임");
    EXPECT_FALSE(engine().input().getKey(Key::W));
}

class Probe : public Component {
public:
    std::vector<std::string> heard;
    void onApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void onApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void onApplicationQuit() override { heard.push_back("quit"); }
};

// Focus, minimising, resizing and closing take the application's own paths.
TEST_F(WindowSceneTest, WindowEventsTakeTheApplicationPaths) {
    auto& probe = engine().createObject("Probe")->addComponent<Probe>();
    GameObject* safe = createUiObject(engine(), "Safe", engine().find("Canvas"));
    auto& safeArea = safe->addComponent<SafeArea>();
    (void)safeArea;

    pushKey(SDLK_d, true);
    pushMouse(SDL_MOUSEBUTTONDOWN, buttonCentre());
    loop().pumpEvents();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    loop().pumpEvents();
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
    // Losing focus lets go: no key stays held, and the pressed button does not click later.
    EXPECT_FALSE(engine().input().getKey(Key::D));
    pushMouse(SDL_MOUSEBUTTONUP, buttonCentre());
    loop().pumpEvents();
    EXPECT_EQ(clicks, 0);

    SDL_SetWindowSize(loop().window().handle(), 640, 480);
    EXPECT_TRUE(framesUntil([&] { return engine().screen().width == 640 && engine().screen().height == 480; }, 120));
    EXPECT_EQ(engine().screen().safeArea, (Rect{0.f, 0.f, 640.f, 480.f}));
    EXPECT_EQ(safe->getComponent<RectTransform>()->screenRect(), (Rect{0.f, 0.f, 640.f, 480.f}));
    EXPECT_EQ(loop().capture().width, 640);

    probe.heard.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop().run(std::nullopt, 5.0);  // returns at once: the close button quit the game
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"quit"}));
}

// A solid magenta image of 8 x 8 pixels, encoded as PNG or as BMP.
std::vector<uint8_t> magentaImage(bool png) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    const auto path = std::filesystem::temp_directory_path() / ("duvuzev-picture-" + std::to_string(::getpid()));
    if (png) IMG_SavePNG(s, path.c_str());
    else SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// A downloaded picture shows its image; bytes that are no PNG or JPEG (even a decodable BMP)
// show nothing.
TEST_F(WindowSceneTest, APictureShowsOnlyPngOrJpegBytes) {
    GameObject* canvas = engine().find("Canvas");
    auto picture = [&](const char* name, Vec2 at, std::vector<uint8_t> bytes) {
        GameObject* o = createUiObject(engine(), name, canvas);
        o->getComponent<RectTransform>()->setAnchoredPosition(at);
        o->getComponent<RectTransform>()->setSizeDelta({100.f, 100.f});
        o->addComponent<Picture>().setImageBytes(std::move(bytes));
        Rect r = o->getComponent<RectTransform>()->screenRect();
        return Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    };
    const Vec2 png = picture("Png", {0.f, 150.f}, magentaImage(true));
    const Vec2 bmp = picture("Bmp", {150.f, 150.f}, magentaImage(false));
    const Vec2 junk = picture("Junk", {-150.f, 150.f}, {0x89, 'P', 'N', 'G', 1, 2, 3});
    FrameCapture shot = loop().capture();
    const Vec4 magenta{1.f, 0.f, 1.f, 1.f};
    EXPECT_TRUE(colorNear(shot, png, magenta));
    EXPECT_FALSE(colorNear(shot, bmp, magenta, 0, 0.2f));
    EXPECT_FALSE(colorNear(shot, junk, magenta, 0, 0.2f));
    EXPECT_EQ(faultCount(), 0u);
}

// The two interface fonts have Hangul and Latin; an unknown id falls back to the default.
TEST_F(WindowTest, FontsHaveHangulAndLatin) {
    for (const char* id : {"Fonts/Font_EN", "Fonts/Font_KR", "", "Fonts/Unknown"}) {
        EXPECT_TRUE(loop().fonts().hasGlyph(id, U'가')) << id;
        EXPECT_TRUE(loop().fonts().hasGlyph(id, U'A')) << id;
    }
    loop().fonts().map("Fonts/Broken", FontFile{"/nonexistent/font.ttf", 0});
    EXPECT_EQ(loop().fonts().font("Fonts/Broken", 20), nullptr);
    ASSERT_TRUE(loop().fonts().error().has_value());
    EXPECT_NE(loop().fonts().error()->find("/nonexistent/font.ttf"), std::string::npos);
    // A text in a font that cannot be opened draws nothing and breaks nothing.
    GameObject* canvas = createCanvas(engine(), "Canvas", nullptr, CanvasScalerSettings{});
    auto& t = createUiObject(engine(), "T", canvas)->addComponent<Text>();
    t.setFontId("Fonts/Broken");
    t.setText("abc");
    frames(2);
    EXPECT_EQ(faultCount(), 0u);
}

// The window opens only on a driver that shows it: a named display's, or one asked for. With
// neither, no driver is tried (SDL's own fallback would draw into nothing).
TEST(WindowVideoDriver, OnlyTheDriversOfANamedDisplayOrTheOneAskedFor) {
    struct Case {
        const char* asked;
        const char* sdlEnv;
        const char* display;
        const char* wayland;
        const char* drivers;
    };
    const Case cases[] = {
        {"", nullptr, nullptr, nullptr, ""},
        {"", "", "", "", ""},
        {"", nullptr, ":0", nullptr, "x11"},
        {"", nullptr, nullptr, "wayland-0", "wayland"},
        {"", nullptr, ":0", "wayland-0", "x11,wayland"},
        {"", "offscreen", nullptr, nullptr, "offscreen"},
        {"offscreen", "x11", ":0", nullptr, "offscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.asked << " / " << (c.sdlEnv ? c.sdlEnv : "-") << " / "
                                        << (c.display ? c.display : "-") << " / " << (c.wayland ? c.wayland : "-"));
        EXPECT_EQ(videoDriversToTry(c.asked, c.sdlEnv, c.display, c.wayland), c.drivers);
    }
}

}  // namespace
}  // namespace engine::testing
