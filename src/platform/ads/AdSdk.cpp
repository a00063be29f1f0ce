/*
 * Queues whatever a backend reports and hands it to the game's listeners in posting order.
 * Requests go straight to the backend, while each answer, including the refusals made here, passes
 * through post() and leaves the queue in deliver(). That is also where the SDK becomes initialised
 * and units become ready, so state and event change together.
 */
#include "platform/ads/AdSdk.h"

#include "platform/ads/ScriptedAdBackend.h"
#include "platform/core/Engine.h"

namespace engine {

const char* toText(AdEventKind kind) {
    switch (kind) {
    case AdEventKind::Loaded: return "Loaded";
    case AdEventKind::LoadFailed: return "LoadFailed";
    case AdEventKind::DisplayFailed: return "DisplayFailed";
    case AdEventKind::Displayed: return "Displayed";
    case AdEventKind::Clicked: return "Clicked";
    case AdEventKind::Hidden: return "Hidden";
    case AdEventKind::RewardReceived: return "RewardReceived";
    }
    return "?";
}

AdSdk& AdSdk::of(Engine& engine) {
    if (auto* sdk = engine.findService<AdSdk>()) return *sdk;
    AdSdk& sdk = engine.addService<AdSdk>(std::make_unique<ScriptedAdBackend>());
    AdSdk* self = &sdk;
    sdk.engine_ = &engine;
    sdk.hook_ = engine.addFrameHook(FramePhase::FrameStart, [self] { self->deliver(); });
    return sdk;
}

AdSdk::AdSdk(std::unique_ptr<AdBackend> backend) : backend_(std::move(backend)) {}

AdSdk::~AdSdk() = default;

void AdSdk::setBackend(std::unique_ptr<AdBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

void AdSdk::initializeSdk() {
    // initializing_ stays true until the backend's answer is delivered, so a second call in that
    // gap does not reach the backend.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    backend_->initialize(*this, sdkKey_);
}

void AdSdk::loadAd(AdFormat format, const std::string& unitId) {
    if (!initialized_) {
        post({AdEventKind::LoadFailed, format, unitId, kErrorNotInitialized});
        return;
    }
    backend_->load(*this, format, unitId);
}

bool AdSdk::isAdReady(AdFormat format, const std::string& unitId) const {
    return initialized_ && ready_.count({format, unitId}) > 0;
}

void AdSdk::showAd(AdFormat format, const std::string& unitId) {
    if (!isAdReady(format, unitId)) {
        post({AdEventKind::DisplayFailed, format, unitId, kErrorNotReady});
        return;
    }
    // Erased before the backend runs, so another show of this unit posts DisplayFailed until a new
    // Loaded is delivered, even if this show fails.
    ready_.erase({format, unitId});
    backend_->show(*this, format, unitId);
}

void AdSdk::postInitialized() { queue_.push_back({true, {}}); }

void AdSdk::post(AdEvent event) { queue_.push_back({false, std::move(event)}); }

size_t AdSdk::deliver() {
    // The count is fixed first: with 2 queued and a listener posting a third, 2 are delivered and
    // 1 waits. The empty check covers a listener that calls deliver() itself.
    size_t n = queue_.size();
    for (size_t i = 0; i < n && !queue_.empty(); ++i) {
        Posted p = std::move(queue_.front());
        queue_.pop_front();
        if (p.isInit) {
            if (initialized_) continue;
            initialized_ = true;
            initializing_ = false;
            initialized.invoke();
            continue;
        }
        // Marked before the listeners run, so one that calls showAd on Loaded finds the unit
        // ready.
        if (p.event.kind == AdEventKind::Loaded) ready_.insert({p.event.format, p.event.unitId});
        (p.event.format == AdFormat::Rewarded ? rewardedEvents : interstitialEvents).invoke(p.event);
    }
    return n;
}

}  // namespace engine
