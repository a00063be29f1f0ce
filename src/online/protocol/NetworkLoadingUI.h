#pragma once
// The loading overlay of game-server requests and of the return from a match: a full-screen
// and a partial overlay under the overlay's own canvas, drawn above the popups (below an ad's
// screen). Both states cover the whole screen and take every press while shown: the full one
// shades it with a "loading" text, the partial one is clear with a small spinner. The
// overlay's object is a child of the core object (hiding it must not hide the managers next to
// it) and starts hidden.
//
// Forced mode (Show_FullLoading_Force) refuses up to forceLoadingHideCount hides while
// requests are queued, so a flow that shows the overlay itself is not uncovered by the
// queue's own hides.

#include "online/protocol/NetworkDataList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace duvuzev {

class NetworkLoadingUI : public engine::Component {
public:
    engine::ObjectRef fullLoading;
    engine::ObjectRef semiLoading;
    bool NowFullLoading = false;
    bool NowSemiLoading = false;
    bool forceLoading = false;
    int forceLoadingTryHide = 0;
    int forceLoadingHideCount = 3;

    static constexpr int kSortingOrder = 500;  // above the popups (100), below an ad's screen

    // Builds "NetworkLoadingUI" (hidden) under `core`, with the children "FullLoading" and
    // "SemiLoading", and returns its component, bound to the queue on `core` when there is one.
    static NetworkLoadingUI& CreateUnder(engine::GameObject& core);

    // The queue the forced mode looks at; found on the parent objects when not set.
    void Bind(NetworkDataList* list) { dataList_ = list; }

    void Show_FullLoading();
    void Show_SemiLoading();
    void Show_FullLoading_Force();
    void Hide();
    void Hide_Force();
    bool NowLoading() const { return NowFullLoading || NowSemiLoading; }

private:
    bool queueEmpty();
    void hideAll();

    engine::Ref<NetworkDataList> dataList_;
};

}  // namespace duvuzev
