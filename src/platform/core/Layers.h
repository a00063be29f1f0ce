#pragma once
// The fixed layer table (name <-> number). Physics filters and the UI read layers by number.

#include <string_view>

namespace engine {

namespace layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int DynamicObjects = 8;
inline constexpr int StaticObjects = 9;
inline constexpr int Upperbody = 10;
inline constexpr int PopUp = 11;
inline constexpr int Count = 32;
}  // namespace layers

// -1 for an unknown name.
int layerFromName(std::string_view name);
// "" for a number without a name.
std::string_view layerName(int layer);
inline constexpr unsigned layerMask(int layer) { return 1u << layer; }
inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

}  // namespace engine
