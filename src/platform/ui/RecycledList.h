#pragma once
// A scrolling list that keeps cells only for the entries in view and recycles the others.
// Its own rectangle is the viewport; the cells live under a child "Container" that moves with
// the scroll position. Entries follow each other from the top (vertical) or the left
// (horizontal), separated by `spacing`.
//
// Dragging: a pointer pressed on the list (or dragged off a button in one of its cells) moves
// the entries with it; released while moving, the list coasts on and slows down
// (`decelerationRate`: the share of the speed left after one second), and it stops hard at
// either end. A hit target on the list's object (its background) catches presses between
// cells.
//
// Bounded work: at most kMaxVisibleCells cells are in view at once; sizes below 0 count as 0.
// Lifetime: cells are children of the container and die with the list; the delegate is
// observed by a weak handle and may go first (the list then shows nothing more).

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CellView.h"
#include "platform/ui/RecycledListDelegate.h"
#include "platform/ui/Selectable.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal };

class RecycledList : public Selectable {
public:
    static constexpr int kMaxVisibleCells = 256;

    ScrollDirection direction = ScrollDirection::Vertical;
    float spacing = 0.f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    template <class D>
    void setDelegate(D* d) {
        static_assert(std::is_base_of_v<Component, D> && std::is_base_of_v<RecycledListDelegate, D>,
                      "a list delegate is a component");
        delegateOwner_ = Ref<Component>(d);
        delegate_ = d;
    }

    // Asks the delegate again for the count and sizes, recycles every cell, and scrolls to
    // `scrollPositionFactor` (0 = start, 1 = end) of the scrollable range.
    void reloadData(float scrollPositionFactor = 0.f);
    // Each visible cell redraws itself (refreshCellView).
    void refreshActiveCellViews();

    // A recycled cell of that template, or a new copy of it under the container; nothing when
    // the template is missing or its root carries no CellView.
    CellView* getCellView(std::string_view templatePath);

    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    float scrollPosition() const { return scrollPosition_; }
    // Clamped to the scrollable range; updates the cells in view. Ends a coast after a drag
    // (the arrow buttons move the list from where it is).
    void setScrollPosition(float position);
    float scrollSize() const;      // length of all entries
    float viewportSize() const;    // length of the viewport
    // Visible cells in entry order.
    std::vector<CellView*> activeCells() const;
    GameObject* container() const;

    // Scrolling speed left from a drag, in list units per second (0 when still).
    float velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;
    bool takesDrags() const override { return true; }
    void onPointerDown(const PointerEventData& e) override;
    void onPointerDrag(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;

private:
    struct Active {
        int dataIndex;
        Ref<CellView> cell;
    };
    RecycledListDelegate* liveDelegate() const;
    void ensureContainer();
    void updateVisible();
    void moveTo(float position);
    void recycle(CellView& cell);
    void place(CellView& cell, int dataIndex) const;
    float offsetOf(int dataIndex) const { return offsets_[static_cast<size_t>(dataIndex)]; }

    Ref<Component> delegateOwner_;
    RecycledListDelegate* delegate_ = nullptr;
    ObjectRef container_;
    std::vector<float> sizes_;
    std::vector<float> offsets_;
    std::vector<Active> active_;
    std::vector<Ref<CellView>> recycled_;
    float scrollPosition_ = 0.f;
    // Drag state: where the press went down, the scroll position then, and the speed.
    float pixelsPerUnit() const;
    float along(Vec2 screen) const;
    bool dragging_ = false;
    int dragPointer_ = -1;
    float dragStartScroll_ = 0.f;
    float dragStartAlong_ = 0.f;
    float velocity_ = 0.f;
    float lastScroll_ = 0.f;
    double lastDragTime_ = 0;
};

}  // namespace engine
