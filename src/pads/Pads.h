// Pads: every game pad plugged in, through SDL's game controller layer: found as they come and go, read once a tick, each playing a side.
#ifndef KICKABOUT_PADS_PADS_H
#define KICKABOUT_PADS_PADS_H

#include <array>
#include <string>
#include <vector>

#include "input/Devices.h"
#include "pads/PadNames.h"

// SDL's own handles, as its headers declare them.
struct _SDL_GameController;
struct _SDL_Joystick;

// A stick counts as pushed beyond this share of its travel, in percent, unless the settings say otherwise.
inline constexpr int kDefaultDeadZone = 50;
inline constexpr int kLeastDeadZone = 5;
inline constexpr int kMostDeadZone = 95;

// A pad as the list of pads and Options show it.
struct PadInfo {
    int id = 0;  // as in PadState
    std::string name;
    PadFamily family = PadFamily::Unmapped;
    PadSide side = PadSide::None;
};

// The families of these pads, for their buttons' names.
std::vector<PadFamily> familiesOf(const std::vector<PadInfo>& pads);

// The pads one a line, "NAME  TYPE  plays SIDE", or "No gamepad found".
std::string padList(const std::vector<PadInfo>& pads);

class Pads {
public:
    Pads() = default;
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;
    ~Pads();

    // Starts the game controller layer alone (no video, no window of its own) with SDL's own mappings,
    // then the player's `mappingsFile` when one is named, then SDL_GAMECONTROLLERCONFIG as SDL reads it.
    // False with the reason in `note` when the layer cannot start: the game then plays with no pads. A
    // mappings file that cannot be read is named in `note` too, and the rest goes on.
    bool start(const std::string& mappingsFile, std::string* note);
    bool started() const { return started_; }

    // Takes in the pads plugged in and pulled out since the last reading, then reads each: its direction
    // (the stick beyond the dead zone, or the D-pad) and its buttons, every one released while the
    // game's window lacks the focus.
    std::vector<PadState> read();
    // What came and went since the last call, one line each ("Pad connected: NAME - plays blue").
    std::vector<std::string> takeNotices();
    // The pads plugged in, in the order they came.
    const std::vector<PadInfo>& list() const { return infos_; }

    // The pad plays `side`; a pad that played it takes this one's side instead. PadSide::None gives the
    // pad's side back to the keys.
    void setSide(int id, PadSide side);
    void setFocus(bool focused) { focused_ = focused; }
    bool focused() const { return focused_; }
    // In percent of a stick's travel, kLeastDeadZone to kMostDeadZone.
    void setDeadZone(int percent);

private:
    struct Handle {
        _SDL_GameController* controller = nullptr;  // null for a device with no mapping
        _SDL_Joystick* joystick = nullptr;
        std::string identity;        // its kind and name: the same pad plugged back has the same
    };

    void plugged(int deviceIndex);
    void pulled(int id);
    PadSide freeSideFor(const std::string& identity) const;
    bool played(PadSide side) const;
    PadState reading(size_t index) const;

    bool started_ = false;
    bool focused_ = true;
    int threshold_ = 0;
    std::vector<PadInfo> infos_;
    std::vector<Handle> handles_;  // beside infos_, index for index
    // The pad that last played red and blue, by identity: plugged back, it takes its side again.
    std::array<std::string, 2> claims_;
    std::vector<std::string> notices_;
};

#endif
