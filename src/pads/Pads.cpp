// Pads: SDL's joystick and game controller layer opened alone, its hotplug events taken in, each pad read into a PadState.
#include "pads/Pads.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kAxisTravel = 32767;
// SDL's own list of every pad it knows is under half a megabyte.
constexpr off_t kLargestMappingsFile = off_t{4} << 20;
constexpr PadSide kSidesInTurn[] = {PadSide::Blue, PadSide::Red};

size_t claimIndex(PadSide side) {
    return side == PadSide::Red ? 0 : 1;
}

PadFamily familyOf(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return PadFamily::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return PadFamily::Nintendo;
        default:
            return PadFamily::Xbox;
    }
}

std::string identityOf(SDL_Joystick* joystick, const std::string& name) {
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
    return std::string(guid) + " " + name;
}

std::string shownName(const PadInfo& pad) {
    return pad.family == PadFamily::Unmapped ? pad.name + " (unmapped)" : pad.name;
}

// Opens the device as a game controller where SDL has a mapping for it, else as a plain joystick, and
// names it; false when it cannot be opened.
bool openDevice(int deviceIndex, SDL_GameController** controller, SDL_Joystick** joystick, PadInfo* pad) {
    if (SDL_IsGameController(deviceIndex)) {
        *controller = SDL_GameControllerOpen(deviceIndex);
        *joystick = *controller != nullptr ? SDL_GameControllerGetJoystick(*controller) : nullptr;
    } else {
        *joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (*joystick == nullptr) {
        return false;
    }
    const char* const name = *controller != nullptr ? SDL_GameControllerName(*controller) : SDL_JoystickName(*joystick);
    pad->name = name != nullptr ? name : "pad";
    pad->family = *controller != nullptr ? familyOf(*controller) : PadFamily::Unmapped;
    pad->id = SDL_JoystickInstanceID(*joystick);
    return true;
}

void closeDevice(SDL_GameController* controller, SDL_Joystick* joystick) {
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
    } else {
        SDL_JoystickClose(joystick);
    }
}

}  // namespace

// Reads the file's mappings unless it is no plain file or far larger than any list of mappings, which
// SDL would read whole; why not, or "".
static std::string mappingsProblem(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return "not a file";
    }
    if (info.st_size > kLargestMappingsFile) {
        return "larger than " + std::to_string(kLargestMappingsFile >> 20) + " MB";
    }
    if (SDL_GameControllerAddMappingsFromFile(path.c_str()) < 0) {
        return SDL_GetError();
    }
    return "";
}

Pads::~Pads() {
    if (!started_) {
        return;
    }
    for (const Handle& handle : handles_) {
        closeDevice(handle.controller, handle.joystick);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

#ifdef __SANITIZE_ADDRESS__
// SDL opens a D-Bus connection when it starts; the D-Bus library keeps global state of its own that
// only dbus_shutdown frees, which SDL leaves to the program and nothing here may call (another part
// of the process could be using D-Bus). The leak checker is told it is not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

bool Pads::start(const std::string& mappingsFile, std::string* note) {
    setDeadZone(kDefaultDeadZone);
    // Ctrl-C and the like stay the game's own; SDL has no window to deliver them to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        *note = std::string("no pads: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    if (!mappingsFile.empty()) {
        const std::string problem = mappingsProblem(mappingsFile);
        if (!problem.empty()) {
            *note = "pad mappings " + mappingsFile + " not read: " + problem;
        }
    }
    // The pads plugged in already; their hotplug events, should they still come, find them open.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        plugged(index);
    }
    return true;
}

void Pads::setDeadZone(int percent) {
    threshold_ = std::clamp(percent, kLeastDeadZone, kMostDeadZone) * kAxisTravel / 100;
}

bool Pads::played(PadSide side) const {
    return std::any_of(infos_.begin(), infos_.end(), [side](const PadInfo& pad) { return pad.side == side; });
}

// The side a pad plugged in takes: the one it played before if that is free, else the first free side,
// else none.
PadSide Pads::freeSideFor(const std::string& identity) const {
    for (const PadSide side : kSidesInTurn) {
        if (!played(side) && claims_[claimIndex(side)] == identity) {
            return side;
        }
    }
    for (const PadSide side : kSidesInTurn) {
        if (!played(side)) {
            return side;
        }
    }
    return PadSide::None;
}

void Pads::plugged(int deviceIndex) {
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad opened at the start comes again in the start's hotplug events.
    if (std::any_of(infos_.begin(), infos_.end(), [id](const PadInfo& p) { return p.id == id; })) {
        return;
    }
    Handle handle;
    PadInfo pad;
    if (!openDevice(deviceIndex, &handle.controller, &handle.joystick, &pad)) {
        return;
    }
    handle.identity = identityOf(handle.joystick, pad.name);
    pad.side = freeSideFor(handle.identity);
    if (pad.side != PadSide::None) {
        claims_[claimIndex(pad.side)] = handle.identity;
        notices_.push_back("Pad connected: " + shownName(pad) + " - plays " + padSideName(pad.side));
    } else {
        notices_.push_back("Pad connected: " + shownName(pad) + " - both sides have a pad; choose in Options");
    }
    infos_.push_back(pad);
    handles_.push_back(handle);
}

void Pads::pulled(int id) {
    for (size_t i = 0; i < infos_.size(); ++i) {
        if (infos_[i].id != id) {
            continue;
        }
        const PadInfo& pad = infos_[i];
        std::string word = "Pad disconnected: " + shownName(pad);
        if (pad.side != PadSide::None) {
            word += std::string(" - ") + padSideName(pad.side) + " plays on its keys";
        }
        notices_.push_back(word);
        closeDevice(handles_[i].controller, handles_[i].joystick);
        infos_.erase(infos_.begin() + static_cast<long>(i));
        handles_.erase(handles_.begin() + static_cast<long>(i));
        return;
    }
}

void Pads::setSide(int id, PadSide side) {
    const auto chosen = std::find_if(infos_.begin(), infos_.end(), [id](const PadInfo& pad) { return pad.id == id; });
    if (chosen == infos_.end()) {
        return;
    }
    const size_t index = static_cast<size_t>(chosen - infos_.begin());
    for (size_t other = 0; other < infos_.size(); ++other) {
        if (other != index && side != PadSide::None && infos_[other].side == side) {
            infos_[other].side = chosen->side;
            if (chosen->side != PadSide::None) {
                claims_[claimIndex(chosen->side)] = handles_[other].identity;
            }
        }
    }
    if (side == PadSide::None && chosen->side != PadSide::None) {
        claims_[claimIndex(chosen->side)].clear();
    }
    chosen->side = side;
    if (side != PadSide::None) {
        claims_[claimIndex(side)] = handles_[index].identity;
    }
}

PadState Pads::reading(size_t index) const {
    const PadInfo& pad = infos_[index];
    const Handle& handle = handles_[index];
    PadState state;
    state.id = pad.id;
    state.side = pad.side;
    state.family = pad.family;
    if (!focused_) {
        return state;
    }
    if (handle.controller != nullptr) {
        SDL_GameController* const c = handle.controller;
        const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        state.up = y < -threshold_ || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
        state.down = y > threshold_ || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        state.left = x < -threshold_ || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        state.right = x > threshold_ || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        for (int b = 0; b < kJoystickButtons && b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            state.buttons[b] = SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
        }
        return state;
    }
    // A device with no mapping is read as a plain joystick: its first stick (two axes, or its first
    // hat) and its buttons by their numbers.
    SDL_Joystick* const j = handle.joystick;
    const int x = SDL_JoystickNumAxes(j) >= 2 ? SDL_JoystickGetAxis(j, 0) : 0;
    const int y = SDL_JoystickNumAxes(j) >= 2 ? SDL_JoystickGetAxis(j, 1) : 0;
    const Uint8 hat = SDL_JoystickNumHats(j) >= 1 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
    state.up = y < -threshold_ || (hat & SDL_HAT_UP) != 0;
    state.down = y > threshold_ || (hat & SDL_HAT_DOWN) != 0;
    state.left = x < -threshold_ || (hat & SDL_HAT_LEFT) != 0;
    state.right = x > threshold_ || (hat & SDL_HAT_RIGHT) != 0;
    for (int b = 0; b < kJoystickButtons && b < SDL_JoystickNumButtons(j); ++b) {
        state.buttons[b] = SDL_JoystickGetButton(j, b) != 0;
    }
    return state;
}

std::vector<PadState> Pads::read() {
    std::vector<PadState> states;
    if (!started_) {
        return states;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_JOYDEVICEADDED) {
            plugged(event.jdevice.which);
        } else if (event.type == SDL_JOYDEVICEREMOVED) {
            pulled(event.jdevice.which);
        }
    }
    states.reserve(infos_.size());
    for (size_t i = 0; i < infos_.size(); ++i) {
        states.push_back(reading(i));
    }
    return states;
}

std::vector<std::string> Pads::takeNotices() {
    std::vector<std::string> taken;
    taken.swap(notices_);
    return taken;
}

std::string padList(const std::vector<PadInfo>& pads) {
    if (pads.empty()) {
        return "No gamepad found\n";
    }
    std::string text;
    for (const PadInfo& pad : pads) {
        text += pad.name + "  " + familyName(pad.family) + "  " +
                (pad.side == PadSide::None ? std::string("plays no side") : std::string("plays ") + padSideName(pad.side)) +
                "\n";
    }
    return text;
}

std::vector<PadFamily> familiesOf(const std::vector<PadInfo>& pads) {
    std::vector<PadFamily> families;
    for (const PadInfo& pad : pads) {
        families.push_back(pad.family);
    }
    return families;
}
