/*
 * Drives the start-up from the entry scene on a test engine, frame by frame, and checks what the
 * screen and the logs show. StartupTest switches logging on, loads the scene and turns the
 * loader's log lines into the counts shown, while hooks put into CoreExtensions before the run
 * stand in for other modules. Further tests cover how Core, GameCanvas and StartLoader are found
 * or made on request, and how the log switch governs the debug console. StaticSet::IsLog is shared
 * static state, so it must be set before the action whose lines a test reads.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/AppSwitch.h"
#include "app/Core.h"
#include "app/CoreExtensions.h"
#include "app/DebugConsole.h"
#include "app/DebugOptions.h"
#include "app/GameCanvas.h"
#include "app/StartLoader.h"
#include "app/StaticSet.h"
#include "app/UserSecureDataManager.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "app/AppFixture.h"
#include "app/GameUtils.h"
#include "app/Localization.h"

namespace duvuzev {
namespace {

using testing::AppTest;

class StartupTest : public AppTest {
protected:
    // Runs the start-up from the entry scene; the counts it showed, from its log lines.
    std::vector<std::string> runStartup(int frames = 30) {
        // The switch is static and the counts are read from debug lines, so it is turned on for
        // the run and then put back for the caller's later checks.
        bool wasLog = StaticSet::IsLog;
        StaticSet::IsLog = true;
        EXPECT_TRUE(engine().loadScene(kEntrySceneName));
        step(frames);
        StaticSet::IsLog = wasLog;
        std::vector<std::string> shown;
        // A line counts only if it starts with the 17-character prefix: "SetLoadingSlider 3" gives
        // "3". The total is added here, so the text really on screen has to be checked through
        // loaderText().
        for (const auto& line : logs().lines(engine::LogChannel::Debug))
            if (line.rfind("SetLoadingSlider ", 0) == 0) shown.push_back(line.substr(17) + " / 10");
        return shown;
    }
    // The search includes inactive objects because the loader is hidden once start-up ends; the
    // entry scene must be loaded first, as the results are used without a null check.
    std::string loaderText() {
        return engine().findIncludingInactive("LoadingText")->getComponent<engine::Text>()->text();
    }
    // A stand-in for the match preparation: five counts, one per frame end.
    static engine::Task<void> fakePreparation() {
        for (int i = 0; i < 5; ++i) {
            StartLoader::Instance()->AddLoadingProcess();
            co_await engine::endOfFrame();
        }
    }
};

TEST_F(StartupTest, CountsOneToTenWithTheMatchPreparation) {
    engine().scenes().add("GamePlay", [](engine::Engine& e) { e.createObject("GamePlay"); });
    CoreExtensions::Add({.name = "match", .prepareMatch = [] { return fakePreparation(); }});
    auto shown = runStartup();
    // The loader's own steps give five counts and the preparation gives five: 1 and 2 come before
    // it, 3 to 7 from it, 8 to 10 after it.
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) expected.push_back(std::to_string(i) + " / 10");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(loaderText(), "10 / 10");

    auto* loader = engine().findIncludingInactive("StartLoader");
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->activeSelf());
    EXPECT_FALSE(engine().findIncludingInactive("GameCanvas")->activeSelf());
    auto* slider = engine().findIncludingInactive("LoadingSlider")->getComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    EXPECT_TRUE(engine::SoundLibrary::of(engine()).isPlaying("BGM_MainMenu_Loop"));
    EXPECT_EQ(faultCount(), 0u);

    // A later preparation counts on the hidden loader; the bar stays full.
    for (int i = 0; i < 5; ++i) StartLoader::Instance()->AddLoadingProcess();
    EXPECT_EQ(engine().findIncludingInactive("LoadingText")->getComponent<engine::Text>()->text(), "15 / 10");
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
}

TEST_F(StartupTest, WithoutTheMatchModuleTheStepsStillRun) {
    auto shown = runStartup();
    EXPECT_EQ(shown, (std::vector<std::string>{"1 / 10", "2 / 10", "3 / 10", "4 / 10", "5 / 10"}));
    EXPECT_EQ(faultCount(), 0u);  // absent scenes are not added, so no "no scene" fault
    ASSERT_NE(Core::Instance(), nullptr);
    EXPECT_TRUE(Core::Instance()->IsInit());
    EXPECT_EQ(engine().screen().sleepTimeout, -1);
}

TEST_F(StartupTest, AFailedStepIsReportedAndTheLoaderStaysVisible) {
    engine().scenes().add("GamePlay", [](engine::Engine& e) { e.createObject("GamePlay"); });
    // The co_return is never reached, but it makes the lambda a coroutine, so the exception
    // travels through the task; without it the throw would leave the call itself.
    CoreExtensions::Add({.name = "match", .prepareMatch = []() -> engine::Task<void> {
                             throw std::runtime_error("map missing");
                             co_return;
                         }});
    auto shown = runStartup();
    EXPECT_EQ(shown.back(), "2 / 10");
    EXPECT_EQ(loaderText(), "2 / 10");
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "StartLoader / start-up step 3"));
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "map missing"));
    EXPECT_TRUE(engine().find("StartLoader") != nullptr);
}

TEST_F(StartupTest, TheCrossPromotionHookRunsFirst) {
    int calls = 0;
    // Starts at -1 so that a hook that never ran can't pass for one that ran at count 0.
    float countAtCall = -1;
    CoreExtensions::Add({.name = "crosspromotion", .startupRequest = [&](Core&) {
                             ++calls;
                             countAtCall = StartLoader::Instance()->currentProcessNum;
                         }});
    runStartup(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(countAtCall, 0.f);
}

TEST_F(StartupTest, CoreInstanceFromTheTemplate) {
    Core* core = Core::Instance();
    ASSERT_NE(core, nullptr);
    // No frame has passed yet: outside a scene build, Instance() returns a core that is already
    // set up.
    EXPECT_TRUE(core->IsInit());
    EXPECT_EQ(core->gameObject().name(), "Core");
    EXPECT_EQ(Core::Instance(), core);
    EXPECT_TRUE(core->userSecureDataManager->GetCharacterPossession("Character_0"));
    step();
    EXPECT_EQ(Core::Instance(), core);
}

TEST_F(StartupTest, ASecondCoreRemovesItselfBeforeInit) {
    StaticSet::IsLog = true;
    Core* first = Core::Instance();  // from the template, before the scene
    ASSERT_TRUE(engine().loadScene("Core"));
    step(2);
    EXPECT_EQ(Core::Instance(), first);
    // One line, from the first core: the second was removed before its data manager reached
    // Init().
    EXPECT_EQ(logs().count(engine::LogChannel::Debug, "UserSecureDataManager / Init()"), 1u);
    int cores = 0;
    for (auto* root : engine().roots())
        if (root->getComponent<Core>()) ++cores;
    EXPECT_EQ(cores, 1);
}

TEST_F(StartupTest, ASecondCoreLeavesTheFirstOnesLanguage) {
    Core* first = Core::Instance();
    ASSERT_TRUE(engine().loadScene("Core"));
    step(2);
    EXPECT_EQ(Core::Instance(), first);
    EXPECT_EQ(Localization::of(engine()).currentLanguage(), "Korean");
}

// A scene whose builder asks for the core: the template copy is made inside that build, so its
// managers are not created yet when Instance() returns; they must still be set up in order.
TEST_F(StartupTest, CoreAskedForWhileAnotherSceneBuilds) {
    engine().scenes().add("Asker", [](engine::Engine& e) {
        e.createObject("Asker");
        Core::Instance();
    });
    ASSERT_TRUE(engine().loadScene("Asker"));
    step(2);
    Core* core = Core::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->IsInit());
    EXPECT_TRUE(core->userSecureDataManager->IsAvailable());
    EXPECT_EQ(Localization::of(engine()).currentLanguage(), "Korean");
    // The gold reaches storage with the pause and is read back after the relaunch, which shows
    // that the late set-up also tied the manager to its file.
    core->userSecureDataManager->AddGold(5);
    engine().sendApplicationPause(true);
    relaunch();
    EXPECT_EQ(Core::Instance()->userSecureDataManager->GetGold(), 5);
}

TEST_F(StartupTest, CoreObjectWithoutTheComponent) {
    StaticSet::IsLog = true;
    engine().createObject("Core");
    EXPECT_EQ(Core::Instance(), nullptr);
    // The second call searches and logs again: a failed lookup isn't remembered, and no template
    // copy is made while an object of that name exists.
    EXPECT_EQ(Core::Instance(), nullptr);
    EXPECT_EQ(logs().count(engine::LogChannel::Debug, "MainCore Instance Null"), 2u);
}

TEST_F(StartupTest, CanvasAndLoaderWithoutTheirObjects) {
    StaticSet::IsLog = true;
    EXPECT_EQ(GameCanvas::Instance(), nullptr);
    EXPECT_EQ(StartLoader::Instance(), nullptr);
    // A missing object is a silent null; the debug line comes only when the object exists without
    // its component, as below.
    EXPECT_EQ(logs().count(engine::LogChannel::Debug), 0u);
    engine().createObject("StartLoader");
    EXPECT_EQ(StartLoader::Instance(), nullptr);
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "StartLoader Instance Null"));
}

TEST_F(StartupTest, InitAgainDoesNothing) {
    StaticSet::IsLog = true;
    Core* core = Core::Instance();
    core->Init();
    step();
    EXPECT_EQ(logs().count(engine::LogChannel::Debug, "StaticSet / SetDatas ()"), 1u);
}

TEST_F(StartupTest, SetDatasByStoreType) {
    struct Case {
        int32_t appId;
        const char* version;
        int32_t code;
    };
    for (const Case& c : {Case{51, "0.0.3", 30}, Case{52, "0.0.2", 20}, Case{7, "0.0.1", 1}}) {
        auto* obj = engine().createObject("Core");
        auto& core = obj->addComponent<Core>();
        // Both pointers are set before Instance() and Init(), which turn the app id into a
        // version: 51 gives 0.0.3 with code 30.
        core.appSwitch = &obj->addComponent<AppSwitch>(c.appId);
        core.staticSet = &obj->addComponent<StaticSet>();
        ASSERT_EQ(Core::Instance(), &core);
        core.Init();
        EXPECT_EQ(core.staticSet->AppVersion, c.version) << c.appId;
        EXPECT_EQ(core.staticSet->AppVersionCode, c.code) << c.appId;
        engine().destroyImmediate(obj);
        // The found core is kept between calls, so it is forgotten here; otherwise the next
        // round's Instance() couldn't return the new object.
        Core::ResetForTests();
    }
}

TEST_F(StartupTest, DebugConsoleOnlyWithTheLogSwitch) {
    engine().loadScene(kEntrySceneName);
    step(3);
    EXPECT_FALSE(DebugConsole::of(engine()).started());
    // Every subsystem's developer lines follow the switch.
    for (auto channel : {engine::LogChannel::Debug, engine::LogChannel::Error})
        for (const auto& line : logs().lines(channel)) ADD_FAILURE() << line;
}

TEST_F(StartupTest, DebugOptionsThroughTheConsole) {
    // The console starts only if the switch is on during start-up, so it is set before the scene
    // loads.
    StaticSet::IsLog = true;
    engine().loadScene(kEntrySceneName);
    step(3);
    DebugConsole& console = DebugConsole::of(engine());
    ASSERT_TRUE(console.started());
    ASSERT_EQ(console.options().size(), 4u);
    EXPECT_EQ(console.options()[0].category, "치트키");
    EXPECT_TRUE(console.invoke("AddGold"));
    EXPECT_TRUE(console.invoke("AddGold"));
    EXPECT_DOUBLE_EQ(Core::Instance()->userSecureDataManager->GetGold(), 2e9);
    console.command("AddDiamond");
    EXPECT_DOUBLE_EQ(Core::Instance()->userSecureDataManager->GetDiamond(), 1e9);
    // Each answers with the balance now stored (the counters on screen wait for their refresh).
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "DebugConsole / AddGold / gold now 2000000000"));
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "DebugConsole / AddDiamond / diamonds now 1000000000"));
    EXPECT_TRUE(console.invoke("Log_Off"));
    // Earlier lines are cleared so that a record found below can only come after Log_Off.
    logs().clear();
    GameUtils::Log("after");
    GameUtils::Error("after");
    EXPECT_TRUE(logs().records().empty());
    EXPECT_FALSE(console.invoke("rm -rf"));
}

// One call reaches both lists, as a bare name in the first and inside an argument struct in the
// second. A plain TEST is enough, since DebugOptions is used here without an engine.
TEST(DebugOptionsEvents, PropertyChangedReachesBothHandlerLists) {
    DebugOptions options;
    std::string own, viaInterface;
    options.PropertyChanged.add([&](DebugOptions&, std::string_view n) { own = n; });
    options.InterfacePropertyChangedEventHandler.add(
        [&](DebugOptions&, const DebugOptions::PropertyChangedEventArgs& a) { viaInterface = a.propertyName; });
    options.OnPropertyChanged("IsLog");
    EXPECT_EQ(own, "IsLog");
    EXPECT_EQ(viaInterface, "IsLog");
}

}  // namespace
}  // namespace duvuzev
