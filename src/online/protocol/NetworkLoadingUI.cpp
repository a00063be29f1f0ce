#include "online/protocol/NetworkLoadingUI.h"

#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/ui/ElementRefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace duvuzev {

namespace {

// The popups' canvas units, so the overlay lines up with what it covers.
const engine::CanvasScalerSettings kScaler{engine::CanvasScaleMode::ScaleWithScreenSize, 1.f, {1024.f, 600.f}, 0.5f};

// A state of the overlay: a shade over the whole screen that takes every press, so nothing
// beneath it (menu, popups, the match) can be pressed while it is up.
engine::GameObject* overlayState(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec4 shade) {
    engine::GameObject* obj = engine::createStretchedUiObject(e, name, parent);
    obj->addComponent<engine::Image>().color = shade;
    obj->setActive(false);
    return obj;
}

// The spinner's place: a square of `size` at `pos` from the centre of its parent.
void spinner(engine::Engine& e, engine::GameObject* parent, engine::Vec2 pos, float size) {
    engine::GameObject* obj = engine::createUiObject(e, "Img_Spinner", parent);
    auto* rect = obj->getComponent<engine::RectTransform>();
    rect->setAnchoredPosition(pos);
    rect->setSizeDelta({size, size});
    auto& img = obj->addComponent<engine::Image>();
    img.setSpriteId("UI/Common/Loading_Spinner");
    img.raycastTarget = false;
}

}  // namespace

NetworkLoadingUI& NetworkLoadingUI::CreateUnder(engine::GameObject& core) {
    engine::Engine& e = core.engine();
    engine::GameObject* root = engine::createCanvas(e, "NetworkLoadingUI", &core, kScaler, kSortingOrder);
    engine::GameObject* full = overlayState(e, "FullLoading", root, {0.f, 0.f, 0.f, 0.75f});
    spinner(e, full, {0.f, 40.f}, 96.f);
    engine::GameObject* label = engine::createUiObject(e, "Text_Loading", full);
    label->getComponent<engine::RectTransform>()->setSizeDelta({400.f, 60.f});
    label->getComponent<engine::RectTransform>()->setAnchoredPosition({0.f, -50.f});
    label->addComponent<engine::Text>();
    label->addComponent<engine::LocalizedText>().setTerm("Text_Loading");
    // The partial overlay keeps the screen visible and shows a small spinner in a corner.
    engine::GameObject* semi = overlayState(e, "SemiLoading", root, {0.f, 0.f, 0.f, 0.f});
    spinner(e, semi, {440.f, -230.f}, 64.f);
    auto& ui = root->addComponent<NetworkLoadingUI>();
    ui.fullLoading = full;
    ui.semiLoading = semi;
    ui.Bind(core.getComponent<NetworkDataList>());
    root->setActive(false);
    return ui;
}

void NetworkLoadingUI::Show_FullLoading() {
    engine::log().developer("Show_FullLoading()");
    NowFullLoading = true;
    gameObject().setActive(true);
    setShown(fullLoading, true);
    setShown(semiLoading, false);
}

void NetworkLoadingUI::Show_SemiLoading() {
    engine::log().developer("Show_SemiLoading()");
    NowSemiLoading = true;
    gameObject().setActive(true);
    setShown(semiLoading, true);
    setShown(fullLoading, false);
}

void NetworkLoadingUI::Show_FullLoading_Force() {
    engine::log().developer("Show_FullLoading_Force()");
    Show_FullLoading();
    if (!forceLoading) forceLoadingTryHide = 0;
    forceLoading = true;
}

bool NetworkLoadingUI::queueEmpty() {
    if (!dataList_) dataList_ = gameObject().getComponentInParent<NetworkDataList>();
    return !dataList_ || dataList_->listData.empty();
}

void NetworkLoadingUI::Hide() {
    if (forceLoading && !queueEmpty() && forceLoadingTryHide < forceLoadingHideCount) {
        ++forceLoadingTryHide;
        engine::log().developer("NetworkLoadingUI / Hide Failed By ForceLoading");
        return;
    }
    forceLoading = false;
    engine::log().developer("NetworkLoadingUI / Hide");
    hideAll();
}

void NetworkLoadingUI::Hide_Force() {
    forceLoading = false;
    engine::log().developer("NetworkLoadingUI / Hide");
    hideAll();
}

void NetworkLoadingUI::hideAll() {
    NowFullLoading = false;
    NowSemiLoading = false;
    gameObject().setActive(false);
    setShown(fullLoading, false);
    setShown(semiLoading, false);
}

}  // namespace duvuzev
