#pragma once
// The options container of the debug console: four cheat operations in the category "치트키".
// One instance, made on first use (Current()); OnStartup registers it with the console.

#include <string>
#include <string_view>

#include "app/DebugConsole.h"
#include "platform/core/Event.h"
#include "platform/core/NotifyPropertyChanged.h"

namespace engine {
class Engine;
}

namespace duvuzev {

class DebugOptions final : public engine::NotifyPropertyChanged {
public:
    static constexpr const char* kCategory = "치트키";
    static constexpr double kCheatAmount = 1000000000.0;

    // Annotations of the options; each only hands its arguments to the console's own.
    struct DisplayNameAttribute : DebugConsole::DisplayName {
        explicit DisplayNameAttribute(std::string displayName) : DebugConsole::DisplayName{std::move(displayName)} {}
    };
    struct IncrementAttribute : DebugConsole::Increment {
        explicit IncrementAttribute(double increment) : DebugConsole::Increment{increment} {}
    };
    struct NumberRangeAttribute : DebugConsole::NumberRange {
        NumberRangeAttribute(double min, double max) : DebugConsole::NumberRange{min, max} {}
    };
    struct SortAttribute : DebugConsole::Sort {
        explicit SortAttribute(int priority) : DebugConsole::Sort{priority} {}
    };

    using PropertyChangedEventArgs = engine::PropertyChangedEventArgs;

    // The console's own handler type: (sender, property name).
    engine::Event<DebugOptions&, std::string_view> PropertyChanged;
    // The handler list of the property-changed notification interface.
    engine::Event<DebugOptions&, const PropertyChangedEventArgs&> InterfacePropertyChangedEventHandler;

    static DebugOptions& Current();
    static void OnStartup(engine::Engine& engine);
    static void ResetForTests();

    void Log_On();
    void Log_Off();
    // Add to the stored balance only; the counters on screen change at their next refresh.
    void AddGold();
    void AddDiamond();

    void OnPropertyChanged(std::string_view propertyName);

    // The interface's two operations: listeners of InterfacePropertyChangedEventHandler.
    engine::ListenerId addPropertyChanged(Handler handler) override;
    bool removePropertyChanged(engine::ListenerId id) override;
};

}  // namespace duvuzev
