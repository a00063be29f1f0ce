#pragma once
// The user's character turning in the middle of the main menu: the one that waits behind the
// menu for the next match. It is shown again whenever the user's player is set up (each
// preparation, and the character popup's close after another character was chosen) and each
// time the menu comes back, so the menu always shows what the play button will start with.
//
// Lifetime: a component of the menu's scene; it listens to the match's events from its creation
// to its destruction and observes the model view below it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/ModelView.h"

namespace duvuzev {

class Player;

class MenuCharacterView : public engine::Component {
public:
    static constexpr const char* kModelFolder = "3D/Characters/";

    engine::Ref<engine::ModelView> modelView;

    // Shows `player`'s character when it is the user's own; a bot changes nothing.
    void Show(const Player& player);

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    engine::ListenerId playerInitialised_ = 0;
    std::string modelPath_;  // kept, so showing the same character again builds no path
};

}  // namespace duvuzev
