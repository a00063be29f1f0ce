#include "online/protocol/NetworkLoadingUI.h"

#include "platform/core/Log.h"
#include "platform/core/Engine.h"

namespace duvuzev {

namespace {

void setShown(const engine::ObjectRef& ref, bool shown) {
    if (auto* o = ref.get()) o->setActive(shown);
}

}  // namespace

NetworkLoadingUI& NetworkLoadingUI::CreateUnder(engine::GameObject& core) {
    engine::Engine& e = core.engine();
    engine::GameObject* root = e.createObject("NetworkLoadingUI", &core);
    engine::GameObject* full = e.createObject("FullLoading", root);
    engine::GameObject* semi = e.createObject("SemiLoading", root);
    full->setActive(false);
    semi->setActive(false);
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
