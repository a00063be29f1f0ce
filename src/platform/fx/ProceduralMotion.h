#pragma once
// Simple motion of a model's primitives, read from its animator's state, for drawing only: the
// simulation and headless runs never see it. A window asks `motionPose` each frame for the pose
// to draw the object (and its children) in, on top of its transform.
//
//   Figure   a character: a run bob and lean while its moving flag is on, a deeper lean and a
//            stretch while its dash flag is on, a short recoil each time the attack state is
//            played, a gentle breathing otherwise. `weight` slows and deepens it (giant forms).
//   Corpse   a body: from standing it falls flat when its death state is played, lies there,
//            then fades out.
//   Liftoff  the exit ship: while its launch flag is on it rises, slowly at first, by
//            `riseHeight` over `riseSeconds`, shaking a little; the camera that follows it
//            climbs `cameraShare` of that, so the ship leaves the top of the screen.
//
// The parameter and state names are the template's (its animator's); a name the animator
// lacks reads as off.
// Lifetime: a component beside (or above) the animator it reads, observed weakly.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Animator;

enum class MotionStyle { Figure, Corpse, Liftoff };

class ProceduralMotion : public Component {
public:
    MotionStyle style = MotionStyle::Figure;
    Ref<Animator> animator;  // the same object's when empty

    // Figure
    std::string movingParameter;
    std::string dashParameter;
    std::string attackState;
    int attackLayer = 0;
    float weight = 1.f;  // 1 = a character; larger is slower and heavier
    // Corpse
    std::string deadState;
    int deadLayer = 0;
    Vec3 pivot{0.f};  // in the object's units: the heel it falls about
    // Liftoff
    std::string launchParameter;
    float riseHeight = 90.f;
    float riseSeconds = 3.f;
    float cameraShare = 0.6f;

    Animator* source() const;
};

// What a pose needs to remember from frame to frame: when the state it shows began. One per
// drawn motion, kept by whoever draws.
struct MotionClock {
    bool launched = false;
    double launchedAt = 0;
    int attackPlays = -1;
    double attackAt = -1e9;
    int deadPlays = -1;
    double deadAt = 0;
};

struct MotionPose {
    Mat4 local{1.f};       // applied after the object's own transform
    float alpha = 1.f;     // multiplies the alpha of everything drawn below the object
    Vec3 cameraLift{0.f};  // for a camera that follows the object
};

// The pose at game time `time` (seconds).
MotionPose motionPose(const ProceduralMotion& motion, MotionClock& clock, double time);

}  // namespace engine
