#pragma once
// The build's store type, set on the core object when the build is made; read-only after that.
// Which store a build ships to is chosen when it is configured (CMake option DUVUZEV_APP_ID).

#include <cstdint>

#include "platform/core/Component.h"

namespace duvuzev {

class AppSwitch : public engine::Component {
public:
    enum class AppIDType : int32_t { VEMO_005_Android = 51, VEMO_005_iOS = 52 };
    static constexpr int32_t kDefaultAppID = static_cast<int32_t>(AppIDType::VEMO_005_Android);

    explicit AppSwitch(int32_t appID = kDefaultAppID) : appID_(appID) {}

    int32_t AppID() const { return appID_; }

    // The store type this build was configured for (51 or 52); the core object gets it.
    static int32_t BuildAppID();

private:
    int32_t appID_;
};

}  // namespace duvuzev
