/*
 * Drives the start-up as one coroutine and shows its progress as a count and a bar. onStart resets
 * the counters and launches RunStartup, which works through numbered steps, calls
 * AddLoadingProcess after the work of a step and then gives the engine a frame end. Other modules
 * take part through the callbacks in CoreExtensions. The shared instance is found by object name
 * on first use and held as a Ref, which the loader's own destruction clears.
 */
#include "app/StartLoader.h"

#include <algorithm>
#include <functional>
#include <vector>
#include <fmt/format.h>

#include "app/Core.h"
#include "app/CoreExtensions.h"
#include "app/GameCanvas.h"
#include "app/GameSoundManager.h"
#include "app/GameUtils.h"
#include "app/Localization.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace duvuzev {

engine::Ref<StartLoader> StartLoader::_instance;

namespace {
// The initializer runs during static initialization, which registers the reset without an explicit
// call; the bool exists just to give the lambda a place to run.
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { StartLoader::ResetForTests(); });
    return true;
}();

void addSceneIfRegistered(engine::Engine& e, const char* name) {
    if (e.scenes().has(name)) e.loadScene(name);
}
}  // namespace

void StartLoader::ResetForTests() {
    _instance.reset();
}

StartLoader* StartLoader::Instance() {
    SetInstance();
    return _instance.get();
}

// An instance already held is kept. Without a current engine or a loader object this returns
// silently, so a later Instance() call searches again.
void StartLoader::SetInstance() {
    if (_instance || !engine::Engine::hasCurrent()) return;
    engine::GameObject* obj = engine::Engine::current().find(kObjectName);
    if (!obj) return;
    _instance = obj->getComponent<StartLoader>();
    if (!_instance) GameUtils::Log("StartLoader Instance Null");
}

void StartLoader::onCreate() { engine().setTargetFrameRate(60); }

void StartLoader::onStart() {
    currentProcessNum = 0;
    endProcessNum = kStartupSteps;
    RunStartup().forget("StartLoader / start-up");
}

void StartLoader::onDestroy() {
    // Only the registered loader clears the reference; destroying another one leaves it in place.
    if (_instance.get() == this) _instance.reset();
}

void StartLoader::AddLoadingProcess() {
    currentProcessNum += 1;
    SetLoadingSlider(currentProcessNum);
}

// A count of 3 out of 10 shows "3 / 10" and sets the bar to 0.3; a count of 12 shows "12 / 10"
// while the bar is held at 1.
void StartLoader::SetLoadingSlider(float processNum) {
    int count = static_cast<int>(processNum);
    GameUtils::Log(fmt::format("SetLoadingSlider {0}", count));
    if (loadingText) loadingText->setText(fmt::format("{0} / {1}", count, static_cast<int>(endProcessNum)));
    // Later match preparations push the count past the end: the bar stays full.
    if (loadingSlider) loadingSlider->setValue(std::clamp(processNum / endProcessNum, 0.f, 1.f), false);
}

engine::Task<void> StartLoader::RunStartup() {
    // The component can be destroyed while the coroutine is suspended, so self is tested after
    // each co_await before members are used again.
    engine::Ref<StartLoader> self(this);
    // Declared outside the try so that the handler can name the step that failed.
    int step = 0;
    try {
        step = 1;
        if (Core* core = Core::Instance())
            for (const CoreExtension& ext : CoreExtensions::All())
                if (ext.startupRequest) ext.startupRequest(*core);
        AddLoadingProcess();
        co_await engine::endOfFrame();
        if (!self) co_return;

        step = 2;
        addSceneIfRegistered(engine(), "MainMenu");
        addSceneIfRegistered(engine(), "GamePlay");
        AddLoadingProcess();
        co_await engine::endOfFrame();
        if (!self) co_return;

        step = 3;
        if (engine().isSceneLoaded("GamePlay")) {
            // Copied: an extension registered while awaiting must not move the one awaited.
            std::vector<std::function<engine::Task<void>()>> preparations;
            for (const CoreExtension& ext : CoreExtensions::All())
                if (ext.prepareMatch) preparations.push_back(ext.prepareMatch);
            // Preparations run one after another in registration order; one that throws skips the
            // rest and the later steps.
            for (auto& prepare : preparations) {
                co_await prepare();
                if (!self) co_return;
            }
        }
        AddLoadingProcess();
        co_await engine::endOfFrame();
        if (!self) co_return;

        step = 4;
        if (GameCanvas* canvas = GameCanvas::Instance()) canvas->gameObject().setActive(false);
        if (StartLoader* loader = StartLoader::Instance()) loader->gameObject().setActive(false);
        if (Core* core = Core::Instance(); core && core->gameSoundManager)
            core->gameSoundManager->Play_BGM("BGM_MainMenu_Loop");
        AddLoadingProcess();
        co_await engine::endOfFrame();
        if (!self) co_return;

        step = 5;
        AddLoadingProcess();
        if (Core* core = Core::Instance())
            for (const CoreExtension& ext : CoreExtensions::All())
                if (ext.afterStartup) ext.afterStartup(*core);
    } catch (const engine::OperationCanceled&) {
        // Cancellation is passed on, so it is neither logged as a fault nor shown to the player as
        // a failed start.
        throw;
    } catch (...) {
        engine::log().fault(fmt::format("StartLoader / start-up step {}", step), engine::describeCurrentException());
        // The loader may be gone by the time an awaited preparation throws, so it is looked up
        // again; the fault above is logged either way.
        if (StartLoader* loader = self.get(); loader && loader->failureText) {
            loader->failureText->setText(Localization::current().translate(kFailureTerm));
            loader->failureText->gameObject().setActive(true);
        }
    }
}

}  // namespace duvuzev
