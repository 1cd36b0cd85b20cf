// ServersScreen: the servers invite codes need, from Options: the meeting server, STUN, the TURN relay
// and its user and password, each typed in and saved at once; the password is never shown.
#ifndef KICKABOUT_MODES_SERVERSSCREEN_H
#define KICKABOUT_MODES_SERVERSSCREEN_H

#include <string>

#include "app/AppContext.h"
#include "app/Mode.h"
#include "modes/AddressField.h"

class ServersScreen : public Mode {
public:
    enum Row { Meeting, Stun, Turn, TurnUser, TurnPassword, kRows };
    // The line over the rows, whole in the screen's width of text.
    static constexpr char kAbout[] = "Invite codes work behind any router through these servers (README).";

    explicit ServersScreen(AppContext& context);

    TickEvents step(const Devices& devices) override;
    Next next() override;
    void draw(BITMAP* frame) const override;
    std::string screen() const override { return "servers"; }

    int row() const { return row_; }
    bool editing() const { return editing_; }
    // Why a value was refused or not saved; "" for none.
    const std::string& notice() const { return notice_; }
    // A row's value as the screen shows it: the password as stars, "not set" for nothing.
    std::string shown(int row) const;

private:
    void edit(const Devices& devices);
    void finishEditing();
    std::string& valueOf(Settings* settings, int row) const;

    AppContext& context_;
    int row_ = Meeting;
    bool editing_ = false;
    AddressField field_;
    std::string notice_;
    bool leaving_ = false;
};

#endif
