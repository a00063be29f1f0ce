#pragma once
// Log-only manager of the hub.

#include "platform/core/Component.h"

namespace duvuzev {

class EnemyManager : public engine::Component {
public:
    void SetEnemies();
};

}  // namespace duvuzev
