/*
 * Waits for the cross-promotion record and then shows the promoted app's title and video. onEnable
 * starts a timer that runs Check until the manager has targetData; Check then ends the timer,
 * shows the view and starts the player, whose prepareCompleted event reveals the picture.
 * Click_Button opens the store and hides the view, and the next onEnable starts the cycle again.
 */
#include "online/crosspromotion/Crosspromotion.h"

#include "online/crosspromotion/CrosspromotionManager.h"
#include "platform/core/Engine.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/VideoImage.h"

namespace duvuzev {

namespace {
void setActive(const engine::ObjectRef& obj, bool active) {
    if (engine::GameObject* o = obj.get()) o->setActive(active);
}
}  // namespace

// Only the child objects are hidden; the widget's own object stays active, since the check timer
// is tied to it.
void Crosspromotion::onCreate() {
    setActive(view, false);
    if (videoPlayer) videoPlayer->gameObject().setActive(false);
    setActive(videoImage, false);
}

void Crosspromotion::onEnable() {
    if (videoPlayer) {
        engine::Ref<Crosspromotion> self(this);
        prepareListener_ = videoPlayer->prepareCompleted.add([self](engine::VideoPlayer&) {
            if (self) self->PrepareCompleted();
        });
    }
    // Drops a timer left from before, so that no more than one check runs at a time.
    checkTimer.dispose();
    engine::Ref<Crosspromotion> self(this);
    checkTimer = engine().timers().interval(
        kCheckSeconds,
        [self](int64_t) {
            if (self) self->Check();
        },
        &gameObject());
}

void Crosspromotion::onDisable() {
    // The id is cleared after removal, so a second disable does not remove a listener twice.
    if (videoPlayer && prepareListener_) videoPlayer->prepareCompleted.remove(prepareListener_);
    prepareListener_ = 0;
    checkTimer.dispose();
}

void Crosspromotion::Check() {
    CrosspromotionManager* manager = CrosspromotionManager::Current();
    if (!manager || !manager->targetData) return;
    // The record is there, so polling ends; an earlier return leaves the timer running for another
    // try.
    checkTimer.dispose();
    setActive(view, true);
    if (gameTitle) gameTitle->setText(manager->targetData->gameTitle);
    if (videoPlayer) {
        // The player gets its URL and an active object before play is called.
        videoPlayer->url = manager->targetData->videoURL;
        videoPlayer->gameObject().setActive(true);
        videoPlayer->play();
    }
}

void Crosspromotion::PrepareCompleted() { setActive(videoImage, true); }

void Crosspromotion::Click_Button() {
    if (CrosspromotionManager* manager = CrosspromotionManager::Current(); manager && manager->targetData)
        engine::openUrl(manager->targetData->storeURL);
    // Hides the view even when there is no record to open.
    setActive(view, false);
}

engine::GameObject* Crosspromotion::BuildTemplate(engine::Engine& e) {
    // Stretched: the widget fills the place its holder gives it.
    engine::GameObject* root = engine::createStretchedUiObject(e, "Crosspromotion", nullptr);
    auto& widget = root->addComponent<Crosspromotion>();

    engine::GameObject* viewObj = engine::createStretchedUiObject(e, "View", root);
    viewObj->addComponent<engine::Image>().color = {0.08f, 0.09f, 0.12f, 1.f};  // behind the video's letterbox
    viewObj->addComponent<engine::Button>().onClick.bind(widget, "Click_Button", &Crosspromotion::Click_Button);
    widget.view = viewObj;

    engine::GameObject* titleObj = engine::createUiObject(e, "GameTitle", viewObj);
    auto* titleRect = titleObj->getComponent<engine::RectTransform>();
    titleRect->setAnchors({0.f, 0.f}, {1.f, 0.f});
    titleRect->setSizeDelta({0.f, 32.f});
    widget.gameTitle = &titleObj->addComponent<engine::Text>();

    engine::GameObject* playerObj = engine::createUiObject(e, "VideoPlayer", viewObj);
    widget.videoPlayer = &playerObj->addComponent<engine::VideoPlayer>();

    // The video's pictures, above the title strip.
    engine::GameObject* videoObj = engine::createStretchedUiObject(e, "VideoImage", viewObj);
    // The 32 matches the title strip's height above; change both together, or the video overlaps
    // the title or leaves a gap.
    videoObj->getComponent<engine::RectTransform>()->setOffsetMin({0.f, 32.f});
    videoObj->addComponent<engine::VideoImage>().player = widget.videoPlayer;
    widget.videoImage = videoObj;
    return root;
}

}  // namespace duvuzev
