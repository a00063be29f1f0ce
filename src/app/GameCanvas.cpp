/*
 * Caches the entry canvas on demand and lets its start lead, one frame later, to the scene loads.
 * A failed lookup is not remembered, so the next call searches again.
 */
#include "app/GameCanvas.h"

#include "app/DebugConsole.h"
#include "app/GameUtils.h"
#include "app/StaticSet.h"
#include "platform/core/Engine.h"

namespace duvuzev {

engine::Ref<GameCanvas> GameCanvas::_instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { GameCanvas::ResetForTests(); });
    return true;
}();
}  // namespace

GameCanvas* GameCanvas::Instance() {
    SetInstance();
    return _instance.get();
}

void GameCanvas::SetInstance() {
    if (_instance || !engine::Engine::hasCurrent()) return;
    engine::GameObject* obj = engine::Engine::current().find(kObjectName);
    if (!obj) return;
    _instance = obj->getComponent<GameCanvas>();
    if (!_instance) GameUtils::Log("GameCanvas Instance Null");
}

void GameCanvas::onStart() {
    engine().timers().nextFrame([this] { Init(); }, &gameObject());
}

void GameCanvas::onDestroy() {
    // Only the cached canvas clears the reference; destroying another instance leaves it in place.
    if (_instance.get() == this) _instance.reset();
}

void GameCanvas::Init() {
    if (StaticSet::IsLog) DebugConsole::of(engine()).start();
    engine().loadScene("Core");
    engine().loadScene("StartLoader");
}

}  // namespace duvuzev
