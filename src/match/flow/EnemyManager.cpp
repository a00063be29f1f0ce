/*
 * Writes one log line when SetEnemies is called; no state changes.
 */
#include "match/flow/EnemyManager.h"

#include "app/GameUtils.h"

namespace duvuzev {

void EnemyManager::SetEnemies() { GameUtils::Log("SetEnemies()"); }

}  // namespace duvuzev
