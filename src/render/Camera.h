// Camera: the back buffer and the pseudo-perspective mapping between pitch and screen.
#ifndef KICKABOUT_RENDER_CAMERA_H
#define KICKABOUT_RENDER_CAMERA_H

#include <allegro.h>

#include "match/Vector.h"

// Pitch y is drawn at screen row y + kPitchRowShift.
constexpr double kPitchRowShift = 300.0;

class Camera {
public:
    BITMAP* backBuffer;
    int halfWidth;
    int halfHeight;
    Vector* position;
    Vector* result;  // scratch: every mapping returns it

    Camera();
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    double depthScale(double y) const;
    double screenX(double x) const;
    Vector* worldToScreen(const Vector* v);
    Vector* screenToWorld(const Vector* p);
};

#endif
