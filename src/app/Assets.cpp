// Assets: loading of every picture and sound, and the list of files that failed to load.
#include "app/Assets.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/SafeLoad.h"
#include "match/Game.h"

// Finds the folder that holds "data", then reads the game's pictures and sounds from it. The
// chosen folder is kept in one string shared by the whole program, and pathOf puts it before each
// name, so it has to be set before anything is loaded. One list of pictures serves both the
// loading and the later search for what failed, which keeps the two in step. A failed load shows
// as a null field.
static std::string root;

static const char* const kSoundNames[kSoundCount] = {"data/sound0.wav", "data/sound1.wav",
                                                     "data/sound2.wav"};
static const char kRedFrameName[] = "data/r0.bmp";
static const char kBlueFrameName[] = "data/b0.bmp";
// The frame digit is the seventh character of a frame name.
static constexpr int kFrameDigit = 6;

struct PictureSlot {
    std::string name;
    BITMAP** field;
};

// Kept exactly as given, with no slash added: the text must be empty or end in '/', since "games"
// would turn "data/ball.bmp" into "gamesdata/ball.bmp".
void setAssetRoot(const std::string& newRoot) {
    root = newRoot;
}

const std::string& assetRoot() {
    return root;
}

// The path must not be empty, as back() has no character to read then; both callers check that
// first.
static std::string asFolder(const std::string& path) {
    return path.back() == '/' ? path : path + "/";
}

// The working directory comes first. For "/opt/k/bin/kickabout" and "../share/k" the next two are
// "/opt/k/bin/" and "/opt/k/bin/../share/k/". An executable named without a slash tells no folder,
// so both are left out.
std::vector<std::string> assetRootCandidates(const std::string& executable, const std::string& besideExecutable,
                                             const std::string& installedRoot) {
    std::vector<std::string> candidates = {""};
    const size_t slash = executable.rfind('/');
    if (slash != std::string::npos) {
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
    return stat((root + "data").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The first candidate with the folder wins. An empty result means either the working directory or
// that none had it; the caller cannot tell which from the result.
std::string findAssetRoot(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        if (hasDataFolder(candidate)) {
            return candidate;
        }
    }
    return "";
}

static std::string pathOf(const std::string& name) {
    return root + name;
}

// Every picture with the field that receives it, in the order they are read; the frames
// r0, b0, r1, b1 ... r7, b7 end the first part, which the players' frames are set after.
static std::vector<PictureSlot> pictureSlots(Game* game, size_t* framesEnd) {
    std::vector<PictureSlot> slots = {{"data/fieldshort.bmp", &game->pitchImage},
                                      {"data/RedFlag.bmp", &game->redFlagImage},
                                      {"data/BlueFlag.bmp", &game->blueFlagImage},
                                      {"data/ball.bmp", &game->ballImage}};
    std::string shadowName = "data/shadow0.bmp";
    // The digit's place is looked up once, here 11, and overwritten for each shadow; one character
    // holds it, so the names work for at most ten shadows.
    const size_t shadowDigit = shadowName.find('0');
    for (int i = 0; i < kShadowCount; ++i) {
        shadowName[shadowDigit] = static_cast<char>('0' + i);
        slots.push_back({shadowName, &game->shadowImages[i]});
    }
    std::string redName = kRedFrameName;
    std::string blueName = kBlueFrameName;
    for (int i = 0; i < kFrameCount; ++i) {
        redName[kFrameDigit] = static_cast<char>('0' + i);
        blueName[kFrameDigit] = static_cast<char>('0' + i);
        slots.push_back({redName, &game->redSprites[i]});
        slots.push_back({blueName, &game->blueSprites[i]});
    }
    *framesEnd = slots.size();
    slots.push_back({"data/menu.bmp", &game->menuImage});
    // This is also the file of blue frame 3, so its path stands in the list twice.
    slots.push_back({"data/b3.bmp", &game->cursorImage});
    slots.push_back({"data/redwin.bmp", &game->redWinImage});
    slots.push_back({"data/bluewin.bmp", &game->blueWinImage});
    return slots;
}

void World::loadSounds() {
    for (int i = 0; i < kSoundCount; ++i) {
        sounds[i] = loadSound(pathOf(kSoundNames[i]));
    }
}

void Game::loadAssets() {
    size_t framesEnd = 0;
    const std::vector<PictureSlot> slots = pictureSlots(this, &framesEnd);
    for (size_t i = 0; i < slots.size(); ++i) {
        // All sixteen frames are read by now, so the players get filled sprite tables. This runs
        // only because more pictures follow the frames: were they last, i would never reach
        // framesEnd.
        if (i == framesEnd) {
            for (int k = 0; k < kSideSize; ++k) {
                players[kFirstBlue + k]->setSprites(blueSprites);
                players[kFirstRed + k]->setSprites(redSprites);
            }
        }
        *slots[i].field = loadPicture(pathOf(slots[i].name), palette);
    }
}

// The paths are built anew from the present root, so they name the files that were tried only if
// the root has not changed since loading.
std::vector<std::string> Game::missingAssets() const {
    std::vector<std::string> missing;
    const auto addMissing = [&missing](const std::string& name) {
        const std::string path = pathOf(name);
        // A path listed for two fields, as data/b3.bmp is, gets reported once.
        if (std::find(missing.begin(), missing.end(), path) == missing.end()) {
            missing.push_back(path);
        }
    };
    for (int i = 0; i < kSoundCount; ++i) {
        if (world->sounds[i] == nullptr) {
            addMissing(kSoundNames[i]);
        }
    }
    size_t framesEnd = 0;
    // The list needs a Game it could write to, as loadAssets does through it; here the fields are
    // only read, so the cast changes nothing.
    for (const PictureSlot& slot : pictureSlots(const_cast<Game*>(this), &framesEnd)) {
        if (*slot.field == nullptr) {
            addMissing(slot.name);
        }
    }
    return missing;
}
