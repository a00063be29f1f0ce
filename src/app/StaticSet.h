#pragma once
// Build-level settings on the core object: the game id, the version by store type and the
// mirrors of the sound switches. The statics are reset with every engine (tests start clean).

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace duvuzev {

class StaticSet : public engine::Component {
public:
    static constexpr const char* kDefaultAppVersion = "0.0.1";
    static constexpr const char* kDefaultGameID = "VEMO005";

    // The build's log switch; only the debug options change it at run time. It is the switch of
    // the engine's developer log (engine::Log::developerLogOn), so every subsystem's developer
    // lines follow it.
    static inline bool& IsLog = engine::Log::developerLogOn;
    static std::string GameID;

    std::string AppVersion = kDefaultAppVersion;
    int32_t AppVersionCode = 1;
    bool IsMusic = true;
    bool IsSoundEffect = true;

    // Sets the version and version code from the core's store type (51 or 52); any other
    // store type keeps the defaults.
    void SetDatas();
};

}  // namespace duvuzev
