/*
 * Downloads the promoted app's picture when the popup is enabled and turns taps into opening the
 * store page or hiding. The addresses come from the manager's targetData, so the record has to be
 * stored before the popup is shown. Disabling releases a running download, and the download
 * callback resets download_, so a valid id stands for a request not yet finished. BuildTemplate
 * ties the picture and both buttons to the component.
 */
#include "online/crosspromotion/PopUp_Crosspromotion.h"

#include <fmt/format.h>

#include "app/Core.h"
#include "app/GameUtils.h"
#include "online/crosspromotion/CrosspromotionManager.h"
#include "platform/core/Engine.h"
#include "platform/device/UrlOpener.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "ui/popups/PopupShells.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

void PopUp_Crosspromotion::onEnable() { startDownload(); }

void PopUp_Crosspromotion::onDisable() {
    // The callback resets the id when a download ends, so a finished one is not released again
    // here.
    if (download_.valid()) engine::httpClient().release(download_);
    download_ = {};
}

void PopUp_Crosspromotion::startDownload() {
    // Cleared first, so a reopened popup does not keep its former picture while the new one loads
    // or when a check below returns early.
    if (image) image->clear();
    CrosspromotionManager* manager = CrosspromotionManager::Current();
    if (!manager || !manager->targetData) return;
    const std::string& url = manager->targetData->imageURL;
    if (!engine::isWebAddress(url)) {
        GameUtils::Error("PopUp_Crosspromotion / the image address is not http or https");
        return;
    }
    const engine::Settings& settings = engine().settings();
    engine::HttpOptions options = engine::HttpOptions::fromSettings();
    // The common HTTP settings stay in force except for the total time and the size, which have
    // limits of their own for promotion images.
    options.totalTimeoutS = settings.getDouble("server.promotion_image_timeout_s");
    // A negative setting becomes 0 before the cast; -1 cast straight to size_t would turn into the
    // largest value and lift the limit.
    options.maxResponseBytes = static_cast<size_t>(std::max<int64_t>(0, settings.getInt("server.promotion_image_max_bytes")));
    engine::Ref<PopUp_Crosspromotion> self(this);
    download_ = engine::httpClient().get(
        url, {},
        [self](const engine::HttpResult& result) {
            if (!self) return;
            // Reset ahead of the returns below, so IsDownloading turns false after success and
            // failure alike.
            self->download_ = {};
            if (!self->image) return;
            // An empty body counts as a failure even when the request itself succeeded.
            if (result.succeeded() && !result.body.empty()) {
                self->image->setImageBytes(std::vector<uint8_t>(result.body.begin(), result.body.end()));
                return;
            }
            self->image->clear();
            GameUtils::Error("PopUp_Crosspromotion / image download / " + result.stateText);
        },
        options);
}

// Without a record no page opens, but the popup still closes.
void PopUp_Crosspromotion::ClickImage() {
    if (CrosspromotionManager* manager = CrosspromotionManager::Current(); manager && manager->targetData)
        engine::openUrl(manager->targetData->storeURL);
    ClickHide();
}

void PopUp_Crosspromotion::ClickHide() {
    Core* core = Core::Instance();
    // kName has the same text as CrosspromotionManager::kPopupName, by which the popup is shown;
    // the two must stay equal.
    if (core && core->uiPopUpManager) core->uiPopUpManager->Hide(kName);
}

engine::GameObject* PopUp_Crosspromotion::BuildTemplate(engine::Engine& e) {
    engine::GameObject* root = buildPopupShell(e, kName);
    auto& popup = root->addComponent<PopUp_Crosspromotion>();

    engine::GameObject* pictureObj = engine::createUiObject(e, "Image", root);
    auto* rect = pictureObj->getComponent<engine::RectTransform>();
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta({640.f, 360.f});
    auto& picture = pictureObj->addComponent<engine::Picture>();
    popup.image = &picture;
    auto& imageButton = pictureObj->addComponent<engine::Button>();
    imageButton.onClick.bind(popup, "ClickImage", &PopUp_Crosspromotion::ClickImage);

    engine::GameObject* closeObj = engine::createUiObject(e, "CloseButton", root);
    auto* closeRect = closeObj->getComponent<engine::RectTransform>();
    closeRect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Measured from the centre: the picture reaches 320 to the right and 180 up, and with centred
    // pivots this button spans 308 to 372 and 168 to 232, so it overlaps the picture's upper right
    // corner.
    closeRect->setAnchoredPosition({340.f, 200.f});
    closeRect->setSizeDelta({64.f, 64.f});
    // The common close sprite: a red disk with a white X.
    closeObj->addComponent<engine::Image>().setSpriteId("UI/Common/Btn_Close");
    auto& closeButton = closeObj->addComponent<engine::Button>();
    closeButton.onClick.bind(popup, "ClickHide", &PopUp_Crosspromotion::ClickHide);
    return root;
}

}  // namespace duvuzev
