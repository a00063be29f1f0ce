#pragma once
// The device screen and identity as the game sees them. Filled from settings; tests set fields.

#include <string>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Screen {
    int width = 1920;
    int height = 1080;
    Rect safeArea{0, 0, 1920, 1080};
    float dpi = 160;
    // "Android", "IPhonePlayer" or "Desktop".
    std::string platformKind = "Android";
    std::string platformName = "android";
    // BCP-47 style, e.g. "ko-KR".
    std::string locale = "ko-KR";
    // -1 = never sleep.
    int sleepTimeout = -2;
    std::string language() const;  // "ko" of "ko-KR"
    std::string region() const;    // "KR" of "ko-KR"
};

}  // namespace engine
