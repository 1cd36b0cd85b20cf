// Camera: where the screen looks on the pitch, and the pseudo-perspective mapping between pitch and screen.
#ifndef KICKABOUT_CAMERA_CAMERA_H
#define KICKABOUT_CAMERA_CAMERA_H

#include "match/Vector.h"

// The frame the game composes, whatever the size of the window that shows it.
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

// Pitch y is drawn at screen row y + kPitchRowShift.
constexpr double kPitchRowShift = 300.0;

class Camera {
public:
    int halfWidth = kFrameWidth / 2;
    int halfHeight = kFrameHeight / 2;
    Vector position;

    // The camera of a match whose last play tick's controls left the ball at `ball` (the game's
    // prevBallPos): it follows the ball along the pitch and stops a third of the screen inside each
    // end line, and it stays put outside play.
    static Camera following(const Vector& ball);

    double depthScale(double y) const;
    double screenX(double x) const;
    Vector worldToScreen(const Vector& v) const;
    Vector screenToWorld(const Vector& p) const;
};

#endif
