#pragma once
// The start banner of a match: hidden when created, shown by the match start for `showTime`
// seconds. The wait is a timer tied to the banner's object, so hiding the banner early (the
// match ends first) ends it; a second show starts the wait over.

#include "platform/core/Component.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class UI_StartMission : public engine::Component {
public:
    float showTime = 3.f;

    void ShowMessage();

    void onCreate() override;

private:
    engine::Subscription hideTimer_;
};

}  // namespace duvuzev
