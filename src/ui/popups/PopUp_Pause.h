#pragma once
// "PopUp_Pause": shown by the in-match pause button. While it is open the touch controls are
// off and the match runs on behind it; "No" gives the controls back, "Yes" gives the match up
// (it ends as by a death and the result popup opens).
//
// The buttons act only on a match that is playing and not yet cleared: a popup left over from
// a match that has ended (the match reset also hides it) never resumes or clears the next,
// unstarted one; pressed then, it only closes.

#include "platform/core/Component.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class PopUp_Pause : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_Pause";

    // The enable handler: the touch controls go off.
    void onEnable() override;

    void Click_No();
    void Click_Yes();

    // A match is being played: state Play and not cleared.
    static bool MatchPlaying();

    static engine::GameObject* BuildView(engine::Engine& e);
};

}  // namespace duvuzev
