// CupScreen: the new cup's team choice, the draw in three columns with the results, the next match, and the winners' screen.
#include "modes/CupScreen.h"

#include <algorithm>
#include <cstdio>

#include "cup/CupFile.h"
#include "input/GameKeys.h"
#include "match/MatchSettings.h"
#include "modes/CupMatch.h"
#include "modes/ScreenLook.h"
#include "teams/Teams.h"

// Runs a knock-out cup a tick at a time, with hasCup_ dividing the screen in two. Without a cup,
// step turns key presses into a team and startCup draws and saves a cup for it; with one, step
// opens the player's next tie as a match, which next hands to the caller. The match gives its
// score to takeResult through a callback, the cup is recorded and saved there, and resume readies
// the cheer that the following step sounds. The drawing methods and lines change nothing and
// choose what to show from that same state.
static constexpr char kTitle[] = "THE CUP";
static constexpr char kWinnersTitle[] = "CUP WINNERS";

// The draw: a column for each round, each tie two rows (home over away), the later rounds' ties
// half-way between the ties they follow from.
static constexpr int kColumnWidth = (kFrameWidth - 2 * kScreenMargin) / kCupRounds;
static constexpr int kColumnGap = 16;
static constexpr int kHeadingsY = kContentTop + 6;
static constexpr int kFirstTieY = kHeadingsY + 30;
static constexpr int kTieStep = 84;  // between quarter-finals
// The first column is the tallest, so the lines start under its four ties: 4 * 84 + 8 = 344 below
// the first tie's top.
static constexpr int kLinesY = kFirstTieY + 4 * kTieStep + 8;
static_assert(kLinesY + 4 * kRowStep <= kHintsTop, "the lines under the draw stay above the hints");
// A team's row: its name, then its goals once played.
static constexpr char kRowFormat[] = "%-24s %3s";

// The new cup's chooser and the winners' screen: the team's name large, and lines under it.
static constexpr int kChosenNameY = 190;
static constexpr int kWinnerNameY = kContentTop + 16;
static constexpr int kTrophyTop = kWinnerNameY + 60;
// The falling colours reach at most 179 + 3 = 182 below kTrophyTop, so 200 keeps the lines clear
// of them.
static constexpr int kWinnerLinesY = kTrophyTop + 200;

// Ties are numbered through the rounds: 0 to 3 the quarter-finals, 4 and 5 the semi-finals, 6 the
// final.
static int firstTieOfRound(int round) {
    return round == 0 ? 0 : round == 1 ? 4 : 6;
}

// Each round doubles the span, and half of the extra span centres the tie. Tie 5 is place 1 of
// round 1, so it lies 1 * 2 * 84 + 42 = 210 below the first tie, midway between ties 2 (168) and 3
// (252); the final lies at 3 * 42 = 126, midway between 42 and 210.
static int tieTop(int tie) {
    const int round = roundOf(tie);
    const int place = tie - firstTieOfRound(round);
    const int span = 1 << round;  // quarter-finals each tie covers
    return kFirstTieY + (place * span * kTieStep) + (span - 1) * kTieStep / 2;
}

static std::string goalsText(const Tie& tie, bool home) {
    return tie.played ? std::to_string(home ? tie.homeGoals : tie.awayGoals) : "";
}

// The name is padded to 24 characters but not cut there, so a longer one pushes the goals right;
// snprintf ends the text within the buffer whatever the length.
static std::string teamRow(int team, const std::string& goals) {
    char text[96];
    std::snprintf(text, sizeof text, kRowFormat, team < 0 ? "" : kTeams[team].name, goals.c_str());
    return text;
}

// The player's team must be in this tie and the other side known: when the player is not at home,
// the home team is taken for the opponent without a check.
static const char* opponentName(const Cup& cup, int tie) {
    const Tie& t = cup.ties[tie];
    return kTeams[t.home == cup.playerTeam ? t.away : t.home].name;
}

static std::string matchLine(const Settings& settings) {
    const MatchSettings match = matchSettingsOf(settings);
    return "Each match " + std::to_string(minutesOfLength(match.lengthTicks)) + " minutes, the computer " +
           levelName(match.blueLevel);
}

CupScreen::CupScreen(AppContext& app, std::string path, unsigned seed, std::string recordPath)
    : app_(app), path_(std::move(path)), recordPath_(std::move(recordPath)), seed_(seed),
      chosenTeam_(app.settings.redTeam) {
    // With no path the cup can still be played: hasCup_ stays false, so a team is chosen, and
    // startCup and takeResult skip the writing.
    if (path_.empty()) {
        problem_ = "no folder for the cup: neither XDG_DATA_HOME nor HOME is set; the cup is not kept";
        return;
    }
    const CupRead read = readCupFile(path_);
    // Only a resumed cup counts as one; otherwise hasCup_ keeps the other methods from treating
    // cup_ as a cup in play.
    hasCup_ = read.kind == CupRead::Kind::Resumed;
    cup_ = read.cup;
    if (read.kind == CupRead::Kind::Damaged) {
        problem_ = read.problem + ": a new cup is offered";
    }
}

void CupScreen::startCup() {
    cup_ = newCup(chosenTeam_, seed_);
    // Stepped after the draw, so the first cup uses the seed as given. Unsigned arithmetic wraps,
    // so overflow is harmless here.
    seed_ = seed_ * 1103515245u + 12345u;  // the next new cup draws anew
    hasCup_ = true;
    std::string error;
    // A successful write leaves problem_ as it was, so what the constructor found wrong stays on
    // show beside the new cup; a failed write replaces it.
    problem_ = path_.empty() || writeCupFile(path_, cup_, &error) ? problem_ : error;
}

// Call only while playerTie gives a tie, as step checks, because its number indexes the ties. The
// callback holds the tie's number by value, so the result goes to the tie that was opened, and
// holds this, so the screen must outlive the match.
void CupScreen::openMatch() {
    const int tie = playerTie(cup_);
    const Tie& next = cup_.ties[tie];
    match_ = std::make_unique<CupMatch>(app_, next.home, next.away, recordPath_,
                                        [this, tie](int home, int away) { takeResult(tie, home, away); });
}

void CupScreen::takeResult(int tie, int homeGoals, int awayGoals) {
    // A refused result ends here, before the file is written, so only a cup that accepted the
    // score is saved.
    if (!recordPlayerResult(&cup_, tie, homeGoals, awayGoals)) {
        problem_ = "the match's result " + std::to_string(homeGoals) + "-" + std::to_string(awayGoals) +
                   " does not fit the cup";
        return;
    }
    std::string error;
    problem_ = path_.empty() || writeCupFile(path_, cup_, &error) ? std::string() : error;
}

void CupScreen::resume() {
    cheering_ = hasCup_ && playerWon(cup_);
}

TickEvents CupScreen::step(const Devices& devices) {
    TickEvents events;
    // Cleared as it is used, so the sounds start on one tick and are not restarted on each tick
    // after it.
    if (cheering_) {
        cheering_ = false;
        events.soundStarts[SoundGoal] = 1;
        events.soundStarts[SoundWhistle] = 1;
    }
    words_ = chooseAndBack(devices);
    const MenuKeys keys = menuKeys(devices);
    // Back is tested first and wins over a choose pressed in the same tick.
    if (keys.back) {
        leaving_ = true;
    } else if (!hasCup_) {
        const int by = devices.pressed[kOptionOnKey] - devices.pressed[kOptionBackKey] + keys.rows();
        // The remainder of a negative number is negative in C++, hence the second step: from team
        // 0 a move of -1 gives -1, then kTeamCount - 1, the last team.
        chosenTeam_ = ((chosenTeam_ + by) % kTeamCount + kTeamCount) % kTeamCount;
        if (keys.choose) {
            startCup();
        }
    } else if (keys.choose && playerTie(cup_) >= 0) {
        openMatch();
    } else if (keys.choose) {
        // Only the flag changes: cup_ still holds the finished cup, which gives the team offered
        // first, and nothing is written until startCup.
        hasCup_ = false;  // over: the player chooses a team for the next cup
        chosenTeam_ = cup_.playerTeam;
    }
    return events;
}

Next CupScreen::next() {
    // Moving match_ out gives the match to the caller and leaves the pointer null, so later calls
    // stay on this screen unless it is being left.
    if (match_ != nullptr) {
        return Next::open(std::move(match_));
    }
    return leaving_ ? Next::back() : Next::stay();
}

std::string CupScreen::screen() const {
    if (!hasCup_) {
        return "cup new";
    }
    return playerWon(cup_) ? "cup won" : "cup";
}

std::vector<std::string> CupScreen::lines() const {
    std::vector<std::string> said;
    if (!hasCup_) {
        said.push_back("Eight teams, knock-out, each round against the computer");
        said.push_back(matchLine(app_.settings));
    } else if (playerWon(cup_)) {
        const Tie& final = cup_.ties[6];
        // The larger score goes first whichever side the player had: a final won 1-3 away reads
        // 3-1. The earlier rounds below keep home before away.
        said.push_back("Won the final " + std::to_string(std::max(final.homeGoals, final.awayGoals)) + "-" +
                       std::to_string(std::min(final.homeGoals, final.awayGoals)) + " against " +
                       opponentName(cup_, 6));
        for (int tie = 0; tie < 6; ++tie) {
            const Tie& t = cup_.ties[tie];
            if (t.home == cup_.playerTeam || t.away == cup_.playerTeam) {
                said.push_back(std::string(roundName(roundOf(tie))) + ": " + std::to_string(t.homeGoals) + "-" +
                               std::to_string(t.awayGoals) + " against " + opponentName(cup_, tie));
            }
        }
    } else if (playerOut(cup_)) {
        int lost = 0;
        for (int tie = 0; tie < kCupTies; ++tie) {
            const Tie& t = cup_.ties[tie];
            // Ties run in round order and a beaten team enters no later one, so the last played
            // tie with the player in it is the one lost.
            lost = t.played && (t.home == cup_.playerTeam || t.away == cup_.playerTeam) ? tie : lost;
        }
        said.push_back(std::string(kTeams[cup_.playerTeam].name) + " are out: beaten in the " +
                       roundName(roundOf(lost)) + " by " + opponentName(cup_, lost) + ". " +
                       kTeams[cup_.ties[6].winner()].name + " won the cup");
    } else {
        const int tie = playerTie(cup_);
        said.push_back(std::string("Next: the ") + roundName(roundOf(tie)) + ", " + kTeams[cup_.playerTeam].name +
                       " against " + opponentName(cup_, tie));
        said.push_back(matchLine(app_.settings));
    }
    if (!problem_.empty()) {
        // Pushed with its text unchanged, because draw finds the line to colour as a warning by
        // comparing it with problem_.
        said.push_back(problem_);
    }
    return said;
}

void CupScreen::drawDraw(BITMAP* frame) const {
    const int quiet = quietColour(frame);
    const int next = playerTie(cup_);
    for (int round = 0; round < kCupRounds; ++round) {
        const int left = kScreenMargin + round * kColumnWidth;
        const std::string heading = round == 2 ? "FINAL" : round == 1 ? "SEMI-FINALS" : "QUARTER-FINALS";
        drawLine(frame, heading, left, kHeadingsY, kColumnWidth - kColumnGap, quiet);
    }
    for (int tie = 0; tie < kCupTies; ++tie) {
        const Tie& t = cup_.ties[tie];
        const int left = kScreenMargin + roundOf(tie) * kColumnWidth;
        const int top = tieTop(tie);
        if (tie == next) {
            drawChosenBar(frame, left, top, left + kColumnWidth - kColumnGap, 2);
        }
        for (const bool home : {true, false}) {
            const int team = home ? t.home : t.away;
            const bool lost = t.played && team != t.winner();
            // The player's team keeps its colour even when beaten; other losers and places not yet
            // filled, where team is negative, are quiet.
            const int colour = team == cup_.playerTeam ? askingColour(frame) : lost || team < 0 ? quiet : inkColour(frame);
            drawLine(frame, team < 0 ? "..." : teamRow(team, goalsText(t, home)), left, top + (home ? 0 : kRowStep),
                     kColumnWidth - kColumnGap, colour);
        }
    }
}

// A gold cup with two handles on a plinth, and the winners' colours falling about it.
static void drawTrophy(BITMAP* frame, const Kit& kit) {
    const int gold = askingColour(frame);
    const int dark = makecol_depth(bitmap_color_depth(frame), 150, 110, 20);
    const int centre = kFrameWidth / 2;
    const int shirt = makecol_depth(bitmap_color_depth(frame), kit.shirt.r, kit.shirt.g, kit.shirt.b);
    const int trim = makecol_depth(bitmap_color_depth(frame), kit.trim.r, kit.trim.g, kit.trim.b);
    for (int k = 0; k < 60; ++k) {
        // Positions come from k alone, so the pieces stay put from frame to frame: k = 1 lands 137
        // right and 71 down from the first. Those within 90 of the centre are left out to keep the
        // cup clear.
        const int x = kScreenMargin + 20 + (k * 137) % (kFrameWidth - 2 * kScreenMargin - 40);
        const int y = kTrophyTop + (k * 71) % 180;
        if (x < centre - 90 || x > centre + 90) {
            rectfill(frame, x, y, x + 5, y + 3, k % 2 == 0 ? shirt : trim);
        }
    }
    // Eight circles a pixel apart make each handle's thickness. They come before the bowl, which
    // then covers their inner parts.
    for (int radius = 15; radius <= 22; ++radius) {
        circle(frame, centre - 52, kTrophyTop + 40, radius, dark);
        circle(frame, centre + 52, kTrophyTop + 40, radius, dark);
    }
    // The bowl: the lower half of an ellipse under a straight rim.
    set_clip_rect(frame, 0, kTrophyTop + 6, frame->w - 1, frame->h - 1);
    ellipsefill(frame, centre, kTrophyTop + 40, 58, 70, gold);
    // The clip must be opened again before the rim and whatever is drawn later, or everything
    // above the bowl's top would be cut off.
    set_clip_rect(frame, 0, 0, frame->w - 1, frame->h - 1);
    rectfill(frame, centre - 58, kTrophyTop + 6, centre + 58, kTrophyTop + 40, gold);
    ellipsefill(frame, centre, kTrophyTop + 6, 58, 7, dark);
    rectfill(frame, centre - 8, kTrophyTop + 100, centre + 8, kTrophyTop + 130, gold);
    rectfill(frame, centre - 40, kTrophyTop + 130, centre + 40, kTrophyTop + 140, dark);
    rectfill(frame, centre - 50, kTrophyTop + 140, centre + 50, kTrophyTop + 160, gold);
}

void CupScreen::drawWinners(BITMAP* frame) const {
    drawTitle(frame, kWinnersTitle);
    const Team& team = kTeams[cup_.playerTeam];
    drawLargeText(frame, team.name, kWinnerNameY);
    drawTrophy(frame, team.home);
}

void CupScreen::draw(BITMAP* frame) const {
    drawBackdrop(frame);
    int y = kLinesY;
    if (!hasCup_) {
        drawTitle(frame, kTitle);
        drawCentredLine(frame, "Your team", kChosenNameY - 30, quietColour(frame));
        drawLargeText(frame, std::string("< ") + kTeams[chosenTeam_].name + " >", kChosenNameY);
        y = kChosenNameY + 80;
    } else if (playerWon(cup_)) {
        drawWinners(frame);
        y = kWinnerLinesY;
    } else {
        drawTitle(frame, kTitle);
        drawDraw(frame);
    }
    // y was set by the branch above, so the same loop serves the chooser, the winners and the
    // draw.
    for (const std::string& line : lines()) {
        drawCentredLine(frame, line, y, line == problem_ ? warningColour(frame) : inkColour(frame));
        y += kRowStep;
    }
    const std::string back = "   " + words_.back + ": back";
    // These cases follow the order of those in step, so the hint names what choose will do.
    if (!hasCup_) {
        drawHints(frame, "Left/Right: your team   " + words_.choose + ": start the cup" + back);
    } else if (playerTie(cup_) >= 0) {
        drawHints(frame, words_.choose + ": play the " + roundName(roundOf(playerTie(cup_))) + back);
    } else {
        drawHints(frame, words_.choose + ": a new cup" + back);
    }
}
