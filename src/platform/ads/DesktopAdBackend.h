#pragma once
// The desktop's ad network, so every ad button of the game can be used on this machine.
// Initialising succeeds at once; a load of a unit whose id is 16 hexadecimal digits succeeds
// after kLoadSeconds of real time (any other id fails with kErrorNoFill, as an unknown unit
// does with a real network); a show covers the screen with a UI-model canvas
// "DesktopAdScreen" that counts down kShowSeconds and then rewards (rewarded ads) and closes.
// Nothing leaves the machine.

#include <string>

#include "platform/ads/AdSdk.h"

namespace engine {

class Engine;

class DesktopAdBackend final : public AdBackend {
public:
    static constexpr double kLoadSeconds = 1.0;
    static constexpr int kShowSeconds = 5;
    static constexpr int kErrorNoFill = 204;
    static constexpr const char* kScreenName = "DesktopAdScreen";
    static constexpr int kSortingOrder = 1000;  // above the popups

    explicit DesktopAdBackend(Engine& engine) : engine_(engine) {}

    void initialize(AdSdk& sdk, const std::string& sdkKey) override;
    void load(AdSdk& sdk, AdFormat format, const std::string& unitId) override;
    void show(AdSdk& sdk, AdFormat format, const std::string& unitId) override;

    static bool isUnitId(const std::string& unitId);

private:
    Engine& engine_;
};

}  // namespace engine
