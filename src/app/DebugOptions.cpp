#include "app/DebugOptions.h"

#include <memory>

#include "app/Core.h"
#include "app/DebugConsole.h"
#include "app/StaticSet.h"
#include "app/UserSecureDataManager.h"
#include "platform/core/Engine.h"

namespace duvuzev {

namespace {
std::unique_ptr<DebugOptions>& current() {
    static std::unique_ptr<DebugOptions> c;
    return c;
}
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { DebugOptions::ResetForTests(); });
    return true;
}();

UserSecureDataManager* store() {
    Core* core = Core::Instance();
    return core ? core->userSecureDataManager.get() : nullptr;
}
}  // namespace

DebugOptions& DebugOptions::Current() {
    if (!current()) current() = std::make_unique<DebugOptions>();
    return *current();
}

void DebugOptions::ResetForTests() { current().reset(); }

void DebugOptions::OnStartup(engine::Engine& engine) {
    DebugConsole::of(engine).addOptions({
        {"Log_On", kCategory, 0, [] { Current().Log_On(); }, {}},
        {"Log_Off", kCategory, 1, [] { Current().Log_Off(); }, {}},
        {"AddGold", kCategory, 2, [] { Current().AddGold(); }, {}},
        {"AddDiamond", kCategory, 3, [] { Current().AddDiamond(); }, {}},
    });
}

void DebugOptions::Log_On() { StaticSet::IsLog = true; }
void DebugOptions::Log_Off() { StaticSet::IsLog = false; }

void DebugOptions::AddGold() {
    if (UserSecureDataManager* s = store()) s->AddGold(kCheatAmount);
}

void DebugOptions::AddDiamond() {
    if (UserSecureDataManager* s = store()) s->AddDiamond(kCheatAmount);
}

void DebugOptions::OnPropertyChanged(std::string_view propertyName) {
    if (!PropertyChanged.empty()) PropertyChanged.invoke(*this, propertyName);
    if (!InterfacePropertyChangedEventHandler.empty())
        InterfacePropertyChangedEventHandler.invoke(*this, PropertyChangedEventArgs{std::string(propertyName)});
}

engine::ListenerId DebugOptions::addPropertyChanged(Handler handler) {
    return InterfacePropertyChangedEventHandler.add(
        [handler = std::move(handler)](DebugOptions& sender, const PropertyChangedEventArgs& args) {
            if (handler) handler(sender, args);
        });
}

bool DebugOptions::removePropertyChanged(engine::ListenerId id) { return InterfacePropertyChangedEventHandler.remove(id); }

}  // namespace duvuzev
