// OptionsScreen: the keys of both sides and the pads' buttons and sides, the window, the sound, and the way back to the defaults, each change in effect and saved at once.
#ifndef KICKABOUT_MODES_OPTIONSSCREEN_H
#define KICKABOUT_MODES_OPTIONSSCREEN_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Mode.h"

// One table, a row at a time under the cursor: the seven actions with red's keys and blue's, the pads'
// three buttons, the window's size, sound on or off, the volume, the side each pad plays, the sticks'
// dead zone, the match's presentation (classic or today) and its instant replays, and the defaults. Enter on
// an action waits for the key (or button) that it then answers; Escape cancels the wait, else goes back.
class OptionsScreen : public Mode {
public:
    explicit OptionsScreen(AppContext& context);

    TickEvents step(const Devices& devices) override;
    Next next() override;
    void draw(BITMAP* frame) const override;
    std::string screen() const override { return "options"; }

    // The line under the table: why a key or button was refused, why the window stayed as it was,
    // or why a change holds only until the game ends; "" for none.
    const std::string& notice() const { return notice_; }

private:
    enum class Waiting { Nothing, Key, Button, DefaultsAnswer };

    TickEvents browse(const Devices& devices);
    TickEvents choose();
    TickEvents sideways(int step);
    int pointedRow(const Devices& devices) const;
    void awaitKey(const Devices& devices);
    // Adds the key to the action's keys or takes it away; why it cannot, or "".
    std::string addOrRemoveKey(std::vector<int>* actionKeys, int code) const;
    void awaitButton(const Devices& devices);
    void answerDefaults(const Devices& devices);
    void chooseWindow(int choice);
    // The window row's last choice, after the window sizes that fit the screen.
    int fullScreenChoice() const;
    TickEvents changeVolume(int step);
    TickEvents switchSound();
    void changeMatch(int step);
    void changePadSide(int row, int step);
    void changeDeadZone(int step);
    void changePresentation(int step);
    void restoreDefaults();
    // Makes the change to the settings in effect and to the settings file.
    void save(const std::function<void(Settings*)>& change);

    void drawControls(BITMAP* frame) const;
    void drawWindowRow(BITMAP* frame) const;
    void drawSoundRows(BITMAP* frame) const;
    void drawMatchRows(BITMAP* frame) const;
    void drawTeam(BITMAP* frame, const char* label, int row, int team, int colour) const;
    void drawPadRows(BITMAP* frame) const;
    void drawPresentationRow(BITMAP* frame) const;
    void drawFooter(BITMAP* frame) const;
    std::string prompt() const;
    const std::vector<PadInfo>& plugged() const;

    AppContext& context_;
    int row_ = 0;
    bool blueColumn_ = false;  // on an action's row: blue's keys, else red's
    int windowChoice_;         // on the window's row
    Waiting waiting_ = Waiting::Nothing;
    bool leaving_ = false;
    std::unique_ptr<Mode> opening_;  // the servers' screen, once chosen
    std::string notice_;
};

#endif
