/*
 * Writes the kill and star counts as decimal text and passes the preparation reset on to the
 * ranking; Init leaves both counters untouched.
 */
#include "ui/hud/UI_InGame.h"

#include <string>

#include "ui/hud/UI_InGame_Ranking.h"

namespace duvuzev {

void UI_InGame::Init() {
    if (UI_InGame_Ranking* ranking = uiInGameRanking.get()) ranking->Init();
}

void UI_InGame::SetKillCount(int count) {
    if (engine::Text* t = textKillCount.get()) t->setText(std::to_string(count));
}

void UI_InGame::SetStarCount(int count) {
    if (engine::Text* t = textStarCount.get()) t->setText(std::to_string(count));
}

}  // namespace duvuzev
