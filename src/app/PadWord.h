// PadWord: the line over every screen, for a moment, saying what a pad did (plugged in, pulled out).
#ifndef KICKABOUT_APP_PADWORD_H
#define KICKABOUT_APP_PADWORD_H

#include <allegro.h>

#include <string>
#include <vector>

#include "render/ShadowedText.h"

class PadWord {
public:
    // The last of these words is shown from now on; none leaves the one shown as it was.
    void say(const std::vector<std::string>& words);
    // One tick of the word's moment gone.
    void tick();
    bool showing() const { return ticksLeft_ > 0; }
    // Centred near the top of the frame, below the score line and the boards, while it is showing.
    void draw(BITMAP* frame);

private:
    std::string word_;
    int ticksLeft_ = 0;
    ShadowedText text_;
};

#endif
