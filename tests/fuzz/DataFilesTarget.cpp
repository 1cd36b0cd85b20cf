// Fuzz target data_files: any bytes as one of the pictures or sounds of data/, loaded, drawn and mixed.
#include <allegro.h>

#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "assets/SafeLoad.h"
#include "export/SoundMix.h"
#include "render/SpriteBlits.h"

// Mixed ticks: a sound started at the first is heard to its end or for this long.
static constexpr int kMixedTicks = 40;

static void drawPicture(BITMAP* picture) {
    BITMAP* const frame = fuzzView().backBuffer;
    drawMaskedSprite(frame, picture, 10, 10);
    drawMirroredSprite(frame, picture, -picture->w / 2, 300);
    drawPivotedSprite(frame, picture, 400, 300, picture->w / 2, picture->h / 2, itofix(40), ftofix(0.75), true);
}

static void mixSound(SAMPLE* sound) {
    FUZZ_CHECK(isPlayableSound(*sound));
    SAMPLE* sounds[kSoundCount];
    std::fill_n(sounds, kSoundCount, sound);
    SoundMix mix(sounds);
    TickEvents every;
    for (int id = 0; id < kSoundCount; ++id) {
        every.soundStarts[id] = 1;
    }
    std::vector<float> track;
    for (int tick = 0; tick < kMixedTicks; ++tick) {
        mix.tick(tick % 7 == 0 ? every : TickEvents(), &track);
    }
    FUZZ_CHECK(std::all_of(track.begin(), track.end(), [](float v) { return v >= -1.0f && v <= 1.0f; }));
}

// The first byte chooses a picture (even) or a sound (odd); the rest is the file.
KICKABOUT_FUZZ_TARGET(data_files) {
    fuzzView();
    if (size == 0) {
        return;
    }
    if (data[0] % 2 == 0) {
        BITMAP* const picture = loadPicture(scratchFile("picture.bmp", data + 1, size - 1), nullptr);
        if (picture != nullptr) {
            drawPicture(picture);
            destroy_bitmap(picture);
        }
        return;
    }
    SAMPLE* const sound = loadSound(scratchFile("sound.wav", data + 1, size - 1));
    if (sound != nullptr) {
        mixSound(sound);
        destroy_sample(sound);
    }
}
