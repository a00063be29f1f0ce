#pragma once
// The loading screen of the start-up, on the object "StartLoader". Its start-up sequence runs
// one step per frame end and counts them on the bar ("count / 10", bar = count / 10):
//   1  the cross-promotion request is queued                       count 1
//   2  the scenes "MainMenu" and "GamePlay" are added               count 2
//   3  the first match is prepared (GamePlay.InitAsync counts 3-7)  count 8
//   4  the entry canvas and the loader hide; the menu music starts  count 9
//   5  done                                                         count 10
// Later match preparations count on the hidden loader (11, 12, ...); the bar stays full.
//
// A step that fails ends the sequence there (the loader stays at its last count) and is written
// to the always-on sink; the loader then shows `failureText`, so that a player is not left
// before a count that never moves.
//
// The steps that belong to other modules come through the core extensions (CoreExtensions.h:
// `startupRequest` in step 1, `prepareMatch` awaited in step 3, `afterStartup` at the end), so
// each module plugs in when it exists; an absent one is skipped (and a scene that is not
// registered is not added).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace duvuzev {

class StartLoader : public engine::Component {
public:
    static constexpr const char* kObjectName = "StartLoader";
    static constexpr float kStartupSteps = 10;

    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Text> loadingText;
    // Hidden until a start-up step fails.
    engine::Ref<engine::Text> failureText;
    static constexpr const char* kFailureTerm = "Text_StartLoader_Failed";
    float currentProcessNum = 0;
    float endProcessNum = kStartupSteps;

    static StartLoader* Instance();
    static void SetInstance();
    static void ResetForTests();

    void AddLoadingProcess();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void SetLoadingSlider(float processNum);
    engine::Task<void> RunStartup();

    static engine::Ref<StartLoader> _instance;
};

}  // namespace duvuzev
