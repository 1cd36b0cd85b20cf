// MenuHints: each action's keys as short as the keyboard writes them, two at most, and the picture's line painted over.
#include "modes/MenuHints.h"

#include <algorithm>
#include <vector>

#include "camera/Camera.h"
#include "pads/PadNames.h"
#include "render/MenuEntries.h"
#include "render/PictureLayout.h"

namespace {

constexpr int kRedEntry = 1;
constexpr int kBlueEntry = 2;
// Of an action's keys, this many are named in its hint.
constexpr size_t kKeysNamed = 2;

// A key as short as a hint writes it: a side's Ctrl or Shift without the side.
std::string shortLabel(int scancode) {
    std::string label = keyLabel(scancode);
    for (const char* side : {"Left ", "Right "}) {
        if (label.rfind(side, 0) == 0) {
            label = label.substr(std::string(side).size());
        }
    }
    return label;
}

// The action's keys, each once, the shortest first: "Z/Ctrl".
std::string actionKeys(const std::vector<int>& keys) {
    std::vector<std::string> labels;
    for (const int code : keys) {
        const std::string label = shortLabel(code);
        if (std::find(labels.begin(), labels.end(), label) == labels.end()) {
            labels.push_back(label);
        }
    }
    std::stable_sort(labels.begin(), labels.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    std::string text;
    for (size_t i = 0; i < labels.size() && i < kKeysNamed; ++i) {
        text += (i == 0 ? "" : "/") + labels[i];
    }
    return text;
}

// What runs: "Arrows" or "WASD" for those four, else each direction's first key: "I/K/J/L".
std::string runKeys(const SideKeys& keys) {
    std::string firsts;
    std::string letters;
    for (int action = ActionUp; action <= ActionRight; ++action) {
        const std::string first = keys[action].empty() ? "?" : shortLabel(keys[action][0]);
        firsts += (action == ActionUp ? "" : "/") + first;
        letters += first;
    }
    if (firsts == "Up/Down/Left/Right") {
        return "Arrows";
    }
    return letters == "WSAD" ? "WASD" : firsts;
}

// ", Z/Ctrl pass, X/Alt shoot, C/Tab switch"; with `buttons`, each led by its pad button: ", A/F pass".
std::string actionsHint(const SideKeys& keys, const JoystickButtons* buttons = nullptr) {
    std::string text;
    for (int action = ActionPass; action <= ActionSwitch; ++action) {
        const std::string button =
            buttons != nullptr ? buttonName(PadFamily::Xbox, (*buttons)[action - kFirstButtonAction]) + "/" : "";
        text += ", " + button + actionKeys(keys[action]) + " " + sideActionName(action);
    }
    return text;
}

}  // namespace

std::string menuHint(int entry, const KeyBindings& keys) {
    if (entry == kRedEntry) {
        return runKeys(keys.red) + " run" + actionsHint(keys.red);
    }
    if (entry == kBlueEntry) {
        const std::string run = runKeys(keys.blue);
        return "Stick or " + run + (run == "WASD" ? " runs" : " run") + actionsHint(keys.blue, &keys.buttons);
    }
    return menuEntry(entry).hint;
}

void drawChangedMenuHints(BITMAP* frame, const View& view, const KeyBindings& keys) {
    const KeyBindings& defaults = defaultKeyBindings();
    const int menuLeft = kFrameWidth / 2 - view.menuImage->w / 2;
    // The panel's inside, clear of its border and its rounded corners.
    constexpr int kInside = 12;
    for (const int entry : {kRedEntry, kBlueEntry}) {
        const std::string hint = menuHint(entry, keys);
        if (hint == menuHint(entry, defaults)) {
            continue;
        }
        const int top = kMenuRowOffset + kMenuRowStep * entry + kMenuHintDrop;
        for (int y = top; y < top + text_height(font); ++y) {
            // The panel darkens downwards and is even across: each row takes the colour at its edge.
            hline(frame, menuLeft + kInside, y, menuLeft + view.menuImage->w - 1 - kInside,
                  getpixel(view.menuImage, kInside, y));
        }
        const int ink = makecol_depth(bitmap_color_depth(frame), kMenuHintInk[0], kMenuHintInk[1], kMenuHintInk[2]);
        textout_centre_ex(frame, font, hint.c_str(), kFrameWidth / 2, top, ink, -1);
    }
}
