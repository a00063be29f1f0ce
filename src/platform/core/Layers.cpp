/*
 * Looks layers up in both directions by scanning one small table, so both answers come from the
 * same pairs.
 */
#include "platform/core/Layers.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Numbers may have gaps: 3 has no entry, so layerName(3) gives an empty view.
constexpr std::array<std::pair<int, std::string_view>, 9> kTable{{
    {layers::Default, "Default"},
    {layers::TransparentFX, "TransparentFX"},
    {layers::IgnoreRaycast, "Ignore Raycast"},
    {layers::Water, "Water"},
    {layers::UI, "UI"},
    {layers::DynamicObjects, "DynamicObjects"},
    {layers::StaticObjects, "StaticObjects"},
    {layers::Upperbody, "Upperbody"},
    {layers::PopUp, "PopUp"},
}};
}  // namespace

int layerFromName(std::string_view name) {
    for (const auto& [n, s] : kTable)
        if (s == name) return n;
    return -1;
}

std::string_view layerName(int layer) {
    for (const auto& [n, s] : kTable)
        if (n == layer) return s;
    return {};
}

}  // namespace engine
