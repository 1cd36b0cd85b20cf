// GuardedCanvas: a back buffer inside a frame of known pixels, to show that drawing stays inside it.
#ifndef KICKABOUT_SOAK_GUARDED_CANVAS_H
#define KICKABOUT_SOAK_GUARDED_CANVAS_H

#include <allegro.h>

class View;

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
    // Puts the buffer in the view's place of its own, which is set aside meanwhile.
    void lendTo(View* view);
    // Gives the view its own buffer back; needed before the view is dropped.
    void takeBackFrom(View* view);

private:
    BITMAP* frame;
    BITMAP* inner;
    BITMAP* viewOwn = nullptr;
    int margin;
};

#endif
