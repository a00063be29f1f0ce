#pragma once
// Base of the on-screen touch controls (stick, buttons): an element on a rect transform placed
// at its home (the anchored position the screen's layout gives it) plus an offset that a sizing
// rule may change, and sized by its local scale; it feeds the action set as one source of its
// own. A control can act only while the action set's gate is open (touch
// controls on); when the gate closes, when the control is disabled and when it is destroyed,
// it lets go of its pointers and releases what it fed.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/Selectable.h"

namespace engine {

class InputActions;

class OnScreenControl : public Selectable {
public:
    // Canvas units: the layout's place of the control, and the displacement from it.
    Vec2 home{0.f, 0.f};
    Vec2 offset() const;
    void setOffset(Vec2 offset);
    // Local scale (s, s, 1).
    void setScale(float s);

    bool canAct() const override;

    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    InputActions& actions() const;
    uint32_t source() const { return source_; }
    // Forgets every pointer and releases what the control fed (it stays usable).
    virtual void releaseControl() = 0;

private:
    uint32_t source_ = 0;
    ListenerId gateListener_ = 0;
};

}  // namespace engine
