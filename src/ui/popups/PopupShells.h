#pragma once
// Empty shell templates for the game's popups, so that every popup name shows before its
// screen exists: a root named after the popup that covers the safe area, blocks hits to what
// lies beneath, and carries UIPopUpVisible. Shells are stored inactive, like the real popups,
// so their enable handlers run at the show.

#include <array>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

inline constexpr std::array<std::string_view, 11> kPopupNames{
    "PopUp_Status", "PopUp_Character", "PopUp_Result",  "PopUp_TimeLoginReward", "PopUp_AD_Gold", "PopUp_UserSurvey",
    "PopUp_Setting", "PopUp_Pause",   "PopUp_GetItem", "PopUp_Shop",            "PopUp_Crosspromotion",
};

// Registers "PopUpPools/<name>" for every name of kPopupNames that has no template yet (a
// screen registered before keeps its own; one registered later replaces the shell).
void registerPopupShells(engine::Engine& engine);

// The shell's tree: root (RectTransform over the parent, hit-blocking Image, UIPopUpVisible),
// inactive. Screens may build on it.
engine::GameObject* buildPopupShell(engine::Engine& engine, std::string_view name);

}  // namespace duvuzev
