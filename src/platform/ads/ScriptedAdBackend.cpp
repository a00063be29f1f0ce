/*
 * Answers requests from outcomes a test sets in advance, or parks them until the test ends them by
 * hand. load() and show() record the call first, then choose an outcome and post its events to the
 * SDK. Parked requests wait in two private queues, which finishLoad() and finishShow() work
 * through oldest first.
 */
#include "platform/ads/ScriptedAdBackend.h"

#include <algorithm>

namespace engine {

void ScriptedAdBackend::initialize(AdSdk& sdk, const std::string& key) {
    ++initializeCalls;
    sdkKey = key;
    // When this is off, the SDK stays uninitialised until the test calls postInitialized() itself.
    if (autoInitialize) sdk.postInitialized();
}

void ScriptedAdBackend::load(AdSdk& sdk, AdFormat format, const std::string& unitId) {
    loads.emplace_back(format, unitId);
    // The script outranks holdLoads: with entries {nullopt, 7} and holdLoads set, the first load
    // succeeds, the second fails with 7 and the third is held.
    if (auto& script = loadScript[format]; !script.empty()) {
        std::optional<int> r = script.front();
        script.pop_front();
        if (r) sdk.post({AdEventKind::LoadFailed, format, unitId, *r});
        else sdk.post({AdEventKind::Loaded, format, unitId, 0});
        return;
    }
    if (holdLoads) {
        pendingLoads_.emplace_back(format, unitId);
        return;
    }
    sdk.post({AdEventKind::Loaded, format, unitId, 0});
}

void ScriptedAdBackend::show(AdSdk& sdk, AdFormat format, const std::string& unitId) {
    shows.emplace_back(format, unitId);
    ShowOutcome outcome = defaultShow;
    // Both formats share this one script, so entries are used up in the order of the shows.
    if (!showScript.empty()) {
        outcome = showScript.front();
        showScript.pop_front();
    }
    switch (outcome) {
    case ShowOutcome::DisplayFail: sdk.post({AdEventKind::DisplayFailed, format, unitId, displayFailCode}); return;
    case ShowOutcome::RewardThenHide:
        sdk.post({AdEventKind::Displayed, format, unitId, 0});
        // An interstitial gets just Displayed and Hidden from this outcome.
        if (format == AdFormat::Rewarded) sdk.post({AdEventKind::RewardReceived, format, unitId, 0});
        sdk.post({AdEventKind::Hidden, format, unitId, 0});
        return;
    case ShowOutcome::HideWithoutReward:
        sdk.post({AdEventKind::Displayed, format, unitId, 0});
        sdk.post({AdEventKind::Hidden, format, unitId, 0});
        return;
    case ShowOutcome::Hold:
        sdk.post({AdEventKind::Displayed, format, unitId, 0});
        heldShows_.emplace_back(format, unitId);
        return;
    }
}

bool ScriptedAdBackend::finishLoad(AdSdk& sdk, AdFormat format, std::optional<int> error) {
    auto it = std::find_if(pendingLoads_.begin(), pendingLoads_.end(), [&](const auto& p) { return p.first == format; });
    if (it == pendingLoads_.end()) return false;
    // Copied out first, because erase invalidates the iterator.
    std::string unit = it->second;
    pendingLoads_.erase(it);
    if (error) sdk.post({AdEventKind::LoadFailed, format, unit, *error});
    else sdk.post({AdEventKind::Loaded, format, unit, 0});
    return true;
}

bool ScriptedAdBackend::finishShow(AdSdk& sdk, bool rewarded) {
    if (heldShows_.empty()) return false;
    // The binding holds a copy, so format and unit outlive the pop.
    auto [format, unit] = heldShows_.front();
    heldShows_.pop_front();
    if (rewarded && format == AdFormat::Rewarded) sdk.post({AdEventKind::RewardReceived, format, unit, 0});
    sdk.post({AdEventKind::Hidden, format, unit, 0});
    return true;
}

size_t ScriptedAdBackend::loadCount(AdFormat format) const {
    // Counts failed and held loads too, but not those AdSdk refuses before initialisation, which
    // never reach the backend.
    return static_cast<size_t>(std::count_if(loads.begin(), loads.end(), [&](const auto& l) { return l.first == format; }));
}

}  // namespace engine
