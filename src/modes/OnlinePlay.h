// OnlinePlay: an online match as a screen of the game: the waiting screen, the match with its waiting line
// and today's presentation of its confirmed ticks, and the notice saying why it ended (at full time,
// today, the result's story), until Escape goes back to the screen below.
#ifndef KICKABOUT_MODES_ONLINEPLAY_H
#define KICKABOUT_MODES_ONLINEPLAY_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Mode.h"
#include "app/OnlineModeFactory.h"
#include "app/Settings.h"
#include "discovery/Discovery.h"
#include "input/InputSource.h"
#include "meeting/InviteLink.h"
#include "modes/MatchPresenter.h"
#include "net/OnlineMatch.h"
#include "replay/Replay.h"

class OnlinePlay : public Mode {
public:
    // A match over `link`, which listens or connects; a null link is no match, and `linkError`, saying
    // why, is the notice shown. `recordPath`: where --record saves the match once it ends or the window
    // closes (empty: not asked). `clock` times the agreement and the session. `finder`, for a host, looks
    // for the other games on this network while it waits (null: it does not look).
    OnlinePlay(AppContext& app, const OnlineOptions& options, std::unique_ptr<MatchLink> link,
               const std::string& linkError, std::string recordPath, MillisecondClock clock = steadyMilliseconds,
               std::unique_ptr<GameFinder> finder = nullptr);
    ~OnlinePlay() override;
    // Tells `opening` when the match begins, or, when it ends before it began, why; then goes back at once.
    void watchOpening(MatchOpening opening) { opening_ = std::move(opening); }
    OnlinePlay(const OnlinePlay&) = delete;
    OnlinePlay& operator=(const OnlinePlay&) = delete;

    // Today, the confirmed ticks are told as a match offline is (the banner, the whistles, the story)
    // and each goal's instant replay plays while the session holds for it; any key or button skips it
    // on both sides. At full time, S saves the match and R watches it again.
    TickEvents step(const Devices& devices) override;
    // Back once Escape has left the match or dismissed its notice; R's viewer opens over this screen.
    Next next() override;
    void draw(BITMAP* frame) const override;
    // "online waiting", "online match" or "online over"; none while an instant replay plays, so the
    // event log names the match again when play goes on.
    std::string screen() const override;
    int catchUpLimit() const override { return kCatchUpTicks; }
    // Reads the network as it arrives while the match has one.
    bool idle(int milliseconds) override;
    // Tells the other side and saves the match for --record.
    void close() override;

    // Makes the screen of the next match between the same two players over a fresh link, for "play
    // again"; `untilMs`, on the match's clock, is how long a guest that finds no host keeps trying.
    using AgainMaker = std::function<std::unique_ptr<Mode>(const OnlineOptions& options, int64_t untilMs)>;
    // After a match that began, Enter on its notice plays again through `maker` (unset: it is not offered).
    void offerAgain(AgainMaker maker) { again_ = std::move(maker); }
    // This screen follows a match of the same two players: it says so, and as a guest that finds nobody
    // it tries anew until `untilMs` on the match's clock.
    void playingAgain(int64_t untilMs) { againUntilMs_ = untilMs; }

    // Says the invite code and the path from `invite`, the match's own link (null: not met by a code).
    void watchInvite(const InviteLink* invite) { invite_ = invite; }
    // How the two sides reached each other, as the waiting and playing screens say it; "" before.
    std::string pathLine() const;
    // Which side this player steers, and with what, said at the start of play.
    std::string sideLine() const;

    // Today's presentation of the confirmed ticks: the banner, the instant replay, the result's story.
    const MatchPresenter& presenter() const { return presenter_; }
    const Game& game() const { return *game_; }

    // This side's instant replay is over and the other side's has not ended for more than a few ticks:
    // the frame keeps the REPLAY mark and says that it waits for the other player.
    bool saysOtherReplay() const;

    // True from a first Escape during play until Enter: a second Escape leaves.
    bool askingToLeave() const { return askingToLeave_; }

    // The lines saying why the match is over, and S's line when there is one; empty while it goes on.
    const std::vector<std::string>& notice() const { return notice_; }
    // The lines of the waiting screen: for a host, the addresses a friend could type and the other games
    // found on this network; for a guest, what it waits for.
    std::vector<std::string> waitingLines() const;

private:
    void play(const TickInput& input, const Devices& devices, TickEvents* sounds);
    void watchConfirmed(Session& session);
    bool showsResultStory() const;
    void end();
    bool retriesAgain() const;
    Next again();
    void leave();
    void record();
    void save();
    void lookForGames();
    void drawBeforeMatch(BITMAP* frame, const std::vector<std::string>& lines, bool failed) const;
    void sayInviteCode();
    std::vector<std::string> matchLines() const;
    std::vector<std::string> inviteLines() const;

    AppContext& app_;
    const OnlineOptions options_;
    const std::string recordPath_;
    const MillisecondClock clock_;
    std::unique_ptr<Game> game_;
    MatchPresenter presenter_;
    MomentMarks confirmedMarks_;   // the last confirmed tick's, which the presenter tells the next from
    TickEvents confirmedSounds_;   // the whistles of the ticks confirmed in this step
    bool watching_ = false;        // the presenter follows the session's confirmed ticks
    std::unique_ptr<OnlineMatch> match_;
    std::vector<std::string> notice_;  // shown once the match is over
    std::string addresses_;
    const std::unique_ptr<GameFinder> finder_;
    MatchOpening opening_;
    bool begun_ = false;  // the match began: both sides agreed on it
    std::vector<FoundGame> found_;  // the games the finder found
    const InviteLink* invite_ = nullptr;
    int playedTicks_ = 0;
    bool toldCode_ = false;
    bool askingToLeave_ = false;  // Escape was pressed once during play
    int waitingTicks_ = 0;
    bool stalled_ = false;   // the last tick of play was held for the other side
    int replayWaitTicks_ = 0;  // this side's instant replay has been over while the other's goes on
    bool done_ = false;      // Escape: back to the screen below
    bool canSave_ = false;   // the match has confirmed ticks that S can save
    std::string savedLine_;  // where S saved the match, or why it could not
    std::unique_ptr<Replay> finishedMatch_;  // the match to its result, for R
    std::unique_ptr<Mode> viewer_;           // R's viewer, opened over this screen
    bool recorded_ = false;  // --record's file was written, or there was nothing to write
    bool summarised_ = false;  // the event log has the match's summary
    AgainMaker again_;
    int64_t againUntilMs_ = 0;  // 0: the first match of these players
    bool reachedOther_ = false;  // the link got through to the other side
    bool againOffered_ = false;  // the notice offers Enter to play again
    bool wantsAgain_ = false;    // Enter chose to play again, or a guest tries again
};

// The waiting host's lines: the port it waits on, the addresses a friend could type (`mapping`: what the
// router said, null when it is not asked) and the other games found on this network.
std::vector<std::string> hostWaitingLines(uint16_t port, const PortMapping* mapping, const std::string& localAddresses,
                                          const std::vector<FoundGame>& games);

// The invite link's options from the settings' servers: null with why in `error` when one is missing
// or wrong.
bool inviteOptions(const Settings& settings, const OnlineOptions& options, InviteOptions* invite, std::string* error);

// Opens the link of an online match (listening or connecting over ENet, or meeting under an invite
// code through the settings' servers) and the screen that plays it;
// `recordPath` as for OnlinePlay. A host that asks the router to open its port also looks for the other
// games on this network; one told to leave the router alone keeps its questions off the network too.
// A link that cannot be opened (a name that does not resolve) gives null when `opening` listens for it.
std::unique_ptr<Mode> makeOnlineMode(AppContext& app, const OnlineOptions& options, const std::string& recordPath,
                                     const MatchOpening& opening = MatchOpening());

// The screens that open an online match call this.
OnlineModeFactory onlineModeFactory(AppContext& app, const std::string& recordPath);

// What steers this machine's side online, read as red: red's keys and the pads that play a side, host
// or guest alike.
Steering onlineSteering(const KeyBindings& keys);

#endif
