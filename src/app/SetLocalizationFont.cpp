/*
 * Copies the current font id from the localization data manager to the Text on the same object,
 * leaving the text unchanged when either is absent.
 */
#include "app/SetLocalizationFont.h"

#include "app/Core.h"
#include "app/LocalizationDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace duvuzev {

void SetLocalizationFont::onEnable() {
    auto* text = gameObject().getComponent<engine::Text>();
    if (!text) return;
    Core* core = Core::Instance();
    if (!core || !core->localizationDataManager) return;
    text->setFontId(core->localizationDataManager->GetCurrentFont());
}

}  // namespace duvuzev
