#pragma once
// Where the off-screen markers stand so that a player can read them: on the edge of the safe
// area (not under a notch or a rounded corner), off the controls (a marker under the fire
// button is neither seen nor meant), and apart from each other (twenty bots off one side used
// to pile into one column of overlapping arrows). Pure layout: pixels, lower-left origin.

#include <span>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/window/EdgeMarker.h"

namespace engine {

// Whether a shown element keeps the markers off its stretch of the edge: one wholly on the
// `screen` and off its middle (a counter, an icon, a banner). A backdrop or a panel covers the
// middle, and what follows a character may stand half off screen: neither moves a marker.
bool keepsMarkersOff(Rect element, Vec2 screen);

class EdgeMarkerLayout {
public:
    // Each marker goes where the ray from `centre` along its direction meets the rectangle
    // `inset` pixels inside `area`; one inside a `keepOut` rectangle (grown by `inset`) moves
    // along the edge to the nearer free side of it; then the markers are spread along the edge
    // at least `spacing` pixels apart, in their order along it; each then points from `centre`
    // through where it stands. Reuses its own storage: after
    // the first frames it allocates nothing.
    void place(std::span<EdgeMarker> markers, Vec2 centre, Rect area, float inset, std::span<const Rect> keepOut,
               float spacing);

private:
    struct Span {
        float from, to;  // along the edge, counter-clockwise from the lower-left corner
    };
    float along(Vec2 p) const;
    Vec2 at(float t) const;
    float freeNear(float t) const;  // t itself, or the nearer end of the blocked span it is in
    float freeAfter(float t) const;  // t itself, or the end of the blocked span it is in
    void block(Rect r);

    Vec2 lo_{}, hi_{};
    float perimeter_ = 0.f;
    std::vector<Span> blocked_;
};

}  // namespace engine
