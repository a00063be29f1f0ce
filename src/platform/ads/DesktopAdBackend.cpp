/*
 * Plays the ad network locally, answering AdSdk through timers and a full-screen canvas. A valid
 * load waits on a timer before Loaded is posted; a show builds the canvas, posts Displayed and
 * leaves a one-second interval to count down, post the ending and destroy the canvas. The timer
 * callbacks hold copies of the format and id and a pointer to the SDK, but none to this backend.
 */
#include "platform/ads/DesktopAdBackend.h"

#include <cctype>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace engine {

bool DesktopAdBackend::isUnitId(const std::string& unitId) {
    if (unitId.size() != 16) return false;
    // The cast is needed because isxdigit is undefined for a negative char.
    for (char c : unitId)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

void DesktopAdBackend::initialize(AdSdk& sdk, const std::string&) { sdk.postInitialized(); }

void DesktopAdBackend::load(AdSdk& sdk, AdFormat format, const std::string& unitId) {
    if (!isUnitId(unitId)) {
        sdk.post({AdEventKind::LoadFailed, format, unitId, kErrorNoFill});
        return;
    }
    AdSdk* s = &sdk;
    engine_.timers().after(kLoadSeconds, [s, format, unitId] { s->post({AdEventKind::Loaded, format, unitId, 0}); },
                           nullptr, TimeKind::Real);
}

namespace {
std::string countdownText(AdFormat format, int left) {
    return fmt::format("{} - closes in {} s", format == AdFormat::Rewarded ? "Rewarded ad" : "Ad", left);
}
}  // namespace

void DesktopAdBackend::show(AdSdk& sdk, AdFormat format, const std::string& unitId) {
    GameObject* screen = createCanvas(engine_, kScreenName, nullptr, CanvasScalerSettings{}, kSortingOrder);
    auto& shade = screen->addComponent<Image>();
    shade.color = {0.f, 0.f, 0.f, 1.f};  // covers and blocks everything beneath
    // A band across the middle: the text is fitted into it, whatever the screen's shape.
    GameObject* label = createUiObject(engine_, "AdText", screen);
    label->getComponent<RectTransform>()->setAnchors({0.1f, 0.42f}, {0.9f, 0.58f});
    label->getComponent<RectTransform>()->setSizeDelta({0.f, 0.f});
    auto& text = label->addComponent<Text>();
    text.setText(countdownText(format, kShowSeconds));
    sdk.post({AdEventKind::Displayed, format, unitId, 0});

    AdSdk* s = &sdk;
    Engine* e = &engine_;
    Ref<Text> textRef(&text);
    ObjectRef screenRef(screen);
    engine_.timers().interval(
        1.0,
        [s, e, format, unitId, textRef, screenRef](int64_t tick) {
            // With kShowSeconds at 5, tick 0 writes 4 and tick 3 writes 1; tick 4 leaves 0 and
            // falls through to the closing steps.
            const int left = kShowSeconds - static_cast<int>(tick) - 1;
            if (left > 0) {
                if (textRef) textRef->setText(countdownText(format, left));
                return;
            }
            // The reward is posted before Hidden, so a listener that settles the ad on Hidden has
            // already been told of it.
            if (format == AdFormat::Rewarded) s->post({AdEventKind::RewardReceived, format, unitId, 0});
            s->post({AdEventKind::Hidden, format, unitId, 0});
            // Looked up through the reference, since the canvas may have gone during the
            // countdown.
            if (GameObject* obj = screenRef.get()) e->destroy(obj);
        },
        screen, TimeKind::Real);
}

}  // namespace engine
