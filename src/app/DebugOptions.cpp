/*
 * Registers four operations with the debug console: two flip the log switch, two add a fixed
 * amount to the stored gold or diamonds. The registered functions look up the current container
 * when they run instead of capturing one, so a reset between registration and use leaves them no
 * dangling pointer. Property changes go to two separate handler lists, both fed by
 * OnPropertyChanged.
 */
#include "app/DebugOptions.h"

#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string_view>

#include "app/Core.h"
#include "app/DebugConsole.h"
#include "app/StaticSet.h"
#include "app/UserSecureDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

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

// Asking may create the core, as Core::Instance() copies the template when no core object exists.
// The result is null without a core or when its handle is empty.
UserSecureDataManager* store() {
    Core* core = Core::Instance();
    return core ? core->userSecureDataManager.get() : nullptr;
}

// The console's answer, on its own channel (shown whatever the log switch): the balance now
// stored, since the counters on screen change only at their next refresh.
void sayBalance(std::string_view option, std::string_view currency, std::optional<double> balance) {
    if (balance) engine::log().debug(fmt::format("DebugConsole / {} / {} now {:.0f}", option, currency, *balance));
    else engine::log().debug(fmt::format("DebugConsole / {} / no user data yet: nothing added", option));
}
}  // namespace

DebugOptions& DebugOptions::Current() {
    if (!current()) current() = std::make_unique<DebugOptions>();
    return *current();
}

// Destroys the instance together with its handler lists, so a reference kept from Current()
// dangles afterwards; the next call makes a fresh one.
void DebugOptions::ResetForTests() { current().reset(); }

void DebugOptions::OnStartup(engine::Engine& engine) {
    // Call it once per engine: the console appends without looking for duplicates, so a second
    // call would list each option twice. With the display name left empty, "help" shows the plain
    // name.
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
    UserSecureDataManager* s = store();
    // An empty optional means there is no store, which a returned balance of 0 could not express.
    sayBalance("AddGold", "gold", s ? std::optional(s->AddGold(kCheatAmount)) : std::nullopt);
}

void DebugOptions::AddDiamond() {
    UserSecureDataManager* s = store();
    sayBalance("AddDiamond", "diamonds", s ? std::optional(s->AddDiamond(kCheatAmount)) : std::nullopt);
}

void DebugOptions::OnPropertyChanged(std::string_view propertyName) {
    // These listeners receive the caller's view, so one that keeps the name must copy it.
    if (!PropertyChanged.empty()) PropertyChanged.invoke(*this, propertyName);
    if (!InterfacePropertyChangedEventHandler.empty())
        InterfacePropertyChangedEventHandler.invoke(*this, PropertyChangedEventArgs{std::string(propertyName)});
}

engine::ListenerId DebugOptions::addPropertyChanged(Handler handler) {
    return InterfacePropertyChangedEventHandler.add(
        [handler = std::move(handler)](DebugOptions& sender, const PropertyChangedEventArgs& args) {
            // An empty handler is still registered under an id that can be removed; it is skipped
            // at each notification.
            if (handler) handler(sender, args);
        });
}

bool DebugOptions::removePropertyChanged(engine::ListenerId id) { return InterfacePropertyChangedEventHandler.remove(id); }

}  // namespace duvuzev
