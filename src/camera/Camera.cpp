// Camera: following the ball, and the two mappings between pitch and screen.
#include "camera/Camera.h"

#include "match/Pitch.h"

// The camera stops a third of the screen width inside each end line.
static constexpr int kCameraThirds = 3;

// Depth factor 0.5 at the top of the window, 1.0 at the bottom.
static constexpr double kDepthTop = -300.0;
static constexpr double kDepthBottom = 300.0;
static constexpr double kDepthSpan = 600.0;
static constexpr double kScaleFar = 0.5;
static constexpr double kScaleNear = 1.0;

Camera Camera::following(const Vector& ball) {
    const int third = kFrameWidth / kCameraThirds;
    const double lower = third - kHalfLength;
    const double upper = kHalfLength - third;
    Camera camera;
    double& x = camera.position.x;
    x = ball.x;
    if (lower > x) {
        x = lower;
    }
    if (upper < x) {
        x = upper;
    }
    return camera;
}

double Camera::depthScale(double y) const {
    if (y < kDepthTop) {
        return kScaleFar;
    }
    if (y > kDepthBottom) {
        return kScaleNear;
    }
    return ((y + kDepthBottom) / kDepthSpan) * 0.5 + 0.5;
}

double Camera::screenX(double x) const {
    return x - position.x + halfWidth;
}

Vector Camera::worldToScreen(const Vector& v) const {
    const double s = depthScale(v.y);
    Vector result;
    result.x = screenX(s * v.x);
    result.y = v.y + kPitchRowShift;
    return result;
}

Vector Camera::screenToWorld(const Vector& p) const {
    Vector result;
    result.x = p.x - halfWidth + position.x;
    result.y = p.y - halfHeight + position.y;
    return result;
}
