#pragma once
// A deterministic ad network for tests. Everything it answers is posted to the SDK, so it
// reaches the game at the next frame start like a real network's answer.
//
// Loads: each load takes the next entry of its format's `loadScript` (nullopt = loaded, a
// number = failed with that code); with the script used up, `holdLoads` keeps the load pending until
// finishLoad(), else it loads. Shows: each show takes the next entry of `showScript`, else
// `defaultShow`. Every call is counted.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace engine {

class ScriptedAdBackend final : public AdBackend {
public:
    enum class ShowOutcome {
        RewardThenHide,     // displayed, reward received, hidden
        HideWithoutReward,  // displayed, hidden (closed early)
        DisplayFail,        // display failed with `displayFailCode`
        Hold,               // displayed; the rest waits for finishShow()
    };

    bool autoInitialize = true;
    std::map<AdFormat, std::deque<std::optional<int>>> loadScript;
    bool holdLoads = false;
    std::deque<ShowOutcome> showScript;
    ShowOutcome defaultShow = ShowOutcome::RewardThenHide;
    int displayFailCode = -23;

    void initialize(AdSdk& sdk, const std::string& sdkKey) override;
    void load(AdSdk& sdk, AdFormat format, const std::string& unitId) override;
    void show(AdSdk& sdk, AdFormat format, const std::string& unitId) override;

    // Ends the oldest pending load of the format: loaded (nullopt) or failed with the code.
    // False when none is pending.
    bool finishLoad(AdSdk& sdk, AdFormat format, std::optional<int> error = std::nullopt);
    // Ends the oldest held show: with or without a reward. False when none is held.
    bool finishShow(AdSdk& sdk, bool rewarded);

    std::string sdkKey;
    int initializeCalls = 0;
    std::vector<std::pair<AdFormat, std::string>> loads;
    std::vector<std::pair<AdFormat, std::string>> shows;
    size_t loadCount(AdFormat format) const;
    size_t pendingLoads() const { return pendingLoads_.size(); }

private:
    std::deque<std::pair<AdFormat, std::string>> pendingLoads_;
    std::deque<std::pair<AdFormat, std::string>> heldShows_;
};

}  // namespace engine
