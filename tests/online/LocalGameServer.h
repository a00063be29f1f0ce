#pragma once
// The local game server the online tests launch against: loopback, a throw-away certificate in
// its own temporary folder, and the protocol key the settings ship with, so a launch with the
// default keys speaks to it. Throws when the certificate or the server cannot be made.

#include <memory>
#include <stdexcept>
#include <string>

#include "gameserver/GameServer.h"
#include "gameserver/SelfSignedCert.h"
#include "gameserver/TempDir.h"
#include "online/protocol/ProtocolUtil.h"
#include "platform/core/Settings.h"

namespace duvuzev::testing {

struct LocalGameServer {
    // `echoPort` as GameServerConfig::echoPort: -1 no address-echo page, 0 any free port.
    explicit LocalGameServer(int echoPort = -1) {
        std::string why;
        if (!dir.ok() || !MakeSelfSignedCert(dir.path(), cert, why)) throw std::runtime_error("certificate: " + why);
        const engine::Settings defaults;
        GameServerConfig config;
        config.certFile = cert.certFile;
        config.keyFile = cert.keyFile;
        config.key = *ProtocolUtil::ParseKey(defaults.getString("keys.protocol_key"));
        config.echoPort = echoPort;
        server = std::make_unique<GameServer>(config);
        if (!server->start(why)) throw std::runtime_error("server: " + why);
    }

    TempDir dir;
    CertFiles cert;
    std::unique_ptr<GameServer> server;
};

}  // namespace duvuzev::testing
