// Camera: the back buffer and the pseudo-perspective mapping between pitch and screen.
#ifndef KICKABOUT_RENDER_CAMERA_H
#define KICKABOUT_RENDER_CAMERA_H

#include <allegro.h>

#include "match/Vector.h"

// The frame the game composes, whatever the size of the window that shows it.
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int kFrameColourDepth = 16;  // bits per pixel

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
