/*
 * Checks UI elements on a running engine: objects are built under a canvas, driven through
 * UiDriver or direct setters, and read back as rectangles, texts, values or events. The fixture
 * starts with a canvas scale factor of 2, so expected screen pixels are twice the canvas units.
 * Effects that arrive with a frame, such as destruction, a changed safe area or video preparation,
 * are checked after step(). Counters and a recording component take the place of game handlers, so
 * a test can tell a missing event from a doubled one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RecycledList.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiDrawables.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiRaycast.h"
#include "platform/ui/UiTermSource.h"
#include "platform/ui/VideoPlayer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Both axes give the same ratio, 2048 / 1024 = 1200 / 600 = 2, so the result does not depend on
// how width and height are weighted. The canvas measures 1024 x 600 units.
class UiTest : public engine::testing::EngineTest {
protected:
    UiTest() {
        engine().screen().width = 2048;
        engine().screen().height = 1200;
        engine().screen().safeArea = {0, 0, 2048, 1200};
        CanvasScalerSettings s;
        s.mode = CanvasScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1024, 600};  // factor 2 on this screen
        canvas = createCanvas(engine(), "Canvas", nullptr, s);
    }

    // pos and size are in canvas units. The Image is the graphic that a press can hit. The
    // listener keeps the raw clicks pointer, so the counter must outlive the last click on the
    // button.
    GameObject* button(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, int* clicks) {
        GameObject* b = createUiObject(engine(), name, parent);
        auto* rt = b->getComponent<RectTransform>();
        rt->setAnchoredPosition(pos);
        rt->setSizeDelta(size);
        b->addComponent<Image>();
        b->addComponent<Button>().onClick.addListener([clicks] { ++*clicks; });
        return b;
    }

    GameObject* canvas = nullptr;
};

// Each handler appends its name and argument to one vector, so a single comparison checks which
// handlers ran, in what order and with what values.
struct Recorder : Component {
    std::vector<std::string> calls;
    void Hide() { calls.push_back("Hide"); }
    void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
    void Named(std::string s) { calls.push_back("Named " + s); }
};

}  // namespace

TEST_F(UiTest, ScaledCanvasPlacesNestedElementsInScreenPixels) {
    GameObject* panel = createUiObject(engine(), "Panel", canvas);
    auto* prt = panel->getComponent<RectTransform>();
    // With anchors and pivot all at the lower-left corner, the anchored position is the panel's
    // own corner in canvas units, and the local scale shrinks it towards that corner without
    // moving it.
    prt->setAnchors({0, 0}, {0, 0});
    prt->setPivot({0, 0});
    prt->setAnchoredPosition({10, 20});
    prt->setSizeDelta({200, 100});
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    GameObject* fill = createStretchedUiObject(engine(), "Fill", panel);

    EXPECT_EQ(canvas->getComponent<Canvas>()->size(), Vec2(1024, 600));
    // In numbers: 200 x 100 units scaled by 0.5 is 100 x 50, and times 2 is 200 x 100 pixels. The
    // position 10, 20 is not touched by the panel's own scale, only by the canvas, and becomes 20,
    // 40.
    EXPECT_EQ(prt->screenRect(), (Rect{20, 40, 200, 100}));  // scaled by 0.5, then by the canvas's 2
    EXPECT_EQ(fill->getComponent<RectTransform>()->canvasRect(), (Rect{10, 20, 100, 50}));
    // rect() is in the element's own space, before any scale and measured from its pivot. The
    // pivot is in the centre here, so a 200 x 100 rectangle starts at -100, -50.
    EXPECT_EQ(fill->getComponent<RectTransform>()->rect(), (Rect{-100, -50, 200, 100}));
}

// The factor is kept between asks: a change of the screen or of the scaler's fields is seen at
// the next ask.
TEST_F(UiTest, CanvasScaleFollowsTheScreenAndTheScaler) {
    auto* c = canvas->getComponent<Canvas>();
    auto* scaler = canvas->getComponent<CanvasScaler>();
    // An ASSERT, because the pointer is dereferenced below and a null one has to end the test
    // here.
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(c->scaleFactor(), 2.f);
    engine().screen().width = 1024;
    engine().screen().height = 600;
    EXPECT_EQ(c->scaleFactor(), 1.f);
    EXPECT_EQ(c->size(), Vec2(1024, 600));
    // 1024 / 512 and 600 / 300 are both 2, so the factor changes although the screen stays the
    // same.
    scaler->settings.referenceResolution = {512, 300};
    EXPECT_EQ(c->scaleFactor(), 2.f);
    // Width and height now disagree, 1024 / 512 = 2 against 600 / 600 = 1, which lets the match
    // value decide the result.
    scaler->settings.referenceResolution = {512, 600};
    scaler->settings.matchWidthOrHeight = 1.f;  // follows the height alone
    EXPECT_EQ(c->scaleFactor(), 1.f);
    scaler->settings.mode = CanvasScaleMode::ConstantPixelSize;
    scaler->settings.scaleFactor = 4.f;
    // In this mode the reference resolution plays no part: 1024 / 4 = 256 and 600 / 4 = 150.
    EXPECT_EQ(c->size(), Vec2(256, 150));
    scaler->settings.scaleFactor = std::nanf("");  // never kept as equal; falls back to 1
    EXPECT_EQ(c->scaleFactor(), 1.f);
    // A valid factor after the NaN must take effect again, so the fallback of 1 may not stick.
    scaler->settings.scaleFactor = 3.f;
    EXPECT_EQ(c->scaleFactor(), 3.f);
}

TEST_F(UiTest, SafeAreaFollowsTheScreen) {
    // The object stays inactive until its parent, the safe area and the component are all in
    // place, so the first rectangle checked is the one set on activation, with no frame run in
    // between.
    GameObject* safe = createUiObject(engine(), "SafeArea", nullptr);
    safe->setActive(false);
    safe->setParent(canvas, false);
    engine().screen().safeArea = {128, 0, 1792, 1200};
    safe->addComponent<SafeArea>();
    safe->setActive(true);
    EXPECT_EQ(safe->getComponent<RectTransform>()->screenRect(), (Rect{128, 0, 1792, 1200}));

    // This time nothing is toggled: the running component has to notice the new area itself within
    // one frame.
    engine().screen().safeArea = {0, 100, 2048, 1100};
    step();
    EXPECT_EQ(safe->getComponent<RectTransform>()->screenRect(), (Rect{0, 100, 2048, 1100}));
}

TEST_F(UiTest, ClickNeedsAnActiveInteractableElementOnTop) {
    int menuClicks = 0, closeClicks = 0;
    // Play spans -100..100 across around the canvas centre and Close spans 250..350, so they never
    // overlap. Whatever blocks Play below is the popup's own full-screen image, not its button.
    GameObject* menu = button("Play", canvas, {0, 0}, {200, 100}, &menuClicks);
    GameObject* label = createStretchedUiObject(engine(), "Label", menu);
    label->addComponent<Text>().setText("Play");
    UiDriver ui(engine());

    EXPECT_EQ(ui.click("Canvas/Play"), UiActResult::Done) << ui.dump();  // its own label never blocks it
    EXPECT_EQ(menuClicks, 1);

    // A full-screen popup drawn above blocks the menu; its own button still works.
    GameObject* popup = createStretchedUiObject(engine(), "Popup", canvas);
    popup->addComponent<Image>();
    button("Close", popup, {300, 0}, {100, 100}, &closeClicks);
    // A blocked click reaches no handler, which is why menuClicks is still 1 after the two clicks
    // here.
    EXPECT_EQ(ui.click("Canvas/Play"), UiActResult::Blocked);
    EXPECT_EQ(ui.click("Canvas/Popup/Close"), UiActResult::Done);
    EXPECT_EQ(menuClicks, 1);
    EXPECT_EQ(closeClicks, 1);

    // A background that is no hit target lets the click through; so does an inactive popup.
    popup->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui.click("Canvas/Play"), UiActResult::Done);
    popup->getComponent<Image>()->raycastTarget = true;
    popup->setActive(false);
    EXPECT_EQ(ui.click("Canvas/Play"), UiActResult::Done);
    EXPECT_EQ(ui.click("Canvas/Popup/Close"), UiActResult::Inactive);

    // A canvas with a higher sorting order is drawn above, whatever the scene order.
    GameObject* top = createCanvas(engine(), "Overlay", nullptr, {}, 10);
    // Shade covers the whole screen from a canvas of order 10, so Play is reachable at order 20
    // and blocked at order 0.
    createStretchedUiObject(engine(), "Shade", top)->addComponent<Image>();
    canvas->getComponent<Canvas>()->sortingOrder = 20;
    EXPECT_EQ(ui.click("Canvas/Play"), UiActResult::Done);
    canvas->getComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(ui.click("Canvas/Play"), UiActResult::Blocked);
    top->setActive(false);

    // The overlay was hidden first, so that the refusal comes from the button's own state and not
    // from something above it.
    menu->getComponent<Button>()->interactable = false;
    EXPECT_EQ(ui.click("Canvas/Play"), UiActResult::NotInteractable);
    EXPECT_EQ(ui.click("Canvas/Nothing"), UiActResult::NotFound);
    // The four are the first click, the one through the non-target background, the one with the
    // popup hidden and the one at sorting order 20. Refused clicks add nothing.
    EXPECT_EQ(menuClicks, 4);
    EXPECT_NE(ui.dump().find("Text=\"Play\""), std::string::npos) << ui.dump();
}

// Unlike click(), a tap is a real press that goes to whatever is on top, and the result only says
// whether the named element or a child of it took that press. A false result can therefore still
// have clicked something else.
TEST_F(UiTest, TapCountsOnlyWhenTheElementOrItsChildTakesThePress) {
    int playClicks = 0, closeClicks = 0;
    GameObject* play = button("Play", canvas, {0, 0}, {200, 100}, &playClicks);
    createStretchedUiObject(engine(), "Label", play)->addComponent<Text>().setText("Play");
    UiDriver ui(engine());

    EXPECT_TRUE(ui.tap("Canvas/Play"));
    // False, yet the press did land on Play, so playClicks goes from 1 to 2.
    EXPECT_FALSE(ui.tap("Canvas/Play/Label"));  // the button holding the label took the press
    EXPECT_EQ(playClicks, 2);

    GameObject* popup = createStretchedUiObject(engine(), "Popup", canvas);
    popup->addComponent<Image>();
    // Close shares its centre with Play and with the popup. Both of the next taps land on it, one
    // returning false and one true, and closeClicks reaches 2.
    button("Close", popup, {0, 0}, {100, 100}, &closeClicks);
    EXPECT_FALSE(ui.tap("Canvas/Play"));  // the popup's button above it took the press
    EXPECT_TRUE(ui.tap("Canvas/Popup"));  // its child took it
    EXPECT_EQ(playClicks, 2);
    EXPECT_EQ(closeClicks, 2);

    popup->setActive(false);
    EXPECT_FALSE(ui.tap("Canvas/Popup/Close"));
    EXPECT_FALSE(ui.tap("Canvas/Nothing"));
    EXPECT_TRUE(ui.tap("Canvas/Play"));
    EXPECT_EQ(playClicks, 3);
}

TEST_F(UiTest, BindingsSurviveRemoveAllAndGoQuietWithTheirTarget) {
    GameObject* host = engine().createObject("Host");
    auto& rec = host->addComponent<Recorder>();
    UiEvent<> click;
    // bind() stores a handler with its target and a fixed argument, and the binding can be read
    // back as names and text. addListener() adds a plain callable. removeAllListeners() drops only
    // the second kind.
    click.bind(rec, "Hide", &Recorder::Hide);
    click.bind(rec, "Pick", &Recorder::Pick, 3);
    int runtime = 0;
    click.addListener([&] { ++runtime; });
    click.removeAllListeners();
    click.addListener([&] { ++runtime; });
    click.invoke();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Hide", "Pick 3"}));
    // The listener added before removeAllListeners() is gone, so one invoke counts 1 and not 2.
    EXPECT_EQ(runtime, 1);
    // An ASSERT, because the next lines index the second entry.
    ASSERT_EQ(click.bindings().size(), 2u);
    EXPECT_EQ(click.bindings()[1].component, "Recorder");
    EXPECT_EQ(click.bindings()[1].handler, "Pick");
    EXPECT_EQ(click.bindings()[1].argument, "3");

    UiEvent<std::string> edit;
    // bindDynamic() hands on the value given to invoke(), where bind() passes the argument fixed
    // at binding time.
    edit.bindDynamic(rec, "Named", &Recorder::Named);
    edit.invoke("x");
    EXPECT_EQ(rec.calls.back(), "Named x");

    // After the step rec refers to a destroyed component and must not be read again, so only the
    // runtime counter is checked from there.
    engine().destroy(host);
    step();
    click.invoke();  // the target is gone: the bindings do nothing, the listener still runs
    EXPECT_EQ(runtime, 2);
}

TEST_F(UiTest, InputFieldKeepsOneLineWithinItsLimitAndEndsEdits) {
    GameObject* obj = createUiObject(engine(), "Name", canvas);
    obj->addComponent<Image>();
    auto& field = obj->addComponent<InputField>();
    field.setCharacterLimit(4);
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](std::string s) { ended.push_back(s); });
    UiDriver ui(engine());

    // The line break is dropped and does not count towards the limit of 4, so the fifth syllable
    // is the one cut. Each syllable takes three bytes in UTF-8, and a cut at four bytes would
    // split the second one.
    EXPECT_EQ(ui.submit("Canvas/Name", "가나\n다라마"), UiActResult::Done);  // cut on characters, not bytes
    EXPECT_EQ(field.text(), "가나다라");
    // Submitting an empty text is still an edit that ends, so it reports an empty string.
    EXPECT_EQ(ui.submit("Canvas/Name", ""), UiActResult::Done);
    EXPECT_EQ(ended, (std::vector<std::string>{"가나다라", ""}));
    // The limit holds for text set from code too: abcdef becomes abcd, while ended keeps its two
    // entries.
    field.setText("abcdef");  // code writes no event
    EXPECT_EQ(ui.text("Canvas/Name"), "abcd");
    EXPECT_EQ(ended.size(), 2u);
    field.interactable = false;
    EXPECT_EQ(ui.submit("Canvas/Name", "zz"), UiActResult::NotInteractable);
}

TEST_F(UiTest, ValuesStayInTheirRanges) {
    GameObject* obj = createUiObject(engine(), "Bars", canvas);
    auto& img = obj->addComponent<Image>();
    auto& bar = obj->addComponent<Scrollbar>();
    auto& slider = obj->addComponent<Slider>();
    auto& toggle = obj->addComponent<Toggle>();
    const float nan = std::nanf("");
    struct Case {
        float in, want;
    };
    // Values below 0 and above 1 are clamped. NaN needs a case of its own, since it compares false
    // with both limits and could pass through a simple clamp; it has to become 0.
    for (Case c : {Case{-1, 0}, Case{0.25f, 0.25f}, Case{7, 1}, Case{nan, 0}}) {
        img.setFillAmount(c.in);
        bar.setSize(c.in);
        EXPECT_EQ(img.fillAmount(), c.want) << c.in;
        EXPECT_EQ(bar.size(), c.want) << c.in;
    }
    slider.setRange(10, 20);
    slider.wholeNumbers = true;
    // Rounded to 15 first and then normalised: (15 - 10) / (20 - 10) = 0.5.
    slider.setValue(14.6f);
    EXPECT_EQ(slider.value(), 15.f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
    slider.setValue(99);
    EXPECT_EQ(slider.value(), 20.f);
    int changes = 0;
    toggle.onValueChanged.addListener([&](bool) { ++changes; });
    // Only this first call notifies. The second sets the value the toggle already has, and the
    // third passes false to change it silently.
    toggle.setIsOn(true);
    toggle.setIsOn(true);
    toggle.setIsOn(false, false);
    EXPECT_EQ(changes, 1);
    UiDriver ui(engine());
    // The NaN case, last in the loop, left the image's fill at 0, while the slider on the same
    // object stands at the top of its range.
    EXPECT_EQ(ui.fill("Canvas/Bars"), 0.f);  // the image's fill comes first
}

// A bar's handle covers its size of the track at its value, inside the rim its size delta
// keeps: an HP bar's fill shrinks with the HP, a progress bar's grows from the left.
TEST_F(UiTest, AScrollbarPlacesItsHandleByItsSizeAndValue) {
    GameObject* track = createUiObject(engine(), "Track", canvas);
    auto* trt = track->getComponent<RectTransform>();
    trt->setAnchors({0, 0}, {0, 0});
    trt->setPivot({0, 0});
    trt->setSizeDelta({100, 10});  // 200 x 20 pixels from the lower-left corner
    auto& bar = track->addComponent<Scrollbar>();
    GameObject* fill = createUiObject(engine(), "Fill", track);
    auto* frt = fill->getComponent<RectTransform>();
    // The delta of -4 units leaves 10 - 4 = 6 units of height with 2 above and below, hence y = 4
    // and height 12 in pixels.
    frt->setSizeDelta({0, -4});
    bar.setSize(0.5f);
    // The size was set while the bar had no handle yet, so attaching one must apply the size
    // already stored.
    bar.setHandleRect(frt);  // placed at once
    EXPECT_EQ(frt->screenRect(), (Rect{0, 4, 100, 12}));
    struct Case {
        float size, value;
        Rect want;
    };
    // The handle starts at value * (1 - size) of the track. Size 0.25 at value 1 gives 0.75 * 200
    // = 150 pixels, and size 0.5 at value 0.5 gives 50. Size 3 is clamped to 1, which leaves no
    // room to move, so the value has no effect.
    for (Case c : {Case{0.25f, 0.f, {0, 4, 50, 12}}, Case{1.f, 0.f, {0, 4, 200, 12}}, Case{0.f, 0.f, {0, 4, 0, 12}},
                   Case{0.25f, 1.f, {150, 4, 50, 12}}, Case{0.5f, 0.5f, {50, 4, 100, 12}}, Case{3.f, 0.5f, {0, 4, 200, 12}}}) {
        bar.setSize(c.size);
        bar.setValue(c.value);
        EXPECT_EQ(frt->screenRect(), c.want) << c.size << " at " << c.value;
    }
}

namespace {

// Counts refreshes, so the test can see that a refresh reaches the existing cell.
struct Cell : CellView {
    int refreshes = 0;
    void refreshCellView() override { ++refreshes; }
};

// Supplies 100 entries of 150 units, 15000 in all. It never builds a cell itself but asks the list
// for one, which is either a recycled cell or a new one from the template.
struct Source : Component, RecycledListDelegate {
    int count = 100;
    int made = 0;
    int numberOfCells(RecycledList&) override { return count; }
    float cellViewSize(RecycledList&, int) override { return 150; }
    CellView* cellView(RecycledList& list, int dataIndex, int) override {
        CellView* c = list.getCellView("Cells/Row");
        // A recycled cell still carries the name of the entry it showed before, so the name is set
        // on each request.
        if (c) c->gameObject().setName("Cell " + std::to_string(dataIndex));
        return c;
    }
};

}  // namespace

TEST_F(UiTest, RecycledListKeepsCellsOnlyForWhatIsInView) {
    int built = 0;
    // built counts template calls and so tells new cells from recycled ones.
    engine().resources().registerTemplate("Cells/Row", [&built](Engine& e) {
        ++built;
        GameObject* row = createUiObject(e, "Row", nullptr);
        row->addComponent<Cell>();
        return row;
    });
    GameObject* obj = createUiObject(engine(), "List", canvas);
    obj->getComponent<RectTransform>()->setSizeDelta({400, 300});
    auto& list = obj->addComponent<RecycledList>();
    auto& source = obj->addComponent<Source>();
    list.setDelegate(&source);

    list.reloadData(0);
    // The viewport is 300 high and holds entries 0 and 1. Entry 2 starts exactly at 300 and does
    // not count as in view.
    ASSERT_EQ(list.activeCells().size(), 2u);
    EXPECT_EQ(list.activeCells()[0]->gameObject().name(), "Cell 0");
    EXPECT_EQ(built, 2);

    // Entry 6 covers 900..1050 and entry 8 covers 1200..1350, so both are cut by the edges of the
    // view and still need a cell.
    list.setScrollPosition(1000);  // 1000..1300 holds entries 6, 7 and 8
    std::vector<int> shown;
    for (CellView* c : list.activeCells()) shown.push_back(c->dataIndex());
    EXPECT_EQ(shown, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(built, 3);  // two recycled, one new

    // The argument is a fraction of the scrollable range, 15000 - 300 = 14700, so 1 is the end and
    // 0 the start.
    list.reloadData(1);  // the end: 14700..15000 holds entries 98 and 99
    shown.clear();
    for (CellView* c : list.activeCells()) shown.push_back(c->dataIndex());
    EXPECT_EQ(shown, (std::vector<int>{98, 99}));
    EXPECT_EQ(built, 3);
    // The 300 high viewport is centred on the canvas, so its lower edge lies at 600 / 2 - 150 =
    // 150.
    EXPECT_EQ(list.activeCells()[1]->gameObject().getComponent<RectTransform>()->canvasRect().y,
              canvas->getComponent<Canvas>()->size().y / 2 - 150);  // the last cell ends at the viewport's bottom

    list.refreshActiveCellViews();
    EXPECT_EQ(static_cast<Cell*>(list.activeCells()[0])->refreshes, 1);

    // With no entries left the old cells must go and the scroll position returns to 0.
    source.count = 0;
    list.reloadData(0);
    EXPECT_TRUE(list.activeCells().empty());
    EXPECT_EQ(list.scrollPosition(), 0.f);
}

TEST_F(UiTest, ModelVideoAndLocalisedText) {
    engine().resources().registerTemplate("3D/A", [](Engine& e) { return e.createObject("A"); });
    GameObject* obj = createUiObject(engine(), "View", canvas);
    auto& view = obj->addComponent<ModelView>();
    ASSERT_TRUE(view.showModel("3D/A"));
    GameObject* first = view.model();
    EXPECT_TRUE(view.showModel("3D/A"));
    EXPECT_EQ(view.model(), first);  // same path keeps the loaded model
    // A failed load does not keep the former model: the view ends up empty.
    EXPECT_FALSE(view.showModel("3D/Missing"));
    EXPECT_EQ(view.model(), nullptr);

    auto& video = obj->addComponent<VideoPlayer>();
    int prepared = 0, errors = 0;
    video.prepareCompleted.add([&](VideoPlayer&) { ++prepared; });
    video.errorReceived.add([&](VideoPlayer&, const std::string&) { ++errors; });
    // No url is set yet, so prepare() reports one error and completes nothing.
    video.prepare();
    EXPECT_EQ(errors, 1);
    video.url = "https://example.invalid/a.mp4";
    // play() on an unprepared player starts the preparation and remembers the request, so playback
    // begins some frames later without a second call.
    video.play();
    EXPECT_FALSE(video.isPlaying());
    step(2);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(video.isPlaying());

    GameObject* label = createUiObject(engine(), "Label", canvas);
    label->addComponent<Text>();
    auto& loc = label->addComponent<LocalizedText>();
    loc.setTerm("Text_Hello");
    EXPECT_EQ(label->getComponent<Text>()->text(), "Text_Hello");  // no translations: the term shows
    engine().addService<UiTermSource>().setLookup([](std::string_view t) -> std::optional<std::string> {
        if (t == "Text_Hello") return "안녕";
        return std::nullopt;
    });
    // The label took its text before a lookup existed. Switching it off and on makes it look the
    // term up again.
    label->setActive(false);
    label->setActive(true);
    EXPECT_EQ(label->getComponent<Text>()->text(), "안녕");
}

// The renderer's list holds every shown element with its kind, and an element leaves it when
// it is disabled, its object hidden or destroyed; a selectable joins even when it draws nothing.
TEST_F(UiTest, ShownElementsAreListedForTheRendererWithTheirKind) {
    // Returns no value for an element that is not listed. That differs from UiDrawKind::None,
    // which means listed but drawing nothing, as for the button below.
    auto kindOf = [&](const Component& c) -> std::optional<UiDrawKind> {
        for (const auto& e : UiDrawables::of(engine()).entries())
            if (e.element == &c) return e.kind;
        return std::nullopt;
    };
    GameObject* o = createUiObject(engine(), "Row", canvas);
    auto& image = o->addComponent<Image>();
    auto& text = o->addComponent<Text>();
    auto& slider = o->addComponent<Slider>();
    auto& button = o->addComponent<Button>();
    GameObject* child = createUiObject(engine(), "Field", o);
    auto& field = child->addComponent<InputField>();
    EXPECT_EQ(kindOf(image), UiDrawKind::Image);
    EXPECT_EQ(kindOf(text), UiDrawKind::Text);
    EXPECT_EQ(kindOf(slider), UiDrawKind::Slider);
    EXPECT_EQ(kindOf(button), UiDrawKind::None);
    EXPECT_EQ(kindOf(field), UiDrawKind::InputField);

    // Disabling one component removes just that entry, while hiding an object removes the elements
    // on it until it is shown again.
    text.setEnabled(false);
    EXPECT_FALSE(kindOf(text));
    child->setActive(false);
    EXPECT_FALSE(kindOf(field));
    child->setActive(true);
    EXPECT_EQ(kindOf(field), UiDrawKind::InputField);
    // Destroying the row also takes its child along. The component references are invalid after
    // the step, so the whole list is checked for being empty.
    engine().destroy(o);
    step(1);
    EXPECT_TRUE(UiDrawables::of(engine()).entries().empty());
}
