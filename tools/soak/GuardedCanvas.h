// GuardedCanvas: a back buffer inside a frame of known pixels, to show that drawing stays inside it.
#ifndef KICKABOUT_SOAK_GUARDED_CANVAS_H
#define KICKABOUT_SOAK_GUARDED_CANVAS_H

#include <allegro.h>

class Camera;

class GuardedCanvas {
public:
    // A 16-bit buffer of the given size, framed on every side by `margin` guard pixels.
    GuardedCanvas(int width, int height, int margin);
    ~GuardedCanvas();
    GuardedCanvas(const GuardedCanvas&) = delete;
    GuardedCanvas& operator=(const GuardedCanvas&) = delete;

    BITMAP* buffer() const { return inner; }
    // Whether every guard pixel still holds the value it was given.
    bool intact() const;
    // Puts the buffer in the camera's place of its own, which is set aside meanwhile.
    void lendTo(Camera* camera);
    // Gives the camera its own buffer back; needed before the camera is dropped.
    void takeBackFrom(Camera* camera);

private:
    BITMAP* frame;
    BITMAP* inner;
    BITMAP* cameraOwn = nullptr;
    int margin;
};

#endif
