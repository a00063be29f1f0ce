/*
 * Keeps a cached scene lookup and a shared timer as class statics, and a reset registered during
 * static initialisation clears them together.
 */
#include "app/GDEDataMaker.h"

#include "masterdata/MSPManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Statics.h"

namespace duvuzev {

std::unique_ptr<TimeLogger> GDEDataMaker::timeLogger;
engine::Ref<GDEDataMaker> GDEDataMaker::instance_;
bool GDEDataMaker::lookedUp_ = false;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { GDEDataMaker::ResetForTests(); });
    return true;
}();
}  // namespace

GDEDataMaker* GDEDataMaker::Instance() {
    if (!lookedUp_) {
        // Set before the search, so a miss is remembered too: an object created later stays unseen
        // until the reset.
        lookedUp_ = true;
        if (engine::GameObject* obj = engine::Engine::current().find(kObjectName))
            instance_ = obj->getComponent<GDEDataMaker>();
    }
    return instance_.get();
}

void GDEDataMaker::ResetForTests() {
    instance_ = {};
    lookedUp_ = false;
    timeLogger.reset();
}

void GDEDataMaker::InitMSP() { MSPManager::Initialize(); }

}  // namespace duvuzev
