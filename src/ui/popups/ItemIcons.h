#pragma once
// The pictures of the currency items, named by the `Icon` field of their master-data rows
// ("UI/Icons/Item_ETC_Gold"). Each is a sprite id the build paints in white (a coin, a gem)
// and a colour of its own that tints it, so gold and diamonds look apart.

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace duvuzev {

struct ItemIcon {
    std::string_view spriteId;
    engine::Vec4 color;
};

inline constexpr std::array<ItemIcon, 2> kItemIcons{{
    {"UI/Icons/Item_ETC_Gold", {0.98f, 0.78f, 0.18f, 1.f}},
    {"UI/Icons/Item_ETC_Diamond", {0.35f, 0.80f, 0.98f, 1.f}},
}};

// The icon of a sprite id; nullopt for a name the game has no picture for.
std::optional<ItemIcon> FindItemIcon(std::string_view spriteId);

}  // namespace duvuzev
