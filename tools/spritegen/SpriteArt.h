#pragma once
// The drawn interface art: each sprite id the game names and how it is painted. Controls carry
// their colours (the element's colour multiplies them: white leaves them as painted); icons
// are white and take the element's colour.

#include <optional>
#include <string_view>
#include <vector>

#include "SpriteCanvas.h"

namespace spritegen {

std::vector<std::string_view> spriteIds();
// The painted sprite, nothing for an unknown id.
std::optional<SpriteCanvas> paintSprite(std::string_view id);

}  // namespace spritegen
