#pragma once
// A hint inside "PopUp_Status" that hides itself `hideTime` seconds after each time it is
// shown; ResetHideTime starts the wait over. The wait is a sequence on the hint's object, so
// it ends with the object.

#include "platform/core/Component.h"

namespace duvuzev {

class PopUp_Status_Btn_LvUpTimeHide : public engine::Component {
public:
    static constexpr const char* kRoutine = "BtnTimeHide";

    float hideTime = 3.f;
    float currentHideTime = 0.f;

    void ResetHideTime();

    void onEnable() override { startRoutine(); }
    void onDisable() override;
    void onStart() override {}

private:
    void startRoutine();
};

}  // namespace duvuzev
