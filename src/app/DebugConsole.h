#pragma once
// A small developer console: option containers register named operations, and once started
// the console offers them. It is started only while the log switch is on (by the entry canvas).
//
// On this desktop the console reads commands from standard input, one per line, without
// blocking the frame: "help" lists the options, an option's name runs it. Nothing else is
// accepted: a line can only pick one of the registered operations. Input that ends (a closed
// or empty standard input, as under CI) ends the reading.
//
// Owned by the engine as a service; the stdin poll is a FrameStart hook removed with it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace engine {
class Engine;
}

namespace duvuzev {

class DebugConsole {
public:
    // The annotations an options container puts on its options. This console offers
    // operations only: the sort order and the display name are used; increment and number
    // range describe number options, which it does not offer.
    struct DisplayName {
        std::string name;
    };
    struct Increment {
        double increment = 1.0;
    };
    struct NumberRange {
        double min = 0.0;
        double max = 0.0;
    };
    struct Sort {
        int priority = 0;
    };

    struct Option {
        std::string name;
        std::string category;
        int sort = 0;
        std::function<void()> run;
        std::string displayName;  // "help" shows it instead of the name when set
    };
    static constexpr size_t kMaxLine = 256;

    static DebugConsole& of(engine::Engine& engine);
    explicit DebugConsole(engine::Engine& engine) : engine_(&engine) {}
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    void addOptions(std::vector<Option> options);
    const std::vector<Option>& options() const { return options_; }

    // Starts offering the options (and reading standard input when `readStdin`).
    void start(bool readStdin = true);
    bool started() const { return started_; }
    // Runs a started console's option by name; false when stopped or unknown.
    bool invoke(std::string_view name);
    // One command line: "help" or an option's name.
    void command(std::string_view line);

private:
    void poll();

    engine::Engine* engine_;
    std::vector<Option> options_;
    bool started_ = false;
    bool reading_ = false;
    std::string pending_;
    engine::ListenerId hook_ = 0;
};

}  // namespace duvuzev
