/*
 * Shows a long list with only as many cells as the view needs. reloadData asks the delegate for
 * the count and sizes and builds sizes_ and offsets_, which stay in force until the next reload.
 * Drags, coasting and setScrollPosition go through moveTo, which clamps the position and calls
 * updateVisible; that recycles cells that left the view and asks the delegate for those that
 * entered. Changed data therefore needs a reloadData call, while refreshActiveCellViews only
 * refreshes the cells already shown.
 */
#include "platform/ui/RecycledList.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Negative, infinite and NaN sizes become 0, which keeps the offsets in ascending order for the
// binary search.
float nonNegative(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }
}  // namespace

void RecycledList::onCreate() { ensureContainer(); }

float RecycledList::pixelsPerUnit() const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return 1.f;
    const Rect local = rt->rect(), screen = rt->screenRect();
    const float ratio = direction == ScrollDirection::Vertical ? screen.height / local.height : screen.width / local.width;
    // A list of zero size makes the ratio infinite or NaN; 1 then keeps along() usable.
    return std::isfinite(ratio) && ratio > 0.f ? ratio : 1.f;
}

// How far along the list's direction a screen point lies, in list units, growing the way the
// scroll position grows when the entries follow the pointer (up for a vertical list, left for
// a horizontal one).
float RecycledList::along(Vec2 screen) const {
    const float px = direction == ScrollDirection::Vertical ? screen.y : -screen.x;
    return px / pixelsPerUnit();
}

void RecycledList::onPointerDown(const PointerEventData& e) {
    dragging_ = true;
    dragPointer_ = e.pointerId;
    velocity_ = 0.f;
    dragStartScroll_ = scrollPosition_;
    dragStartAlong_ = along(e.position);
    lastScroll_ = scrollPosition_;
    lastDragTime_ = engine().time().unscaledTime;
}

void RecycledList::onPointerDrag(const PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_) return;
    // Measured from the press and not from the last event. Starting at 30, a pull of -50 is
    // clamped to 0, and the entries move again only once the pull is back above -30.
    moveTo(dragStartScroll_ + along(e.position) - dragStartAlong_);
    // The speed of the last moves, smoothed so one uneven frame does not decide the coast.
    const double now = engine().time().unscaledTime;
    const double dt = now - lastDragTime_;
    // Events with the same timestamp are skipped without touching lastScroll_, so their movement
    // counts in the next measured step.
    if (dt > 1e-6) {
        const float v = static_cast<float>((scrollPosition_ - lastScroll_) / dt);
        // From rest, 10 units in 0.02 seconds measure 500 and set the velocity to 250.
        velocity_ = 0.5f * velocity_ + 0.5f * v;
        lastScroll_ = scrollPosition_;
        lastDragTime_ = now;
    }
}

void RecycledList::onPointerUp(const PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
    // A pointer that stood still before it went up leaves the list still.
    if (!inertia || e.cancelled || engine().time().unscaledTime - lastDragTime_ > 0.1) velocity_ = 0.f;
}

void RecycledList::onUpdate() {
    if (dragging_ || velocity_ == 0.f) return;
    const auto dt = static_cast<float>(engine().time().unscaledDeltaTime);
    const float before = scrollPosition_;
    moveTo(scrollPosition_ + velocity_ * dt);
    // The rate is the share of speed left after one second, whatever the frame rate: at 0.1, a
    // velocity of 1000 falls to 100.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    // Stopped at an end, or too slow to see.
    if (scrollPosition_ == before || std::abs(velocity_) < 1.f) velocity_ = 0.f;
}

void RecycledList::onDisable() {
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = 0.f;
    Selectable::onDisable();
}

GameObject* RecycledList::container() const {
    GameObject* c = container_.get();
    return c && !c->destroyPending() ? c : nullptr;
}

void RecycledList::ensureContainer() {
    if (container()) return;
    // An existing child of this name is adopted, so a template can bring its own container.
    GameObject* c = gameObject().find("Container");
    if (!c) c = engine().createObject("Container", &gameObject());
    auto* rt = c->getComponent<RectTransform>();
    if (!rt) rt = &c->addComponent<RectTransform>();
    container_ = c;
}

// Null once the owner is gone. A reload then empties the list, while scrolling keeps the cells
// still in view but gets no new ones.
RecycledListDelegate* RecycledList::liveDelegate() const { return delegateOwner_ ? delegate_ : nullptr; }

float RecycledList::scrollSize() const {
    if (sizes_.empty()) return 0.f;
    return offsets_.back() + sizes_.back();
}

float RecycledList::viewportSize() const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return 0.f;
    Rect r = rt->rect();
    return nonNegative(direction == ScrollDirection::Vertical ? r.height : r.width);
}

std::vector<CellView*> RecycledList::activeCells() const {
    std::vector<CellView*> out;
    for (const auto& a : active_)
        if (CellView* c = a.cell.get()) out.push_back(c);
    return out;
}

void RecycledList::reloadData(float scrollPositionFactor) {
    ensureContainer();
    // Cells go back to the recycled ones before the delegate is asked again, so the new data can
    // reuse them.
    for (auto& a : active_)
        if (CellView* c = a.cell.get()) recycle(*c);
    active_.clear();
    sizes_.clear();
    offsets_.clear();
    if (RecycledListDelegate* d = liveDelegate()) {
        int count = std::max(0, d->numberOfCells(*this));
        sizes_.reserve(static_cast<size_t>(count));
        offsets_.reserve(static_cast<size_t>(count));
        float at = 0.f;
        for (int i = 0; i < count; ++i) {
            float size = nonNegative(d->cellViewSize(*this, i));
            offsets_.push_back(at);
            sizes_.push_back(size);
            // Spacing goes between entries and not after the last: three sizes of 40 with spacing
            // 10 give offsets 0, 50 and 100, and a scroll size of 140.
            at += size + (i + 1 < count ? nonNegative(spacing) : 0.f);
        }
    }
    // The position is a share of what does not fit: content of 140 in a view of 100 leaves a range
    // of 40, so a factor of 0.5 gives 20. Content shorter than the view has range 0.
    float range = std::max(0.f, scrollSize() - viewportSize());
    float factor = std::isfinite(scrollPositionFactor) ? std::clamp(scrollPositionFactor, 0.f, 1.f) : 0.f;
    scrollPosition_ = range * factor;
    updateVisible();
}

void RecycledList::setScrollPosition(float position) {
    // A position set by code stops any coasting, which would otherwise carry on from the new
    // place.
    velocity_ = 0.f;
    moveTo(position);
}

void RecycledList::moveTo(float position) {
    float range = std::max(0.f, scrollSize() - viewportSize());
    scrollPosition_ = std::isfinite(position) ? std::clamp(position, 0.f, range) : 0.f;
    updateVisible();
}

void RecycledList::refreshActiveCellViews() {
    for (CellView* c : activeCells()) c->refreshCellView();
}

// Hands out a recycled cell of the same template if there is one and creates an instance
// otherwise. The cell leaves recycled_, so it cannot be given out twice. Returns null when the
// template gives no object or has no CellView.
CellView* RecycledList::getCellView(std::string_view templatePath) {
    ensureContainer();
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
        CellView* c = it->get();
        if (!c || c->gameObject().destroyPending()) continue;
        if (c->templatePath() != templatePath) continue;
        recycled_.erase(it);
        return c;
    }
    // References to destroyed cells are dropped only here, when nothing could be reused.
    recycled_.erase(std::remove_if(recycled_.begin(), recycled_.end(), [](const Ref<CellView>& r) { return !r; }),
                    recycled_.end());
    GameObject* obj = engine().instantiate(templatePath, container(), false);
    if (!obj) return nullptr;
    auto* cell = obj->getComponent<CellView>();
    if (!cell) {
        engine().log().error(fmt::format("RecycledList: template '{}' has no cell view", templatePath));
        engine().destroy(obj);
        return nullptr;
    }
    // This is the key that later calls compare, so it must be the path exactly as requested.
    cell->templatePath_ = std::string(templatePath);
    return cell;
}

void RecycledList::recycle(CellView& cell) {
    cell.gameObject().setActive(false);
    cell.dataIndex_ = -1;
    cell.cellIndex_ = -1;
    recycled_.emplace_back(&cell);
}

void RecycledList::place(CellView& cell, int dataIndex) const {
    auto* rt = cell.gameObject().getComponent<RectTransform>();
    if (!rt) rt = &cell.gameObject().addComponent<RectTransform>();
    // The container fills the view and stays put; scrolling moves the cells. An entry at offset
    // 100 with a scroll position of 60 lies 40 from the start edge.
    float offset = offsetOf(dataIndex) - scrollPosition_;
    float size = sizes_[static_cast<size_t>(dataIndex)];
    if (direction == ScrollDirection::Vertical) {
        // Pinned to the top edge and stretched across the width. y grows upward, so the offset is
        // negated to go down the list.
        rt->setAnchors({0, 1}, {1, 1});
        rt->setPivot({0.5f, 1});
        rt->setAnchoredPosition({0, -offset});
        rt->setSizeDelta({0, size});
    } else {
        rt->setAnchors({0, 0}, {0, 1});
        rt->setPivot({0, 0.5f});
        rt->setAnchoredPosition({offset, 0});
        rt->setSizeDelta({size, 0});
    }
}

void RecycledList::updateVisible() {
    GameObject* box = container();
    if (!box) return;
    if (auto* rt = box->getComponent<RectTransform>()) rt->stretchToFill();
    const float low = scrollPosition_;
    const float high = scrollPosition_ + viewportSize();
    auto inView = [&](int i) {
        float a = offsetOf(i), b = a + sizes_[static_cast<size_t>(i)];
        // Strict on both sides, so an entry that only touches an edge of the view gets no cell.
        return b > low && a < high;
    };
    // Recycle what left the view (and drop cells destroyed from outside).
    std::vector<Active> kept;
    // Runs before the delegate is asked for cells, so those that just left the view can serve the
    // entries coming in during the same pass.
    for (auto& a : active_) {
        CellView* c = a.cell.get();
        if (!c) continue;
        // The index is checked first because inView reads sizes_ with it.
        if (a.dataIndex < numberOfCells() && inView(a.dataIndex)) kept.push_back(a);
        else recycle(*c);
    }
    active_ = std::move(kept);
    // First entry in view: binary search over the offsets.
    int first = static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.end(), low) - offsets_.begin()) - 1;
    // For offsets 0, 50 and 100 and a position of 60, the search gives 1. An empty list gives -1,
    // raised to 0 here, and the loop then ends at once.
    first = std::max(first, 0);
    RecycledListDelegate* d = liveDelegate();
    std::vector<Active> next;
    for (int i = first; i < numberOfCells() && offsetOf(i) < high; ++i) {
        // The entry found may end before the view starts: with size 40 and spacing 10, a position
        // of 45 lies in the gap after entry 0.
        if (!inView(i)) continue;
        if (static_cast<int>(next.size()) >= kMaxVisibleCells) {
            engine().log().error("RecycledList: more cells in view than allowed");
            break;
        }
        auto have = std::find_if(active_.begin(), active_.end(), [i](const Active& a) { return a.dataIndex == i; });
        CellView* cell = have != active_.end() ? have->cell.get() : nullptr;
        if (!cell && d) {
            // A null cell leaves its entry blank for this pass; the next update asks for it again.
            cell = d->cellView(*this, i, i);
            if (!cell) continue;
            if (cell->gameObject().parent() != box) cell->gameObject().setParent(box, false);
        }
        if (!cell) continue;
        cell->dataIndex_ = i;
        cell->cellIndex_ = i;
        place(*cell, i);
        // Activated after the indices and the placement are set, so code that runs when a recycled
        // cell is enabled finds its new values.
        cell->gameObject().setActive(true);
        next.push_back({i, Ref<CellView>(cell)});
    }
    // Cells that the delegate did not hand out again go back to the recycled ones.
    for (auto& a : active_) {
        CellView* c = a.cell.get();
        bool reused = c && std::any_of(next.begin(), next.end(), [c](const Active& n) { return n.cell.get() == c; });
        if (c && !reused) recycle(*c);
    }
    active_ = std::move(next);
    // Entry order is draw order.
    for (size_t k = 0; k < active_.size(); ++k)
        if (CellView* c = active_[k].cell.get()) c->gameObject().setSiblingIndex(static_cast<int>(k));
}

}  // namespace engine
