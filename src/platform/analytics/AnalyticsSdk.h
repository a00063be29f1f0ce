#pragma once
// The platform's analytics SDK, as far as the game uses it: its predefined login event and
// user properties. The backend decides where they go: RecordingAnalyticsBackend keeps them in
// memory (tests; the default), DesktopAnalyticsBackend writes them to the developer log only,
// so nothing leaves the machine.
//
// Lifetime: an engine service (of()). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void logLoginEvent() = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
};

class RecordingAnalyticsBackend final : public AnalyticsBackend {
public:
    void logLoginEvent() override { ++loginEvents; }
    void setUserProperty(std::string_view name, std::string_view value) override {
        userProperties.emplace_back(std::string(name), std::string(value));
    }
    int loginEvents = 0;
    std::vector<std::pair<std::string, std::string>> userProperties;
};

// Writes each call as a developer line through `log` (the engine's debug channel by default;
// the game passes its switchable log).
class DesktopAnalyticsBackend final : public AnalyticsBackend {
public:
    using LogLine = std::function<void(std::string_view)>;
    explicit DesktopAnalyticsBackend(LogLine log = {}) : log_(std::move(log)) {}
    void logLoginEvent() override;
    void setUserProperty(std::string_view name, std::string_view value) override;

private:
    void write(std::string_view line);
    LogLine log_;
};

class AnalyticsSdk {
public:
    // The engine's SDK, added on first use with a recording backend.
    static AnalyticsSdk& of(Engine& engine);

    explicit AnalyticsSdk(std::unique_ptr<AnalyticsBackend> backend) : backend_(std::move(backend)) {}
    void setBackend(std::unique_ptr<AnalyticsBackend> backend) {
        if (backend) backend_ = std::move(backend);
    }
    AnalyticsBackend& backend() { return *backend_; }
    template <class T>
    T* backendAs() {
        return dynamic_cast<T*>(backend_.get());
    }

    void logLoginEvent() { backend_->logLoginEvent(); }
    void setUserProperty(std::string_view name, std::string_view value) { backend_->setUserProperty(name, value); }

private:
    std::unique_ptr<AnalyticsBackend> backend_;
};

}  // namespace engine
