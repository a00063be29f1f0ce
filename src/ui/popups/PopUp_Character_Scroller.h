#pragma once
// The character list of "PopUp_Character": the delegate of its recycled list, one entry per
// row of the character table in table order. The entries are built at the list's first start;
// later shows only refresh the visible cells (at the first show the refresh runs before the
// start, while the list is still empty).
//
// Lifetime: a component of the list's object inside the popup view, which lives for the
// process once made. The list and the cell template are set in the popup's template.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RecycledList.h"
#include "platform/ui/RecycledListDelegate.h"
#include "ui/popups/PopUp_Character_Scroller_Item_Data.h"

namespace duvuzev {

class PopUp_Character_Scroller : public engine::Component, public engine::RecycledListDelegate {
public:
    static constexpr float kCellSize = 150.f;

    std::vector<PopUp_Character_Scroller_Item_Data> _data;
    engine::Ref<engine::RecycledList> characterScroller;
    std::string cellTemplate;  // template path of a cell

    void LoadLargeData();
    void CellRefresh();
    // Each visible cell fills itself again (what the buy, ad and select handlers call).
    void refreshVisibleCells();
    // The list's arrow buttons: moves the view by whole cells (negative: toward the start).
    void ScrollCells(int cells);

    int GetNumberOfCells(engine::RecycledList& scroller);
    float GetCellViewSize(engine::RecycledList& scroller, int dataIndex);
    engine::CellView* GetCellView(engine::RecycledList& scroller, int dataIndex, int cellIndex);

    int numberOfCells(engine::RecycledList& list) override { return GetNumberOfCells(list); }
    float cellViewSize(engine::RecycledList& list, int dataIndex) override { return GetCellViewSize(list, dataIndex); }
    engine::CellView* cellView(engine::RecycledList& list, int dataIndex, int cellIndex) override {
        return GetCellView(list, dataIndex, cellIndex);
    }

    void onStart() override;
    void onEnable() override;
};

}  // namespace duvuzev
