#include "match/flow/MatchTemplates.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "match/bot/AIBotGraph.h"
#include "match/bot/Player_AIBot.h"
#include "match/effects/CombatTemplates.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/MatchEvents.h"
#include "match/items/ActionItemTrigger.h"
#include "match/items/ItemTemplates.h"
#include "match/player/Character_X.h"
#include "match/player/Gun_X.h"
#include "match/player/Player.h"
#include "match/status/Status.h"
#include "match/zone/CheckShowFireEffect.h"
#include "match/zone/Spaceship_X.h"
#include "match/zone/Wall_Factory.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/fx/Animator.h"
#include "platform/fx/EdgeIndicator.h"
#include "platform/fx/ProceduralMotion.h"
#include "platform/fx/TrailEffect.h"
#include "platform/graph/GraphRunner.h"
#include "platform/nav/PathRequester.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicCharacterMotor.h"
#include "platform/render/RenderShape.h"

namespace duvuzev {

engine::ProceduralMotion& addCharacterMotion(engine::GameObject& body, float weight) {
    auto& motion = body.addComponent<engine::ProceduralMotion>();
    motion.style = engine::MotionStyle::Figure;
    motion.movingParameter = "Moving";
    motion.dashParameter = "Dash";
    motion.attackState = "Attack_01";
    motion.attackLayer = engine::layerFromName("Upperbody");
    motion.weight = weight;
    return motion;
}

engine::Animator& addCharacterAnimator(engine::GameObject& body) {
    auto& anim = body.addComponent<engine::Animator>();
    for (const char* b : {"ToWalk", "ToRun", "Moving", "Dash"}) anim.addParameter(b, engine::AnimatorParameterKind::Bool);
    for (const char* t : {"ToIdle", "Dead"}) anim.addParameter(t, engine::AnimatorParameterKind::Trigger);
    anim.addParameter("AttackSpeedRate", engine::AnimatorParameterKind::Float);
    anim.addState(0, "Idle");
    anim.addState(0, "Run");
    anim.addState(engine::layerFromName("Upperbody"), "Attack_01");
    return anim;
}

namespace {

using engine::RenderPrimitive;
using engine::RenderShape;
using engine::Vec3;
using engine::Vec4;

[[maybe_unused]] constexpr Vec4 kGrey{0.55f, 0.55f, 0.58f, 1.f};
constexpr Vec4 kFloor{0.36f, 0.45f, 0.32f, 1.f};
constexpr Vec4 kWall{0.50f, 0.42f, 0.35f, 1.f};

engine::GameObject* child(engine::Engine& e, const char* name, engine::GameObject* parent, Vec3 local = Vec3(0.f)) {
    engine::GameObject* o = e.createObject(name, parent);
    o->transform().setLocalPosition(local);
    return o;
}

void look(engine::GameObject* o, RenderPrimitive p, Vec3 size, Vec4 color, Vec3 offset = Vec3(0.f)) {
    o->addComponent<RenderShape>(p, size, color, offset);
}

// A colour of its own for each of the 42 bot models: hues around the wheel.
Vec4 modelColor(int index) {
    float h = static_cast<float>(index % 42) / 42.f * 6.f;
    float x = 1.f - std::abs(std::fmod(h, 2.f) - 1.f);
    std::array<Vec3, 6> wheel = {Vec3(1, x, 0), Vec3(x, 1, 0), Vec3(0, 1, x), Vec3(0, x, 1), Vec3(x, 0, 1), Vec3(1, 0, x)};
    Vec3 c = wheel[static_cast<size_t>(h) % 6] * 0.8f + Vec3(0.15f);
    return {c.x, c.y, c.z, 1.f};
}

int modelIndex(std::string_view key) {
    size_t us = key.rfind('_');
    int n = 0;
    if (us != std::string_view::npos)
        for (char ch : key.substr(us + 1))
            if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
    return n;
}


// The model: root with Character_X; root.child(0).child(0) carries the animator; the first
// child of that object is what the dash trail follows; the gun's fire point is the muzzle.
engine::GameObject* buildCharacterModel(engine::Engine& e, const std::string& key) {
    engine::GameObject* root = e.createObject(key);
    auto& cx = root->addComponent<Character_X>();
    engine::GameObject* rig = child(e, "Rig", root);
    // The reset of the model's own transform at every load leaves the rig's scale alone.
    rig->transform().setLocalScale(Vec3(kModelScale));
    engine::GameObject* body = child(e, "Body", rig);
    addCharacterAnimator(*body);
    addCharacterMotion(*body, 1.f);
    look(body, RenderPrimitive::Capsule, {1.f, 2.f, 1.f}, modelColor(modelIndex(key)), {0.f, 1.f, 0.f});
    child(e, "TrailPoint", body, {0.f, 1.f, 0.f});
    engine::GameObject* head = child(e, "Head", body, {0.f, 1.75f, 0.25f});
    look(head, RenderPrimitive::Sphere, {0.35f, 0.35f, 0.35f}, {0.1f, 0.1f, 0.1f, 1.f});
    engine::GameObject* gun = child(e, "Gun", body, {0.4f, 1.f, 0.3f});
    auto& gx = gun->addComponent<Gun_X>();
    look(gun, RenderPrimitive::Box, {0.2f, 0.2f, 0.8f}, {0.2f, 0.2f, 0.22f, 1.f}, {0.f, 0.f, 0.3f});
    engine::GameObject* muzzle = child(e, "FirePos", gun, {0.f, 0.f, 0.75f});
    gx.gunFirePos = muzzle;
    cx.gunX = &gx;
    return root;
}

engine::GameObject* buildPlayer(engine::Engine& e) {
    engine::GameObject* root = e.createObject("Player");
    root->addComponent<engine::Collider>(engine::ColliderShape::capsule(kCharacterRadius, kCharacterHeight), false,
                                         Vec3(0.f, kCharacterHeight * 0.5f, 0.f));
    auto& motor = root->addComponent<engine::KinematicCharacterMotor>();
    auto& status = root->addComponent<Status>();
    auto& bot = root->addComponent<Player_AIBot>();
    auto& indicator = root->addComponent<engine::EdgeIndicator>();
    auto& p = root->addComponent<Player>();
    bot.player = &p;
    p.Motor = &motor;
    p.status = &status;
    p.playerAIBot = &bot;
    p.waypointIndicator = &indicator;
    // The bot brain's parts: its decision graph, its path requests, its destination marker.
    auto& runner = root->addComponent<engine::GraphRunner>();
    runner.setGraph(AIBotGraph::Get());
    bot.fsm = &runner;
    bot.seeker = &root->addComponent<engine::PathRequester>();
    bot.aiTarget = child(e, "AITarget", root);
    auto& trigger = root->addComponent<ActionItemTrigger>();
    trigger.player = &p;
    p.actionItemTrigger = &trigger;

    p.forwardTransform = child(e, "forwardTransform", root);
    engine::GameObject* rs = child(e, "rotationScale", root);
    p.rotationScale = rs;
    p.modelPos = child(e, "modelPos", rs);
    engine::GameObject* wp = child(e, "weaponPos", root);
    p.weaponPos = wp;
    p.weaponPos_Rotator = child(e, "weaponPos_Rotator", wp);
    p.fxMoveDust01Pos = child(e, "fxMoveDust01Pos", root);
    // The effects burst at the middle of the body.
    const Vec3 chest(0.f, kCharacterHeight * 0.5f, 0.f);
    p.fxHit01Pos = child(e, "fxHit01Pos", root, chest);
    p.fxGetItem0Pos = child(e, "fxGetItem0Pos", root, chest);
    p.fxHeal0Pos = child(e, "fxHeal0Pos", root, chest);
    // Each anchor holds its effect for an instant (the dust for a run): room for it now.
    for (engine::ObjectRef* anchor : {&p.fxMoveDust01Pos, &p.fxHit01Pos, &p.fxGetItem0Pos, &p.fxHeal0Pos})
        (*anchor)->reserveChildren(1);
    // The name and HP bar over the head (moved onto the game-view canvas at the set-up).
    MatchEvents::of(e).PlayerTemplateBuilt.invoke(e, *root, p);
    engine::GameObject* trail = child(e, "SpeedForceFx", root);
    auto& tr = trail->addComponent<engine::TrailEffect>();
    look(trail, RenderPrimitive::Box, Vec3(0.3f, 0.3f, 1.5f) * kModelScale, {0.6f, 0.9f, 1.f, 0.5f});
    p.speedForceFx = &tr;
    trail->setActive(false);
    return root;
}

engine::GameObject* buildMap(engine::Engine& e) {
    engine::GameObject* root = e.createObject("BG_1");
    // The floor's top is y = 0; it is no wall, so spawn tests ignore it.
    engine::GameObject* floor = child(e, "Floor", root, {0.f, -0.5f, 0.f});
    floor->addComponent<engine::Collider>(engine::ColliderShape::box({kArenaHalfSize, 0.5f, kArenaHalfSize}));
    look(floor, RenderPrimitive::Box, {2.f * kArenaHalfSize, 1.f, 2.f * kArenaHalfSize}, kFloor);
    auto wall = [&](const char* name, Vec3 pos, Vec3 half) {
        engine::GameObject* w = child(e, name, root, pos);
        w->addComponent<engine::Collider>(engine::ColliderShape::box(half));
        w->addComponent<Wall_Factory>();
        look(w, RenderPrimitive::Box, half * 2.f, kWall);
    };
    float h = kArenaHalfSize;
    // Outer walls stand over a character's head, inner ones to its shoulder.
    constexpr float outer = kCharacterHeight * 0.6f;
    constexpr float inner = kCharacterHeight * 0.4f;
    wall("Wall_North", {0.f, outer, h + 1.f}, {h + 2.f, outer, 1.f});
    wall("Wall_South", {0.f, outer, -h - 1.f}, {h + 2.f, outer, 1.f});
    wall("Wall_East", {h + 1.f, outer, 0.f}, {1.f, outer, h + 2.f});
    wall("Wall_West", {-h - 1.f, outer, 0.f}, {1.f, outer, h + 2.f});
    // Inner walls: paths around them have corners.
    wall("Wall_Inner_0", {18.f, inner, 6.f}, {1.f, inner, 7.f});
    wall("Wall_Inner_1", {-16.f, inner, -10.f}, {8.f, inner, 1.f});
    wall("Wall_Inner_2", {4.f, inner, -28.f}, {6.f, inner, 1.f});
    wall("Wall_Inner_3", {-30.f, inner, 24.f}, {1.f, inner, 6.f});
    wall("Wall_Inner_4", {60.f, inner, -60.f}, {10.f, inner, 1.f});
    wall("Wall_Inner_5", {-70.f, inner, 55.f}, {1.f, inner, 10.f});
    return root;
}

engine::GameObject* buildShip(engine::Engine& e) {
    engine::GameObject* root = e.createObject("Spaceship_0");
    auto& ship = root->addComponent<Spaceship_X>();
    engine::GameObject* body = child(e, "Body", root);
    // Two characters tall.
    body->transform().setLocalScale(Vec3(kCharacterHeight * 2.f / 8.f));
    auto& anim = body->addComponent<engine::Animator>();
    anim.addParameter(Spaceship_X::kLaunchParameter, engine::AnimatorParameterKind::Bool);
    anim.addState(0, "Idle");
    anim.addState(0, "Launch");
    look(body, RenderPrimitive::Capsule, {3.f, 8.f, 3.f}, {0.85f, 0.85f, 0.9f, 1.f}, {0.f, 4.f, 0.f});
    engine::GameObject* wings = child(e, "Wings", body, {0.f, 1.5f, 0.f});
    look(wings, RenderPrimitive::Box, {7.f, 0.4f, 2.f}, {0.8f, 0.2f, 0.2f, 1.f});
    ship.animation_Object = &anim;
    // The take-off: the whole ship rises over the escape's 3 s, and the camera on it climbs
    // more slowly, so the ship leaves the top of the screen.
    auto& liftoff = root->addComponent<engine::ProceduralMotion>();
    liftoff.style = engine::MotionStyle::Liftoff;
    liftoff.animator = &anim;
    liftoff.launchParameter = Spaceship_X::kLaunchParameter;
    liftoff.riseSeconds = static_cast<float>(GameClearManager::kEscapeDelay);
    liftoff.riseHeight = 10.f * kCharacterHeight;
    liftoff.cameraShare = 0.6f;
    return root;
}

// Its trigger radius (3: a little wider than a character) stays within the 5-unit clearance
// kept around every patch from every character's capsule when patches are placed (and around
// every spawn point from every patch), so a character standing still is never in one: contact needs the centres closer
// than 3 + the capsule's radius, the clearance keeps them 5 + that radius apart.
engine::GameObject* buildFirePatch(engine::Engine& e) {
    constexpr float radius = 3.f;
    engine::GameObject* root = e.createObject("FX_RangeCircle_Fire_01");
    root->addComponent<engine::Collider>(engine::ColliderShape::sphere(radius), true, Vec3(0.f, 1.f, 0.f));
    auto& fire = root->addComponent<CheckShowFireEffect>();
    engine::GameObject* flames = child(e, "Flames", root, {0.f, 0.05f, 0.f});
    look(flames, RenderPrimitive::Ring, {2.f * radius, 0.f, 0.8f}, {1.f, 0.45f, 0.05f, 1.f});
    // The burning ground inside the ring: a ring as wide as its radius is a disc (a square
    // plane here read as a drawing fault, not as fire).
    look(flames, RenderPrimitive::Ring, {1.7f * radius, 0.f, 0.85f * radius}, {1.f, 0.3f, 0.f, 0.35f});
    fire.child = flames;
    return root;
}

engine::GameObject* shell(engine::Engine& e, const std::string& name, RenderPrimitive p, Vec3 size, Vec4 color,
                          Vec3 offset = Vec3(0.f)) {
    engine::GameObject* root = e.createObject(name);
    look(root, p, size, color, offset);
    return root;
}

void registerOnce(engine::Engine& e, const std::string& path, engine::Resources::TemplateBuilder b) {
    if (!e.resources().hasTemplate(path)) e.resources().registerTemplate(path, std::move(b));
}

}  // namespace

void registerCharacterModel(engine::Engine& engine, std::string_view key) {
    std::string k(key);
    registerOnce(engine, "3D/Characters/" + k, [k](engine::Engine& e) { return buildCharacterModel(e, k); });
}

void registerWeaponShell(engine::Engine& engine, std::string_view name) {
    std::string n(name);
    registerOnce(engine, "Weapons/" + n, [n](engine::Engine& e) { return BuildProjectile(e, n); });
}

void registerMatchTemplates(engine::Engine& engine) {
    registerOnce(engine, "Player", buildPlayer);
    for (int i = 0; i < Player::kBotModelCount; ++i) registerCharacterModel(engine, fmt::format("Character_{0}", i));
    registerOnce(engine, "3D/BG/BG_1/BG_1", buildMap);
    registerOnce(engine, "FX/Spaceship_0", buildShip);
    registerOnce(engine, "FX/FX_RangeCircle_Fire_01", buildFirePatch);
    registerOnce(engine, "FX/FX_MoveDust_01", [](engine::Engine& e) {
        return shell(e, "FX_MoveDust_01", RenderPrimitive::Sphere, Vec3(0.42f * kModelScale),
                     {0.75f, 0.7f, 0.6f, 0.6f}, Vec3(0.f, 0.2f, -0.4f) * kModelScale);
    });
    registerOnce(engine, "FX/Character_DeadBody_0", BuildDeadBody);
    registerItemTemplates(engine);
    registerWeaponShell(engine, "FX_Projectile_Zombie_01");
    for (const char* fx : {"FX_MuzzleFlare_0", "FX_MuzzleFlare_Zombie_0"})
        registerOnce(engine, std::string("Weapons/") + fx, [name = std::string(fx)](engine::Engine& e) {
            return BuildEffect(e, name);
        });
    for (const char* fx : {"FX_Hit_01", "FX_GetItem_0", "FX_Heal_0", "FX_Transformation_0", "Fx_HitText_Normal",
                           "Fx_HitText_Combo"})
        registerOnce(engine, std::string("FX/") + fx, [name = std::string(fx)](engine::Engine& e) {
            return BuildEffect(e, name);
        });
    for (const char* giant : {"Drakmor_0", "Gorvash_0"})
        registerOnce(engine, std::string("3D/Transform_Characters/") + giant,
                     [name = std::string(giant)](engine::Engine& e) { return BuildGiantModel(e, name); });
}

}  // namespace duvuzev
