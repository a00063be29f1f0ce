// duvuzev_gameserver: the local game server, so the game and its tests have a real peer.
//   duvuzev_gameserver --cert-dir /tmp/duvuzev-cert
// serves https://127.0.0.1:8443 (the game's default "server.game_url") with a throw-away
// certificate written to the folder; point the game's "net.ca_file" at <cert-dir>/cert.pem
// (scripts/server does all of it). With --echo-port 8080 it also serves the address-echo page
// of "server.address_echo_url". A port already in use is refused. Runs until SIGINT or SIGTERM.
#include "gameserver/GameServer.h"
#include "gameserver/SelfSignedCert.h"
#include "online/protocol/ProtocolUtil.h"
#include "platform/core/Settings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

// Returns the exit code, so main can report and leave in one statement.
int fail(const std::string& why) {
    std::fprintf(stderr, "duvuzev_gameserver: %s\n", why.c_str());
    return 1;
}

// The input stream's own state decides `ok`. A failed open makes it false; an empty file gives
// true and an empty string, because inserting nothing marks only `ss` as failed.
std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    ok = static_cast<bool>(in);
    return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Local game server (HTTPS on loopback)"};
    duvuzev::GameServerConfig config;
    config.port = 8443;  // where the game looks by default
    std::string certDir, scriptFile, recordFile, portFile, settingsFile;
    app.add_option("--host", config.host, "loopback address to serve")->capture_default_str();
    app.add_option("--port", config.port, "port; 0 picks a free one")->capture_default_str();
    app.add_option("--echo-port", config.echoPort, "plain-HTTP address-echo page on this port; 0 picks a free one, -1 none")
        ->capture_default_str();
    app.add_option("--cert", config.certFile, "PEM certificate");
    app.add_option("--key", config.keyFile, "PEM private key");
    app.add_option("--cert-dir", certDir, "make a throw-away certificate in this folder (instead of --cert/--key)");
    app.add_option("--script", scriptFile, "JSON array of scripted protocol answers");
    app.add_option("--record", recordFile, "append every request to this file as JSON lines");
    app.add_option("--port-file", portFile, "write the port served to this file once listening");
    app.add_option("--settings", settingsFile, "settings file (for keys.protocol_key); default $DUVUZEV_SETTINGS");
    // The macro returns from main itself on a bad option or --help.
    CLI11_PARSE(app, argc, argv);

    engine::Settings settings;
    try {
        // An empty option becomes nullopt, leaving the choice of path to settingsOverridePath.
        // When that gives no path either, the settings keep their initial values.
        if (auto path = engine::settingsOverridePath(settingsFile.empty() ? std::nullopt : std::optional(settingsFile)))
            settings.loadFile(*path);
    } catch (const engine::SettingsError& e) {
        return fail(e.what());
    }
    // ProtocolKey() takes no argument, so the settings are made current before it is called. The
    // pointer refers to a local of main and is cleared before the normal return.
    engine::setCurrentSettings(&settings);
    const auto key = duvuzev::ProtocolUtil::ProtocolKey();
    if (!key) return fail("the setting keys.protocol_key is not 32 hexadecimal digits");
    config.key = *key;

    // A certificate folder wins over --cert and --key, whose values are overwritten. The error
    // code of create_directories is not examined, since a folder that could not be made shows up
    // as a failed write in MakeSelfSignedCert.
    if (!certDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(certDir, ec);
        duvuzev::CertFiles files;
        std::string why;
        if (!duvuzev::MakeSelfSignedCert(certDir, files, why)) return fail(why);
        config.certFile = files.certFile;
        config.keyFile = files.keyFile;
    }
    if (config.certFile.empty() || config.keyFile.empty()) return fail("give --cert and --key, or --cert-dir");

    duvuzev::GameServer server(config);
    if (!scriptFile.empty()) {
        bool ok = false;
        const std::string text = readFile(scriptFile, ok);
        std::string why;
        // Parsing runs only on text that was read, so `why` has a reason only when `ok` is true;
        // the message below picks between the two cases.
        auto script = ok ? duvuzev::ParseScript(text, why) : std::nullopt;
        if (!script) return fail(fmt::format("script {}: {}", scriptFile, ok ? why : "cannot be read"));
        server.pushAnswers(*script);
    }

    // The observer holds these by reference and runs on server threads, so they must outlive
    // serving: server.stop() comes before main returns.
    std::mutex outMutex;
    std::ofstream record;
    if (!recordFile.empty()) {
        record.open(recordFile, std::ios::app);
        if (!record) return fail("cannot open " + recordFile);
    }
    // Set before start(), so the first request is reported too.
    server.setObserver([&](const duvuzev::RecordedRequest& r) {
        nlohmann::ordered_json j;
        j["path"] = r.path;
        j["contentType"] = r.contentType;
        j["decoded"] = r.decoded;
        if (!r.failure.empty()) j["failure"] = r.failure;
        // Protocol requests are logged in decoded form, the others with their raw body.
        if (r.path == duvuzev::kProtocolPath) {
            j["ProtocolType"] = r.protocolType;
            j["JSONProtocol"] = r.jsonProtocol;
        } else {
            j["body"] = r.body;
        }
        // A body may hold bytes that are not UTF-8, on which dump would throw by default; here
        // they become replacement characters. Line breaks inside strings are escaped, so a request
        // stays on one line.
        const std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // Requests can arrive on several threads; the lock keeps their lines whole and in the same
        // order on stdout and in the file.
        std::lock_guard lock(outMutex);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (record.is_open()) {
            record << line << '\n';
            record.flush();
        }
    });

    // Signals are taken by sigwait below, so no handler runs on a server thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the signal mask, so this has to come before start() creates any. A signal
    // that arrives early stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::string why;
    if (!server.start(why)) return fail(why);
    std::fprintf(stderr, "duvuzev_gameserver: serving %s (certificate %s)\n", server.baseUrl().c_str(),
                 config.certFile.c_str());
    if (server.echoPort() > 0)
        std::fprintf(stderr, "duvuzev_gameserver: address echo at %s\n", server.addressEchoUrl().c_str());
    // Written only after start(), when port 0 has been replaced by the real port. The inner block
    // closes the stream, flushing it, before the rename.
    if (!portFile.empty()) {
        const std::string tmp = portFile + ".tmp";
        {
            std::ofstream out(tmp);
            out << server.port() << '\n';
        }
        std::filesystem::rename(tmp, portFile);  // readers never see a half-written file
    }

    int sig = 0;
    sigwait(&signals, &sig);
    server.stop();
    engine::setCurrentSettings(nullptr);
    return 0;
}
