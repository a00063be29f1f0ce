#pragma once
// The game's set-up of the zone: at every preparation the circles come from master data with
// a random last centre, the exit ship is parked there, the current circle is blown up to
// radius 1000 behind the menu and 50 fire patches are scattered; the match start begins step
// 0; the reset stops the zone and returns the ship and the patches.
//
// A zone row with fewer than two radii, or with more waits or shrink times than radii, is
// refused by the set-up (the preparation step fails with the row named); shorter lists leave
// the remaining circles at the defaults of the circle set-up.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class Zone;
class ZoneCircle;
class Spaceship_X;
struct MSP_Game_Base;

class BattleRoyaleZone : public engine::Component {
public:
    static constexpr const char* kZoneRow = "Game_Base_MapSizeControl_FreeForAll";
    static constexpr int kFirePatchCount = 50;
    static constexpr float kEnlargedRadius = 1000.f;

    engine::Ref<Zone> zone;
    engine::Ref<ZoneCircle> firstZoneCircle;
    engine::Ref<ZoneCircle> lastZoneCircle;
    std::vector<engine::ObjectRef> zoneVisualizerList;
    engine::ObjectRef fireEffectPos;
    engine::Ref<Spaceship_X> Spaceship_0;

    void Init();
    void SetRandomLastZone();
    void SetExitSpaceShip();
    void SetScaleFirstZone();
    void StartBattleZone();
    void ResetBattleZone();
    void SetRandomFireEffect();
    void ResetRandomFireEffect();
    void ForceNextStep();

    // Throws std::runtime_error naming the row when it cannot shape a zone.
    static void CheckZoneRow(const MSP_Game_Base& row);

private:
    void ReturnShip();
};

}  // namespace duvuzev
