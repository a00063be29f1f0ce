/*
 * Each method logs its own name and returns; no time is kept.
 */
#include "match/flow/GameTimeManager.h"

#include "app/GameUtils.h"

namespace duvuzev {

void GameTimeManager::SetGameTime() { GameUtils::Log("SetGameTime()"); }
void GameTimeManager::StartGameTime() { GameUtils::Log("StartGameTime()"); }

}  // namespace duvuzev
