/*
 * Feeds the recycled character list from master data, acting as the list's delegate. Starting
 * registers this object and loads one entry per character row; the list then asks back for the
 * count, the cell size and a filled cell per index. Later changes only refresh the cells in view,
 * without rebuilding the data.
 */
#include "ui/popups/PopUp_Character_Scroller.h"

#include <fmt/format.h>

#include "app/Core.h"
#include "app/GameUtils.h"
#include "masterdata/MSPManager.h"
#include "platform/core/GameObject.h"
#include "ui/popups/PopUp_Character_Scroller_Item.h"

namespace duvuzev {

namespace {
void log(std::string_view what) { GameUtils::Log(fmt::format("#Character#{}", what)); }
}  // namespace

void PopUp_Character_Scroller::onStart() {
    // The delegate is set before loading, because the reload at the end of LoadLargeData needs it
    // to answer for the cells.
    if (engine::RecycledList* list = characterScroller.get()) list->setDelegate(this);
    LoadLargeData();
}

void PopUp_Character_Scroller::onEnable() {
    log("OnEnable");
    log("CellRefresh");
    refreshVisibleCells();
}

void PopUp_Character_Scroller::LoadLargeData() {
    log("LoadLargeData");
    // Clearing first keeps a second load from doubling the rows. If the store or table is missing,
    // the list is still reloaded, now empty.
    _data.clear();
    Core* core = Core::Instance();
    if (MSPManager* store = core ? core->mspManager.get() : nullptr)
        if (auto table = store->GetDataList_MSP_Character())
            for (const auto& [key, row] : *table) _data.push_back({row, nullptr, {}});
    if (engine::RecycledList* list = characterScroller.get()) list->reloadData(0.f);
}

void PopUp_Character_Scroller::CellRefresh() {
    log("CellRefresh");
    refreshVisibleCells();
}

void PopUp_Character_Scroller::refreshVisibleCells() {
    if (engine::RecycledList* list = characterScroller.get()) list->refreshActiveCellViews();
}

void PopUp_Character_Scroller::ScrollCells(int cells) {
    if (engine::RecycledList* list = characterScroller.get())
        list->setScrollPosition(list->scrollPosition() + static_cast<float>(cells) * (kCellSize + list->spacing));
}

int PopUp_Character_Scroller::GetNumberOfCells(engine::RecycledList&) {
    log("GetNumberOfCells");
    return static_cast<int>(_data.size());
}

float PopUp_Character_Scroller::GetCellViewSize(engine::RecycledList&, int) {
    log("GetCellViewSize");
    return kCellSize;
}

engine::CellView* PopUp_Character_Scroller::GetCellView(engine::RecycledList& scroller, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
    // The list may hand back a cell last used for another character, so its name, scroller and
    // data are all set again.
    auto* cell = dynamic_cast<PopUp_Character_Scroller_Item*>(scroller.getCellView(cellTemplate));
    if (!cell) return nullptr;
    cell->gameObject().setName(fmt::format("Cell {}", dataIndex));
    cell->scroller = this;
    cell->SetData(_data[static_cast<size_t>(dataIndex)]);
    return cell;
}

}  // namespace duvuzev
