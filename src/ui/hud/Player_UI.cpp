/*
 * Hangs a character's name and HP bar on the match's game-view canvas and writes the player's
 * values into it. Init comes first: it reparents the element, hands canvas and character to the
 * follower, empties both bars and shows the friendly one. After that SetEnergy and SetNickName are
 * pushes: the bar and name change only when they are called. An unwired part is skipped.
 */
#include "ui/hud/Player_UI.h"

#include <cmath>
#include <string>

#include "app/GameUtils.h"
#include "match/flow/GamePlay.h"
#include "match/player/Player.h"
#include "match/status/Status.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/layout/UIFollowTarget.h"

namespace duvuzev {

namespace {
void show(engine::Ref<engine::Scrollbar>& bar, bool shown) {
    if (engine::Scrollbar* b = bar.get()) b->gameObject().setActive(shown);
}
void empty(engine::Ref<engine::Scrollbar>& bar) {
    if (engine::Scrollbar* b = bar.get()) {
        b->setSize(0.f);
        b->setValue(0.f, false);
    }
}
}  // namespace

Player_UI* Player_UI::Of(const Player& player) {
    engine::GameObject* obj = player.playerUI.get();
    return obj ? obj->getComponent<Player_UI>() : nullptr;
}

void Player_UI::Init() {
    engine::GameObject* canvas = GamePlay::Find(&GamePlay::gameView_UI_Canvas);
    if (canvas) gameObject().setParent(canvas, false);
    // The transform is reset after the move, and the scale set after the reset, so nothing from
    // the template's placement is left over.
    GameUtils::ResetTransform(transform());
    transform().setLocalScale({uiSizeRate, uiSizeRate, 1.f});
    if (UIFollowTarget* follow = uiFollowTarget.get()) {
        follow->yOffset = yOffset;
        // Without a canvas the follower gets no rectangle, and its Follow then returns before
        // placing anything.
        follow->canvasRect = canvas ? canvas->getComponent<engine::RectTransform>() : nullptr;
        follow->target = player ? &player->gameObject() : nullptr;
    }
    show(hpFriendly, false);
    show(hpEnemy, false);
    empty(hpFriendly);
    empty(hpEnemy);
    show(hpFriendly, true);
    if (Player* p = player.get()) SetNickName(p->playerNickName);
}

void Player_UI::SetEnergy() {
    engine::Scrollbar* bar = hpFriendly.get();
    Player* p = player.get();
    Status* s = p ? p->status.get() : nullptr;
    if (!bar || !s) return;
    const float finalHp = s->FinalHP();
    float fraction = finalHp > 0.f ? s->Status_Type_Current_HP / finalHp : 0.f;
    // 30 HP of 120 gives 0.25. An infinite quotient counts as a full bar; NaN fails the comparison
    // and counts as empty.
    if (!std::isfinite(fraction)) fraction = fraction > 0.f ? 1.f : 0.f;
    bar->setSize(fraction);
}

void Player_UI::SetPlayer() { show(hpFriendly, true); }
void Player_UI::SetEnemy() { show(hpEnemy, true); }

void Player_UI::SetNickName(std::string_view nickName) {
    if (engine::Text* t = textName.get()) t->setText(std::string(nickName));
}

}  // namespace duvuzev
