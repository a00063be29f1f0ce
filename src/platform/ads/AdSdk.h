#pragma once
// The ad-mediation SDK as the game sees it: start it with a key, load an ad of a unit, ask
// whether one is ready, show it. What the SDK reports (initialised; per format loaded, load
// failed, display failed, displayed, clicked, hidden, reward received) comes through the
// events below, always on the main thread at the start of a frame (FrameStart hook), never
// from inside a call of the game: a backend posts, the service delivers.
//
// The service keeps the ready set itself (a unit becomes ready when its Loaded event is
// delivered and stops being ready when it is shown), so every backend answers isAdReady alike.
//
// Backends: ScriptedAdBackend (tests; the default of of()) and DesktopAdBackend (a short
// full-screen "ad" on the UI model that rewards when it ends), installed by the executable.
//
// Lifetime: an engine service, destroyed after every object; components that subscribe remove
// their listeners in their own onDestroy. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Event.h"

namespace engine {

class Engine;
class AdSdk;

enum class AdFormat { Rewarded, Interstitial };

enum class AdEventKind { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, RewardReceived };

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    int errorCode = 0;  // LoadFailed and DisplayFailed only
};

const char* toText(AdEventKind kind);

// The ad-network side. Calls come from AdSdk on the main thread; a backend answers only by
// AdSdk::post (at once or later), never by calling the game.
class AdBackend {
public:
    virtual ~AdBackend() = default;
    virtual void initialize(AdSdk& sdk, const std::string& sdkKey) = 0;
    virtual void load(AdSdk& sdk, AdFormat format, const std::string& unitId) = 0;
    virtual void show(AdSdk& sdk, AdFormat format, const std::string& unitId) = 0;
};

class AdSdk {
public:
    // The engine's SDK, added on first use with a ScriptedAdBackend and its delivery hook.
    static AdSdk& of(Engine& engine);

    explicit AdSdk(std::unique_ptr<AdBackend> backend);
    ~AdSdk();
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    void setBackend(std::unique_ptr<AdBackend> backend);
    AdBackend& backend() { return *backend_; }
    template <class T>
    T* backendAs() {
        return dynamic_cast<T*>(backend_.get());
    }

    // ---- the game's side ----
    void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
    // Starts the SDK once; `initialized` fires when the backend says so.
    void initializeSdk();
    bool isInitialized() const { return initialized_; }
    // Ignored (with a LoadFailed posted) before the SDK is initialised.
    void loadAd(AdFormat format, const std::string& unitId);
    bool isAdReady(AdFormat format, const std::string& unitId) const;
    // A unit that is not ready posts DisplayFailed instead.
    void showAd(AdFormat format, const std::string& unitId);

    Event<> initialized;
    Event<const AdEvent&> rewardedEvents;
    Event<const AdEvent&> interstitialEvents;

    // ---- the backend's side ----
    void postInitialized();
    void post(AdEvent event);
    // Delivers what was posted before this call (posts made while delivering wait for the
    // next call). Returns how many were delivered. The FrameStart hook calls it.
    size_t deliver();
    size_t pending() const { return queue_.size(); }

    static constexpr int kErrorNotInitialized = -1;
    static constexpr int kErrorNotReady = -24;

private:
    struct Posted {
        bool isInit = false;
        AdEvent event;
    };
    std::unique_ptr<AdBackend> backend_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::set<std::pair<AdFormat, std::string>> ready_;
    std::deque<Posted> queue_;
    Engine* engine_ = nullptr;
    ListenerId hook_ = 0;
};

}  // namespace engine
