#pragma once
// One recycled cell of a RecycledList. Subclasses override refreshCellView to redraw from
// their data; the list calls it for every visible cell on refreshActiveCellViews().

#include <string>

#include "platform/core/Component.h"

namespace engine {

class CellView : public Component {
public:
    virtual void refreshCellView() {}

    int dataIndex() const { return dataIndex_; }
    int cellIndex() const { return cellIndex_; }
    // Template the cell was made from; recycled cells are handed out again for the same one.
    const std::string& templatePath() const { return templatePath_; }

private:
    friend class RecycledList;
    int dataIndex_ = -1;
    int cellIndex_ = -1;
    std::string templatePath_;
};

}  // namespace engine
