/*
 * Builds the match as a tree of objects under one hub and wires it by hand. registerMatch sets up
 * navigation, templates, scene builders and the core extension; buildGamePlayScene runs later,
 * when the scene is built, and makes the pools first, then the hub, its managers, the zone and the
 * in-match UI. The parts are joined through the hub's fields, filled as the objects are made.
 * Order matters where a step uses an earlier result: the canvas events pass a hub whose canvas
 * fields are set, and the roulette and weapon counter hang on buttons of the touch controls.
 */
#include "match/flow/MatchScenes.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Core.h"
#include "app/CoreExtensions.h"
#include "match/flow/EnemyManager.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/GameStartManager.h"
#include "match/flow/GameTimeManager.h"
#include "match/flow/MapManager.h"
#include "match/flow/MatchEvents.h"
#include "match/flow/MatchPools.h"
#include "match/flow/MatchTemplates.h"
#include "match/controls/InGameControllerManager.h"
#include "match/controls/TouchKit.h"
#include "match/effects/GameEffectManager.h"
#include "match/effects/GameScoreManager.h"
#include "match/items/ItemRoulette.h"
#include "match/items/ItemTemplates.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/spawn/ItemDropManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/status/StatusManager.h"
#include "match/zone/BattleRoyaleZone.h"
#include "match/zone/CurrentSafeZoneVisualizer.h"
#include "match/zone/CurrentSafeZoneVisualizer_Disc.h"
#include "match/zone/NextSafeZoneVisualizer.h"
#include "match/zone/Zone.h"
#include "match/zone/ZoneCircle.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Engine.h"
#include "platform/fx/FollowCamera.h"
#include "platform/input/TouchManager.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/StaticColliderSource.h"
#include "platform/pool/Pools.h"
#include "platform/render/RenderShape.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace duvuzev {

namespace {

using engine::PoolTemplate;
using engine::RenderPrimitive;
using engine::Vec3;

// The projectile templates every character's row names, read when the scene is built (the
// core and its store exist by then); without a store the pool starts with the bots' only.
std::vector<std::string> characterRowsAndWeapons(std::vector<std::string>& weapons) {
    // Returns the table's keys and, through the parameter, adds each DefaultWeapon not yet listed.
    // Two rows that name the same weapon give two keys but one weapon, so its shell is registered
    // and its template pooled once for both.
    std::vector<std::string> keys;
    try {
        Core* core = Core::Instance();
        if (!core || !core->mspManager) return keys;
        for (const auto& [key, row] : *core->mspManager->GetDataList_MSP_Character()) {
            keys.push_back(key);
            // A row that is null or names no weapon still counts by its key, so its character
            // model is registered all the same.
            if (row && row->DefaultWeapon && !row->DefaultWeapon->empty()) {
                bool seen = false;
                for (const auto& w : weapons) seen = seen || w == *row->DefaultWeapon;
                if (!seen) weapons.push_back(*row->DefaultWeapon);
            }
        }
    } catch (const std::exception& e) {
        // A table that throws does not stop the scene: the fault is logged, and the keys and
        // weapons gathered up to then are used.
        engine::log().fault("MatchScenes / Character table", e.what());
    }
    return keys;
}

void createPools(engine::Engine& e) {
    std::vector<std::string> weapons;
    // The call in the loop's range runs once, before the first pass, and fills `weapons` as it
    // returns the keys. The weapon templates below depend on that, so this loop has to stay ahead
    // of them.
    for (const std::string& key : characterRowsAndWeapons(weapons)) registerCharacterModel(e, key);
    engine::Pools& pools = engine::Pools::of(e);
    pools.create(MatchPools::kPlayer, {{"Player", "Player", 0}});
    std::vector<PoolTemplate> weaponTemplates;
    for (const std::string& w : weapons) {
        registerWeaponShell(e, w);
        weaponTemplates.push_back({w, "Weapons/" + w, 0});
    }
    // Added whatever the table holds. WarmPools asks the weapon pool for two of these names,
    // FX_Projectile_Zombie_01 and FX_MuzzleFlare_Zombie_0.
    for (const char* w : {"FX_Projectile_Zombie_01", "FX_MuzzleFlare_0", "FX_MuzzleFlare_Zombie_0"})
        weaponTemplates.push_back({w, std::string("Weapons/") + w, 0});
    pools.create(MatchPools::kWeapon, weaponTemplates);
    // The first string of an entry is the name that WarmPools preloads by, the second the resource
    // path. A name changed here has to change in the warm-up table too, for example "FX_Hit_01".
    pools.create(MatchPools::kEffect, {{"FX_RangeCircle_Fire_01", "FX/FX_RangeCircle_Fire_01", 0},
                                          {"FX_MoveDust_01", "FX/FX_MoveDust_01", 0},
                                          {"FX_Hit_01", "FX/FX_Hit_01", 0},
                                          {"FX_GetItem_0", "FX/FX_GetItem_0", 0},
                                          {"FX_Heal_0", "FX/FX_Heal_0", 0},
                                          {"FX_Transformation_0", "FX/FX_Transformation_0", 0},
                                          {"Fx_HitText_Normal", "FX/Fx_HitText_Normal", 0},
                                          {"Fx_HitText_Combo", "FX/Fx_HitText_Combo", 0}});
    pools.create(MatchPools::kEtc,
                 {{"Spaceship_0", "FX/Spaceship_0", 0}, {"Character_DeadBody_0", "FX/Character_DeadBody_0", 0}});
    std::vector<PoolTemplate> gems;
    // Six kinds, Gem_0 to Gem_5. buildGamePlayScene makes the same number of gemPos holders, so
    // the two loops change together.
    for (int i = 0; i < 6; ++i) gems.push_back({fmt::format("Gem_{0}", i), fmt::format("Items/Gem_{0}", i), 0});
    pools.create(MatchPools::kGem, gems);
    pools.create(MatchPools::kStarPoint, {{"StarPoint_0", "Items/StarPoint_0", 0}});
    pools.create(MatchPools::kHealingKit, {{"HealingKit_0", "Items/HealingKit_0", 0}});
    pools.create(MatchPools::kRandomBox, {{"RandomBox_0", "Items/RandomBox_0", 0}});
}

// Makes a named child and sets its position relative to the parent; with no position given it sits
// at the parent's origin.
engine::GameObject* node(engine::Engine& e, const char* name, engine::GameObject* parent, Vec3 pos = Vec3(0.f)) {
    engine::GameObject* o = e.createObject(name, parent);
    o->transform().setLocalPosition(pos);
    return o;
}

// Puts the component on a new child of the hub's object and returns it by reference, so the caller
// can fill its fields and store its address in the hub.
template <class T>
T& manager(engine::Engine& e, engine::GameObject* hubObject, const char* name) {
    return node(e, name, hubObject)->addComponent<T>();
}

// Builds the Zone with its two end circles, then three visualizers, then the events that join
// them, and last hands the parts to BattleRoyaleZone. It sets hub.battleRoyaleZone itself, so the
// caller may drop the returned reference.
BattleRoyaleZone& buildZone(engine::Engine& e, engine::GameObject* root, GamePlay& hub) {
    auto& brz = manager<BattleRoyaleZone>(e, root, "BattleRoyaleZone");
    engine::GameObject* zoneObj = node(e, "Zone", root);
    auto& zone = zoneObj->addComponent<Zone>();
    // The match begins the zone itself (StartBattleZone): a start-up wait would run twice.
    zone.StartupTheZoneOnStart = false;
    engine::GameObject* first = node(e, "FirstZoneCircle", zoneObj);
    auto& firstMarker = first->addComponent<ZoneCircle>();
    engine::GameObject* last = node(e, "LastZoneCircle", zoneObj);
    auto& lastMarker = last->addComponent<ZoneCircle>();
    // The two ends given to the zone: a first circle of radius 150 and a last of 12, less than a
    // tenth as wide.
    firstMarker.Radius = 150.f;
    lastMarker.Radius = 12.f;
    zone.FirstZoneCircle = {&firstMarker};
    zone.LastZoneCircle = {&lastMarker};

    engine::GameObject* wallObj = node(e, "CurrentSafeZoneVisualizer", zoneObj);
    auto& current = wallObj->addComponent<CurrentSafeZoneVisualizer>();
    wallObj->addComponent<engine::RenderShape>(RenderPrimitive::Cylinder, Vec3(1.f, 1.f, 1.f),
                                               engine::Vec4(0.2f, 0.5f, 1.f, 0.25f), Vec3(0.f, 0.5f, 0.f));
    current.yScale = 20.f;
    engine::GameObject* nextObj = node(e, "NextSafeZoneVisualizer", zoneObj);
    auto& next = nextObj->addComponent<NextSafeZoneVisualizer>();
    nextObj->addComponent<engine::RenderShape>(RenderPrimitive::Ring, Vec3(1.f, 0.f, 0.01f),
                                               engine::Vec4(1.f, 1.f, 1.f, 0.8f));
    engine::GameObject* discObj = node(e, "CurrentSafeZoneVisualizer_Disc", zoneObj);
    auto& disc = discObj->addComponent<CurrentSafeZoneVisualizer_Disc>();
    discObj->addComponent<engine::RenderShape>(RenderPrimitive::Cylinder, Vec3(2.f, 0.2f, 2.f),
                                               engine::Vec4(0.2f, 0.5f, 1.f, 0.8f));
    // The listeners stay in the zone's events after this function returns, so they hold Ref
    // handles by value instead of references to these locals. Each handle is tested before use:
    // with the wall gone, the disc is still updated.
    engine::Ref<Zone> z(&zone);
    engine::Ref<CurrentSafeZoneVisualizer> cv(&current);
    engine::Ref<NextSafeZoneVisualizer> nv(&next);
    engine::Ref<CurrentSafeZoneVisualizer_Disc> dv(&disc);
    auto onCurrent = [z, cv, dv](const Zone::Timer&) {
        if (!z) return;
        if (cv) cv->UpdateZone(*z);
        if (dv) dv->UpdateZone(*z);
    };
    auto onNext = [z, nv](const Zone::Timer&) {
        if (z && nv) nv->UpdateZone(*z);
    };
    zone.Events.AreaIsShrinking.add(onCurrent);
    zone.Events.AreaStartShrinking.add(onCurrent);
    // A wait is the one phase that refreshes both groups. The wall and the disc also follow the
    // start of a shrink and its progress, while the ring of the next circle changes only when a
    // wait begins.
    zone.Events.StartWaitingForShrinking.add(onCurrent);
    zone.Events.StartWaitingForShrinking.add(onNext);

    // BattleRoyaleZone gets the addresses of the Zone's own markers, not copies, so both see the
    // same radius and position.
    brz.zone = &zone;
    brz.firstZoneCircle = &firstMarker;
    brz.lastZoneCircle = &lastMarker;
    // The list holds the wall and the ring; the disc is joined here through the zone's events
    // alone.
    brz.zoneVisualizerList = {wallObj, nextObj};
    brz.fireEffectPos = node(e, "fireEffectPos", root);
    hub.battleRoyaleZone = &brz;
    return brz;
}

engine::Text& buildWeaponCounter(engine::Engine& e, engine::GameObject& fireButton) {
    engine::GameObject* counter = engine::createUiObject(e, "WeaponCountText", &fireButton);
    auto* rt = counter->getComponent<engine::RectTransform>();
    // The anchor is the middle of the button's top edge and the pivot the middle of the text's
    // bottom edge. With an offset of 6 and a height of 30, the text spans 6 to 36 above the
    // button, and its width of 64 reaches 32 to each side.
    rt->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rt->setPivot({0.5f, 0.f});
    rt->setAnchoredPosition({0.f, 6.f});
    rt->setSizeDelta({64.f, 30.f});
    return counter->addComponent<engine::Text>();
}

}  // namespace

void buildGamePlayScene(engine::Engine& e) {
    createPools(e);
    // Cells of half a metre: the map is large and the bots need corners, not detail.
    engine::NavBuildSettings nav = engine::Navigation::of(e).buildSettings();
    // A stretch of 10 metres takes 20 cells. Halving the size would double that along each axis,
    // so four times the cells for the same ground.
    nav.cellSize = 0.5f;
    // The walkable area keeps a character's capsule off the walls.
    nav.agentRadius = kCharacterRadius;
    nav.agentHeight = kCharacterHeight;
    // The settings were taken as a copy, so the three changes count only once they are handed
    // back; the other fields keep the values they had.
    engine::Navigation::of(e).setBuildSettings(nav);

    engine::GameObject* root = e.createObject(GamePlay::kObjectName);
    auto& hub = root->addComponent<GamePlay>();
    // The state record sits on the hub's own object, not on a child. Without it CanStart refuses
    // each start.
    hub.gamePlayState = &root->addComponent<GamePlayState>();

    hub.weaponPos = node(e, "weaponPos", root);
    hub.tempPos = node(e, "tempPos", root);
    hub.etcPos = node(e, "etcPos", root);

    auto& map = manager<MapManager>(e, root, "MapManager");
    map.mapPos = node(e, "mapPos", root);
    hub.mapManager = &map;

    auto& players = manager<PlayerManager>(e, root, "PlayerManager");
    // Kept in a local because GameClearManager is given the same holder further down; the two
    // managers must point at one object.
    engine::GameObject* playersPos = node(e, "playersPos", root);
    players.playersPos = playersPos;
    engine::GameObject* cameraObj = node(e, "PlayerCamera", root);
    auto& camera = cameraObj->addComponent<engine::FollowCamera>();
    camera.fieldOfView = kFollowCameraFieldOfView;
    players.playerCamera = &camera;
    hub.playerManager = &players;

    auto& bots = manager<AIPlayerManager>(e, root, "AIPlayerManager");
    engine::GameObject* aiPos = node(e, "aiPlayersPos", root);
    bots.aiPlayersPos = aiPos;
    hub.aiPlayerManager = &bots;

    auto& clear = manager<GameClearManager>(e, root, "GameClearManager");
    // The clear manager shares the holders of the user and the bots with their spawn managers.
    // Only otherPlayersPos is made for it alone.
    clear.playersPos = playersPos;
    clear.otherPlayersPos = node(e, "otherPlayersPos", root);
    clear.aiPlayersPos = aiPos;
    hub.gameClearManager = &clear;

    auto& items = manager<ItemDropManager>(e, root, "ItemDropManager");
    // The holder gemPos_i stands at index i, so the order of creation is the order of the list.
    for (int i = 0; i < 6; ++i) items.gemPos.emplace_back(e.createObject(fmt::format("gemPos_{0}", i), root));
    items.starPointPos = node(e, "starPointPos", root);
    items.healingKitPos = node(e, "healingKitPos", root);
    items.randomBoxPos = node(e, "randomBoxPos", root);
    hub.itemDropManager = &items;

    hub.gameStartManager = &manager<GameStartManager>(e, root, "GameStartManager");
    hub.gameTimeManager = &manager<GameTimeManager>(e, root, "GameTimeManager");
    hub.enemyManager = &manager<EnemyManager>(e, root, "EnemyManager");
    buildZone(e, root, hub);

    hub.astarPath = node(e, "AstarPath", root);
    engine::GameObject* touchKit = node(e, "TouchKit", root);
    hub.touchKit = touchKit;
    hub.touchKit_TouchkitManager = node(e, "TouchKit_TouchkitManager", touchKit);
    hub.touchKit_TouchManager = &node(e, "TouchKit_TouchManager", touchKit)->addComponent<engine::TouchManager>();
    // GameStart makes the opposite call, with true, once a start is accepted.
    hub.SetTouchControls(false);  // behind the menu the controls are off until a match starts

    // The in-match screen: its canvas and the world-following bars' canvas; the screen's own
    // trees are built by whoever shows the match, here, in their place among the match's.
    MatchEvents& events = MatchEvents::of(e);
    engine::GameObject* inGame = engine::createCanvas(e, "InGame_UI", root, engine::CanvasScalerSettings{}, 1);
    hub.inGame_UI = inGame;
    hub.gameView_UI_Canvas = engine::createStretchedUiObject(e, "GameView_UI_Canvas", inGame);
    // Raised after both canvas fields of the hub are set, so a listener can build under either
    // one. Moved further up, it would hand out a hub with those fields still empty.
    events.InGameCanvasBuilt.invoke(e, hub, *inGame);

    // The fight's managers: muzzle flashes and bursts, floating numbers, stick and buttons.
    hub.gameEffectManager = &manager<GameEffectManager>(e, root, "GameEffectManager");
    auto& scores = manager<GameScoreManager>(e, root, "GameScoreManager");
    scores.gameView_UI_Canvas_0 = hub.gameView_UI_Canvas;
    hub.gameScoreManager = &scores;
    // The in-match canvas fits landscape screens; the controls size themselves from its ratio.
    events.InGameCanvasFitting.invoke(e, hub, *inGame);
    auto& controls = manager<InGameControllerManager>(e, root, "InGameControllerManager");
    // The controls component is passed in by reference, and its buttons A and B must be set when
    // this returns: the counter is hung on the object of A and the roulette on that of B.
    engine::GameObject* kit = BuildTouchKit(e, *inGame, controls);
    kit->addComponent<engine::SafeArea>();
    hub.inGameControllerManager = &controls;
    // The roulette spins over the power-up button and follows its size; the weapon counter
    // sits small just above the fire button, where a thumb on the button leaves it in view.
    hub.itemRoulette = &buildItemRoulette(e, controls.touchButtonControl_B->gameObject());
    players.weaponCountText = &buildWeaponCounter(e, controls.touchButtonControl_A->gameObject());
}

// Bundles two hooks that the core runs later: one adds the StatusManager to the core's object and
// records it on the core, the other prepares the match.
CoreExtension matchCoreExtension() {
    CoreExtension ext;
    ext.name = "match";
    ext.build = [](engine::Engine&, engine::GameObject& coreObject, Core& core) {
        core.statusManager = &coreObject.addComponent<StatusManager>();
    };
    // The lambda captures nothing, and should stay so: a coroutine does not keep its closure
    // alive, so a capture could dangle after a suspension. The hub is looked up when the task
    // runs, since the scene need not exist at registration; with no hub the task ends at once and
    // prepares nothing.
    ext.prepareMatch = []() -> engine::Task<void> {
        if (GamePlay* hub = GamePlay::Instance()) co_await hub->InitAsync();
    };
    return ext;
}

void registerMatch(engine::Engine& e) {
    // The bots' paths run on a mesh of the map's static colliders (rescanned at each preparation).
    engine::useStaticCollidersForNavigation(e);
    registerMatchTemplates(e);
    // Stores the builder without calling it, so the pools and the hub are made only when the scene
    // is built. By then the character table can be read from the core.
    e.scenes().add(GamePlay::kSceneName, buildGamePlayScene);
    // The menu's own scene replaces this empty root when it is registered first.
    if (!e.scenes().has("MainMenu")) e.scenes().add("MainMenu", [](engine::Engine& en) { en.createObject("MainMenu"); });
    // Registers the extension by value; its hooks hold no reference to this engine and receive or
    // look up what they need when they run.
    CoreExtensions::Add(matchCoreExtension());
}

}  // namespace duvuzev
