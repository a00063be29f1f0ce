#pragma once
// What a RecycledList asks its data source. The delegate is a component (it is observed by a
// weak handle); cellView() usually takes a cell from list.getCellView(template) and fills it.

namespace engine {

class RecycledList;
class CellView;

class RecycledListDelegate {
public:
    virtual ~RecycledListDelegate() = default;
    virtual int numberOfCells(RecycledList& list) = 0;
    // Extent of the cell along the scroll direction, in the list's units.
    virtual float cellViewSize(RecycledList& list, int dataIndex) = 0;
    virtual CellView* cellView(RecycledList& list, int dataIndex, int cellIndex) = 0;
};

}  // namespace engine
