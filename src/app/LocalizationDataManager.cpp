/*
 * Loads a starting text language and picks a font key from the screen's language. The two choices
 * stay independent: changing the text language later leaves the font key alone.
 */
#include "app/LocalizationDataManager.h"

#include "app/Localization.h"
#include "platform/core/Engine.h"

namespace duvuzev {

void LocalizationDataManager::onCreate() {
    Localization::of(engine()).setCurrentLanguage("English");
    language = engine().screen().language() == "ko" ? SystemLanguage::Korean : SystemLanguage::English;
    FilterLanguage();
}

void LocalizationDataManager::FilterLanguage() {
    if (language == SystemLanguage::Korean) {
        fontKey = kFontKorean;
    } else {
        fontKey = kFontEnglish;
        // Brings any value other than Korean back to English, so language and fontKey agree after
        // the call.
        language = SystemLanguage::English;
    }
}

void LocalizationDataManager::SetLanguage() { Localization::of(engine()).setCurrentLanguage("Korean"); }

std::string LocalizationDataManager::GetCurrentFont() const {
    if (auto it = fontAssets.find(fontKey); it != fontAssets.end()) return it->second;
    if (auto it = fontAssets.find(kFontEnglish); it != fontAssets.end()) return it->second;
    return "";
}

}  // namespace duvuzev
