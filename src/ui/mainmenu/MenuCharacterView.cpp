/*
 * Feeds the user's character model to the menu's model view. Two paths end in Show: the
 * PlayerInitialised event, listened to from creation to destruction, and onEnable, which picks up
 * a user player that is already there. Show itself turns bots away, so the listener can pass on
 * whatever player it receives.
 */
#include "ui/mainmenu/MenuCharacterView.h"

#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

void MenuCharacterView::Show(const Player& player) {
    if (player.playerType != GameDefine::PlayerType::Player) return;
    engine::ModelView* view = modelView.get();
    if (!view) return;
    modelPath_.assign(kModelFolder).append(player.characterKey);
    view->showModel(modelPath_);
}

void MenuCharacterView::onCreate() {
    // The listener holds a Ref and tests it at each event, rather than capturing a raw this.
    engine::Ref<MenuCharacterView> self(this);
    playerInitialised_ = MatchEvents::of(engine()).PlayerInitialised.add([self](Player& p) {
        if (MenuCharacterView* view = self.get()) view->Show(p);
    });
}

void MenuCharacterView::onEnable() {
    PlayerManager* players = GamePlay::Find(&GamePlay::playerManager);
    if (Player* user = players ? players->userPlayer.get() : nullptr) Show(*user);
}

void MenuCharacterView::onDestroy() {
    MatchEvents::of(engine()).PlayerInitialised.remove(playerInitialised_);
}

}  // namespace duvuzev
