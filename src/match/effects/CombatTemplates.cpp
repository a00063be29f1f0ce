#include "match/effects/CombatTemplates.h"

#include <functional>

#include "match/effects/Character_DeadBody.h"
#include "match/effects/FXPlay.h"
#include "match/effects/Fx_HitText.h"
#include "match/flow/MatchEvents.h"
#include "match/flow/MatchTemplates.h"
#include "match/items/Weapon.h"
#include "match/player/Character_X.h"
#include "match/player/Gun_X.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/fx/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/ProceduralMotion.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderShape.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace duvuzev {

namespace {

using engine::RenderPrimitive;
using engine::Vec3;
using engine::Vec4;

constexpr float kProjectileRadius = 0.6f;
// Diameter of a projectile's look: it flies at height 1, so it stays off the floor.
constexpr float kProjectileLook = 1.8f;
// The giant models' own scale before their form's size.
constexpr float kGiantShrink = 0.48f;
// Short effects burst at the characters' scale.
constexpr float kEffectScale = 3.f;

// An effect: a root with its particles (restarted by FXPlay) and its look.
engine::GameObject* effect(engine::Engine& e, const std::string& name, RenderPrimitive shape, Vec3 size, Vec4 color) {
    engine::GameObject* root = e.createObject(name);
    auto& fx = root->addComponent<FXPlay>();
    engine::GameObject* particles = e.createObject("Particles", root);
    fx.particles.push_back(&particles->addComponent<engine::ParticleSystem>());
    // A ring lies on the ground: lifted a little off it, or the two fight over each pixel and
    // the ring shows as torn stripes.
    const Vec3 lift = shape == RenderPrimitive::Ring ? Vec3(0.f, 0.1f, 0.f) : Vec3(0.f);
    particles->addComponent<engine::RenderShape>(shape, size * kEffectScale, color, lift);
    return root;
}

engine::GameObject* projectile(engine::Engine& e, const std::string& name, Vec4 color, bool withParticles) {
    engine::GameObject* root = e.createObject(name);
    root->addComponent<Weapon>();
    root->addComponent<engine::Collider>(engine::ColliderShape::sphere(kProjectileRadius), true);
    // Drawn larger than its trigger, so that a throw reads at the characters' scale.
    root->addComponent<engine::RenderShape>(RenderPrimitive::Sphere, Vec3(kProjectileLook), color);
    if (withParticles) {
        auto& fx = root->addComponent<FXPlay>();
        engine::GameObject* trail = e.createObject("Trail", root);
        fx.particles.push_back(&trail->addComponent<engine::ParticleSystem>());
        trail->addComponent<engine::RenderShape>(RenderPrimitive::Sphere, Vec3(kProjectileLook * 0.8f),
                                                 Vec4(color.x, color.y, color.z, 0.4f));
    }
    return root;
}

engine::GameObject* hitText(engine::Engine& e, const std::string& name, Vec4 color) {
    engine::GameObject* root = engine::createUiObject(e, name, nullptr);
    root->getComponent<engine::RectTransform>()->setSizeDelta({120.f, 48.f});
    auto& text = root->addComponent<engine::Text>();
    text.color = color;
    auto& fx = root->addComponent<Fx_HitText>();
    fx.text = &text;
    // The follower that keeps the number over its target is the screen's.
    MatchEvents::of(e).HitTextTemplateBuilt.invoke(e, fx);
    return root;
}

// Shaped like the character models (root Character_X / "Rig" / "Body" with the animator /
// "TrailPoint"), taller, with horns, and a gun whose fire point is the muzzle.
engine::GameObject* giantModel(engine::Engine& e, const std::string& name, Vec4 skin, Vec4 detail, float height) {
    engine::GameObject* root = e.createObject(name);
    auto& cx = root->addComponent<Character_X>();
    engine::GameObject* rig = e.createObject("Rig", root);
    // The form scales the character 3 to 3.5 times: at that size a giant stands about two
    // characters tall at the first camera distance (and as tall as a fully grown one at the
    // last), above everyone and still on the screen with room around it.
    rig->transform().setLocalScale(Vec3(kModelScale * kGiantShrink));
    engine::GameObject* body = e.createObject("Body", rig);
    addCharacterAnimator(*body);
    addCharacterMotion(*body, 1.6f);
    body->addComponent<engine::RenderShape>(RenderPrimitive::Capsule, Vec3(1.2f, height, 1.2f), skin,
                                            Vec3(0.f, height / 2.f, 0.f));
    engine::GameObject* trail = e.createObject("TrailPoint", body);
    trail->transform().setLocalPosition({0.f, height / 2.f, 0.f});
    // Two horns leaning out at the sides of the head: one plank across it read as a board
    // floating on the giant, and the name bar, which stands over the giant's head, was
    // written on that board in white on pale blue.
    engine::GameObject* horns = e.createObject("Horns", body);
    horns->transform().setLocalPosition({0.f, height - 0.15f, 0.f});
    for (float side : {-1.f, 1.f}) {
        engine::GameObject* horn = e.createObject("Horn", horns);
        horn->transform().setLocalPosition({side * 0.42f, 0.f, 0.f});
        horn->transform().setLocalEulerAngles({0.f, 0.f, -side * 30.f});
        horn->addComponent<engine::RenderShape>(RenderPrimitive::Box, Vec3(0.22f, 0.6f, 0.22f), detail,
                                                Vec3(0.f, 0.3f, 0.f));
    }
    engine::GameObject* gun = e.createObject("Gun", body);
    gun->transform().setLocalPosition({0.5f, 1.f, 0.6f});
    gun->addComponent<engine::RenderShape>(RenderPrimitive::Box, Vec3(0.25f, 0.25f, 0.8f), detail);
    auto& gx = gun->addComponent<Gun_X>();
    engine::GameObject* muzzle = e.createObject("FirePos", gun);
    muzzle->transform().setLocalPosition({0.f, 0.f, 0.5f});
    gx.gunFirePos = muzzle;
    cx.gunX = &gx;
    return root;
}

engine::GameObject* deadBody(engine::Engine& e) {
    engine::GameObject* root = e.createObject("Character_DeadBody_0");
    auto& body = root->addComponent<Character_DeadBody>();
    auto& anim = root->addComponent<engine::Animator>();
    anim.addState(0, "Idle");
    anim.addState(engine::layerFromName("Upperbody"), Character_DeadBody::kDeadState);
    body.animator = &anim;
    // It falls from standing about its heel when its death plays, lies, then fades.
    auto& fall = root->addComponent<engine::ProceduralMotion>();
    fall.style = engine::MotionStyle::Corpse;
    fall.animator = &anim;
    fall.deadState = Character_DeadBody::kDeadState;
    fall.deadLayer = engine::layerFromName("Upperbody");
    fall.pivot = Vec3(0.f, 0.f, -0.9f * kModelScale);
    // Lying flat where the character fell.
    root->addComponent<engine::RenderShape>(RenderPrimitive::Box, Vec3(0.9f, 0.3f, 1.8f) * kModelScale,
                                            Vec4(0.35f, 0.35f, 0.38f, 1.f), Vec3(0.f, 0.15f, 0.f) * kModelScale);
    return root;
}

}  // namespace

engine::GameObject* BuildProjectile(engine::Engine& e, const std::string& name) {
    // The bots' shot carries its own particles; each character's weapon has its colour.
    if (name == "FX_Projectile_Zombie_01") return projectile(e, name, Vec4(0.45f, 0.9f, 0.25f, 1.f), true);
    static const Vec4 colors[] = {{1.f, 0.85f, 0.2f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.4f, 0.8f, 1.f},
                                  {0.6f, 1.f, 0.4f, 1.f}};
    size_t h = std::hash<std::string>{}(name) % (sizeof(colors) / sizeof(colors[0]));
    if (name.size() > 7 && name.compare(0, 7, "Weapon_") == 0 && name[7] >= '0' && name[7] <= '3')
        h = static_cast<size_t>(name[7] - '0');
    return projectile(e, name, colors[h], false);
}

engine::GameObject* BuildEffect(engine::Engine& e, const std::string& name) {
    if (name == "Fx_HitText_Normal") return hitText(e, name, Vec4(1.f, 1.f, 1.f, 1.f));
    if (name == "Fx_HitText_Combo") return hitText(e, name, Vec4(1.f, 0.6f, 0.1f, 1.f));
    if (name == "FX_MuzzleFlare_0") return effect(e, name, RenderPrimitive::Sphere, Vec3(0.7f), Vec4(1.f, 0.9f, 0.5f, 0.8f));
    if (name == "FX_MuzzleFlare_Zombie_0")
        return effect(e, name, RenderPrimitive::Sphere, Vec3(0.6f), Vec4(0.5f, 1.f, 0.4f, 0.8f));
    if (name == "FX_Transformation_0")
        return effect(e, name, RenderPrimitive::Ring, Vec3(8.f, 0.f, 1.f), Vec4(0.8f, 0.3f, 1.f, 0.7f));
    if (name == "FX_GetItem_0") return effect(e, name, RenderPrimitive::Ring, Vec3(2.f, 0.f, 0.3f), Vec4(1.f, 1.f, 0.5f, 0.7f));
    if (name == "FX_Heal_0")
        return effect(e, name, RenderPrimitive::Cylinder, Vec3(1.6f, 2.5f, 1.6f), Vec4(0.3f, 1.f, 0.5f, 0.5f));
    // "FX_Hit_01" and any other short burst.
    return effect(e, name, RenderPrimitive::Sphere, Vec3(1.2f), Vec4(1.f, 0.3f, 0.2f, 0.7f));
}

engine::GameObject* BuildDeadBody(engine::Engine& e) { return deadBody(e); }

engine::GameObject* BuildGiantModel(engine::Engine& e, const std::string& name) {
    if (name == "Gorvash_0") return giantModel(e, name, Vec4(0.2f, 0.3f, 0.55f, 1.f), Vec4(0.7f, 0.9f, 1.f, 1.f), 2.2f);
    return giantModel(e, name, Vec4(0.55f, 0.1f, 0.1f, 1.f), Vec4(1.f, 0.6f, 0.1f, 1.f), 2.4f);
}

}  // namespace duvuzev
