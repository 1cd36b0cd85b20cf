// assetgen: writes every picture and sound of the game into the folder named on its command line,
// and the application icon when a second name is given.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Figure.h"
#include "Icon.h"
#include "Pitch.h"
#include "Png.h"
#include "Props.h"
#include "Screens.h"
#include "Sounds.h"
#include "app/Headless.h"
#include "render/PictureLayout.h"

static constexpr Colour kRedFlag{220, 36, 36};
static constexpr Colour kBlueFlag{44, 100, 236};

static bool writePictures(const std::string& folder) {
    // Hands on the result of the save, so that the chains and loops below can stop at the first
    // failure.
    const auto save = [&folder](const Image& picture, const std::string& name) {
        return picture.save(folder + "/" + name);
    };
    const Camera camera;
    // Each picture is drawn only when its turn comes, and a failure skips the rest. Files already
    // written stay in the folder.
    bool saved = save(pitchPicture(camera), "fieldshort.bmp") && save(flagPicture(kRedFlag), "RedFlag.bmp") &&
                 save(flagPicture(kBlueFlag), "BlueFlag.bmp") && save(ballPicture(), "ball.bmp") &&
                 save(menuPicture(), "menu.bmp") && save(redWinsPicture(), "redwin.bmp") &&
                 save(blueWinsPicture(), "bluewin.bmp");
    for (int size = 0; size < kShadowCount && saved; ++size) {
        saved = save(shadowPicture(size), "shadow" + std::to_string(size) + ".bmp");
    }
    for (int frame = 0; frame < kFrameCount && saved; ++frame) {
        saved = save(playerFrame(redKit(), frame), "r" + std::to_string(frame) + ".bmp") &&
                save(playerFrame(blueKit(), frame), "b" + std::to_string(frame) + ".bmp");
    }
    for (int team = 0; team < kTeamCount && saved; ++team) {
        for (const bool away : {false, true}) {
            const Team& kits = kTeams[team];
            // A strip that hasKitStrip declines counts as success and writes nothing. Testing
            // saved first keeps a failed home strip from being overwritten by a good away strip,
            // since the inner loop does not stop by itself.
            saved = saved && (!hasKitStrip(team, away) || save(kitStrip(away ? kits.away : kits.home),
                                                               kitStripName(team, away)));
        }
    }
    return saved;
}

static bool writeSounds(const std::string& folder) {
    // The number in each name is tied to its sound here, so reordering the calls is harmless but
    // renumbering them is not.
    return writeWav(folder + "/sound0.wav", goalSound()) && writeWav(folder + "/sound1.wav", kickSound()) &&
           writeWav(folder + "/sound2.wav", knockdownSound()) && writeWav(folder + "/sound3.wav", whistleSound());
}

static int usage(const char* program) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [ICON.png]\n", program);
    // Status 2 marks a wrong command line, as against 1 for a run that failed.
    return 2;
}

int main(int argc, char** argv) {
    // The count includes the program's name: 2 is the folder alone, 3 the folder and the icon.
    if (argc != 2 && argc != 3) {
        return usage(argv[0]);
    }
    // Comes before any drawing because the pictures use the library's font.
    if (!startHeadless()) {
        std::fprintf(stderr, "assetgen: the library did not start\n");
        return 1;
    }
    if (!writePictures(argv[1]) || !writeSounds(argv[1])) {
        std::fprintf(stderr, "assetgen: could not write into %s\n", argv[1]);
        return 1;
    }
    // The icon comes last, so when it fails the folder's pictures and sounds are already complete.
    if (argc == 3 && !savePng(iconPicture(), argv[2])) {
        std::fprintf(stderr, "assetgen: could not write the icon %s\n", argv[2]);
        return 1;
    }
    return 0;
}
