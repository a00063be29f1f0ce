#pragma once
// Chooses the text language of the localisation service and the font for the device language.
// The texts are Korean on every device (SetLanguage, from Core::Init); the font follows the
// device: "font_kr" on a Korean device, "font_en" on any other.

#include <map>
#include <string>

#include "platform/core/Component.h"

namespace duvuzev {

class LocalizationDataManager : public engine::Component {
public:
    enum class SystemLanguage { English, Korean };
    // Font key to font asset (the font id a text element draws with); filled in the core scene.
    using ParamDict = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* kFontEnglish = "font_en";
    static constexpr const char* kFontKorean = "font_kr";

    ParamDict fontAssets;
    SystemLanguage language = SystemLanguage::English;
    std::string fontKey = kFontEnglish;

    void SetLanguage();
    // fontAssets[fontKey], else fontAssets["font_en"], else "" (the text's default font).
    std::string GetCurrentFont() const;
    void FilterLanguage();

    void onCreate() override;
};

}  // namespace duvuzev
