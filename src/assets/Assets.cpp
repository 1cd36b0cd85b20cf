// Assets: loading of every picture and sound, and the list of files that failed to load.
#include "assets/Assets.h"

#include <sys/stat.h>

#include <algorithm>

#include "assets/SafeLoad.h"
#include "teams/Teams.h"

// Picks the folder that holds the data, fills the view and the sounds from it, and names what
// stayed null. pictureSlots pairs each picture's name with the address of its field; loadPictures
// and missingAssets both walk that table, so a picture added there is loaded and checked alike.
// missingAssets judges by null fields, so it belongs after both loads and needs the same root. Kit
// strips stand apart: loadKitFrames cuts one on demand into bitmaps that its caller must destroy.
static const char* const kSoundNames[kSoundCount] = {"data/sound0.wav", "data/sound1.wav",
                                                     "data/sound2.wav", "data/sound3.wav"};
static const char kRedFrameName[] = "data/r0.bmp";
static const char kBlueFrameName[] = "data/b0.bmp";
// The frame digit is the seventh character of a frame name.
static constexpr int kFrameDigit = 6;

struct PictureSlot {
    std::string name;
    // Points into the View the table was built from, so a slot must not outlive that view.
    BITMAP** field;
};

// The path must not be empty, since back() needs a character; both calls are guarded by an empty()
// test.
static std::string asFolder(const std::string& path) {
    return path.back() == '/' ? path : path + "/";
}

std::vector<std::string> assetRootCandidates(const std::string& executable, const std::string& besideExecutable,
                                             const std::string& installedRoot) {
    std::vector<std::string> candidates = {""};
    const size_t slash = executable.rfind('/');
    // A bare program name tells no folder, so both candidates built on the executable's folder are
    // left out.
    if (slash != std::string::npos) {
        // The slash is kept, so "/opt/game/run" gives "/opt/game/" and names can be appended
        // directly.
        const std::string folder = executable.substr(0, slash + 1);
        candidates.push_back(folder);
        if (!besideExecutable.empty()) {
            candidates.push_back(folder + asFolder(besideExecutable));
        }
    }
    if (!installedRoot.empty()) {
        candidates.push_back(asFolder(installedRoot));
    }
    return candidates;
}

bool hasDataFolder(const std::string& root) {
    struct stat info;
    // stat follows links, so a link to a folder counts as well. The root is joined as it stands
    // and must be empty or end in '/'.
    return stat((root + "data").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string findAssetRoot(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        if (hasDataFolder(candidate)) {
            return candidate;
        }
    }
    return "";
}

// Every picture with the field that receives it, in the order they are read.
static std::vector<PictureSlot> pictureSlots(View* view) {
    std::vector<PictureSlot> slots = {{"data/fieldshort.bmp", &view->pitchImage},
                                      {"data/RedFlag.bmp", &view->redFlagImage},
                                      {"data/BlueFlag.bmp", &view->blueFlagImage},
                                      {"data/ball.bmp", &view->ballImage}};
    std::string shadowName = "data/shadow0.bmp";
    const size_t shadowDigit = shadowName.find('0');
    for (int i = 0; i < kShadowCount; ++i) {
        shadowName[shadowDigit] = static_cast<char>('0' + i);
        slots.push_back({shadowName, &view->shadowImages[i]});
    }
    std::string redName = kRedFrameName;
    std::string blueName = kBlueFrameName;
    for (int i = 0; i < kFrameCount; ++i) {
        // The digit is overwritten in place: i = 3 gives "data/r3.bmp". One character has room for
        // ten frames at most.
        redName[kFrameDigit] = static_cast<char>('0' + i);
        blueName[kFrameDigit] = static_cast<char>('0' + i);
        slots.push_back({redName, &view->redSprites[i]});
        slots.push_back({blueName, &view->blueSprites[i]});
    }
    slots.push_back({"data/menu.bmp", &view->menuImage});
    // With eight frames this is also the name of blue frame 3: the file is read into two separate
    // bitmaps, and missingAssets can meet its name twice.
    slots.push_back({"data/b3.bmp", &view->cursorImage});
    slots.push_back({"data/redwin.bmp", &view->redWinImage});
    slots.push_back({"data/bluewin.bmp", &view->blueWinImage});
    return slots;
}

void loadSounds(Sounds* sounds, const std::string& root) {
    for (int i = 0; i < kSoundCount; ++i) {
        sounds->samples[i] = loadSound(root + kSoundNames[i]);
    }
}

void loadPictures(View* view, const std::string& root) {
    // Kept because TeamKits reads kit strips from this folder later, when a team first plays.
    view->assetRoot = root;
    for (const PictureSlot& slot : pictureSlots(view)) {
        *slot.field = loadPicture(root + slot.name, view->palette);
    }
}

bool loadKitFrames(int team, bool away, BITMAP* frames[kFrameCount], const std::string& root) {
    // A 16-bit picture has no use for a palette.
    PALETTE unused;
    BITMAP* const strip = loadPicture(root + "data/" + kitStripName(team, away), unused);
    if (strip == nullptr) {
        return false;
    }
    // A strip narrower than its frames gives each frame the whole of it.
    const int width = std::max(1, strip->w / kFrameCount);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        // Each frame takes the strip's own colour depth, so the blit copies pixels without
        // converting them.
        frames[frame] = create_bitmap_ex(bitmap_color_depth(strip), width, strip->h);
        // With eight frames, a strip 330 wide gives frames of 41 starting at 0, 41 and so on to
        // 287, and the last 2 columns go unused. The min matters only below 8: a strip 5 wide
        // gives frames of 1, and frames 5 to 7 repeat column 4 instead of reading past the edge.
        blit(strip, frames[frame], std::min(frame * width, strip->w - width), 0, 0, 0, width, strip->h);
    }
    destroy_bitmap(strip);
    return true;
}

std::vector<std::string> missingAssets(const View& view, const Sounds& sounds, const std::string& root) {
    std::vector<std::string> missing;
    const auto addMissing = [&missing, &root](const std::string& name) {
        const std::string path = root + name;
        if (std::find(missing.begin(), missing.end(), path) == missing.end()) {
            missing.push_back(path);
        }
    };
    for (int i = 0; i < kSoundCount; ++i) {
        if (sounds.samples[i] == nullptr) {
            addMissing(kSoundNames[i]);
        }
    }
    // The cast only lets the const view share the table; the fields are read here and never
    // written.
    for (const PictureSlot& slot : pictureSlots(const_cast<View*>(&view))) {
        if (*slot.field == nullptr) {
            addMissing(slot.name);
        }
    }
    // The kits are loaded when their teams play; a broken one is named at the start all the same.
    for (int team = 0; team < kTeamCount; ++team) {
        for (const bool away : {false, true}) {
            // Cleared for each kit, so that after a failed load the loop below finds only nulls to
            // skip.
            BITMAP* frames[kFrameCount] = {};
            if (!hasKitStrip(team, away)) {
                continue;
            }
            if (!loadKitFrames(team, away, frames, root)) {
                addMissing("data/" + kitStripName(team, away));
            }
            for (BITMAP* frame : frames) {
                if (frame != nullptr) {
                    destroy_bitmap(frame);
                }
            }
        }
    }
    return missing;
}
