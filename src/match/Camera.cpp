// Camera: construction and the two mappings between pitch and screen.
#include "match/Camera.h"

// Depth factor 0.5 at the top of the window, 1.0 at the bottom.
static constexpr double kDepthTop = -300.0;
static constexpr double kDepthBottom = 300.0;
static constexpr double kDepthSpan = 600.0;
static constexpr double kScaleFar = 0.5;
static constexpr double kScaleNear = 1.0;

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
