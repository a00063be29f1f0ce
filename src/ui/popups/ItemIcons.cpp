/*
 * Finds a currency icon by exact sprite id, scanning the two-entry table.
 */
#include "ui/popups/ItemIcons.h"

namespace duvuzev {

std::optional<ItemIcon> FindItemIcon(std::string_view spriteId) {
    for (const ItemIcon& icon : kItemIcons)
        if (icon.spriteId == spriteId) return icon;
    return std::nullopt;
}

}  // namespace duvuzev
