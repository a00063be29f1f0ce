#pragma once
// A launch of the game's core against the local game server: HTTPS protocol and log routes,
// the plain-HTTP address-echo page and the promotion image, on loopback with a throw-away
// certificate. Each test chooses which online modules join the core; relaunch() is the next
// launch of the same installation (the user data is committed, the stores read again).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/AppScenes.h"
#include "app/Core.h"
#include "app/CoreExtensions.h"
#include "app/StaticSet.h"
#include "online/LocalGameServer.h"
#include "online/protocol/NetworkModule.h"
#include "online/protocol/ProtocolUtil.h"
#include "platform/http/HttpClient.h"
#include "support/EngineTest.h"
#include "ui/popups/PopupsModule.h"

namespace duvuzev::testing {

class OnlineTest : public engine::testing::EngineTest {
protected:
    // The register functions of the modules that join this launch (the popups and the request
    // queue always do).
    using Extensions = std::vector<void (*)(engine::Engine&)>;

    OnlineTest() = default;
    ~OnlineTest() override {
        shutdown();  // the engine's HTTP client goes before the server
        server_->stop();
    }

    // The settings of a launch against the local server; tests change them before launch().
    engine::Settings launchSettings() const {
        engine::Settings s;
        s.set("server.game_url", server_->baseUrl());
        s.set("server.log_url", server_->baseUrl());
        s.set("server.address_echo_url", server_->addressEchoUrl());
        s.set("net.ca_file", cert_.certFile);
        s.set("net.connect_timeout_s", 2.0);
        s.set("net.total_timeout_s", 5.0);
        return s;
    }

    // A new engine with the app's scenes and the given modules; the core is not loaded yet.
    void launch(const Extensions& modules, engine::Settings settings) {
        restart(defaultOptions(), std::move(settings));
        StaticSet::IsLog = true;
        engine::installHttp(engine());
        registerPopupsModule(engine());
        registerNetworkModule(engine());
        for (auto* registerModule : modules) registerModule(engine());
        registerAppScenes(engine());
    }
    void launch(const Extensions& modules) { launch(modules, launchSettings()); }
    // Loads the core scene and runs its first frame (Core.Init, the holders' starts).
    Core& startCore() {
        engine().loadScene(Core::kObjectName);
        step();
        Core* core = Core::Instance();
        if (!core) throw std::runtime_error("no core");
        return *core;
    }
    // The next launch: the game quits (its user data is written), the stores are read again.
    void relaunch(const Extensions& modules, engine::Settings settings) {
        engine().quit();
        shutdown();
        reopenStorage();
        launch(modules, std::move(settings));
    }
    void relaunch(const Extensions& modules) { relaunch(modules, launchSettings()); }

    // Frames with a little wall time between them until cond() holds (bounded).
    bool runUntilReal(const std::function<bool()>& cond, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps the engine while waiting: some events are sent only from a completion handled on the
    // main thread (the address look-up), and a failed send is resent on a game-time timer.
    bool waitForLogEvents(size_t count) {
        return runUntilReal([&] { return server_->logEvents().size() >= count; });
    }
    // Every request of the engine's client has ended and been delivered.
    bool settle() { return runUntilReal([] { return engine::httpClient().tracked() == 0; }); }

    // The log events received so far, parsed; and those of one name.
    std::vector<nlohmann::json> events() const {
        std::vector<nlohmann::json> out;
        for (const auto& r : server_->logEvents()) out.push_back(nlohmann::json::parse(r.body, nullptr, false));
        return out;
    }
    std::vector<nlohmann::json> events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& e : events())
            if (e.is_object() && e.value("event_name", "") == name) out.push_back(e);
        return out;
    }

    LocalGameServer local_{0};  // with the address-echo page
    const CertFiles& cert_ = local_.cert;
    GameServer* const server_ = local_.server.get();
};

}  // namespace duvuzev::testing
