// Session: the rollback loop of one side: inputs by tick, a ring of saved states, checksums of confirmed
// ticks, the end at full time and the hold for an instant replay.
#include "net/Session.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

// Pace: each side takes how far it runs ahead of the other (half the difference between how far
// ahead each sees itself, so that the delay of the link cancels out), averaged over about this many
// frames...
static constexpr double kLeadFrames = 16.0;
// ...and from a lead of a tick on, the side ahead waits a tick once in kPaceFrames / lead frames, and
// the side behind runs an extra one as often: a slower machine is met half way rather than stalled.
static constexpr double kPaceFrames = 10.0;
static constexpr double kLeadToPace = 1.0;
// Never more often than once in this many frames, so that one late packet cannot hold a side long.
static constexpr int kFewestPaceFrames = 2;
// Checksums kept while the other side's for the same tick has not arrived.
static constexpr size_t kMaxPendingChecksums = 64;

int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TickInput matchInput(const SideInput& red, const SideInput& blue) {
    TickInput input;
    input.red = red;
    input.blue = blue;
    return input;
}

Session::Session(Game& game, Transport& transport, NetSide side, int inputDelay, MillisecondClock clock)
    : game_(game),
      transport_(transport),
      side_(side),
      delay_(std::clamp(inputDelay, 0, kMaxInputDelay)),
      clock_(std::move(clock)),
      lastHeardMs_(clock_()),
      lastFrameMs_(lastHeardMs_),
      localInputs_(1 + delay_),
      remoteInputs_(1),
      usedRemote_(1) {
    start_ = game_;
    saved_[0] = start_;
    confirmedGoals_ = start_.world.redScore + start_.world.blueScore;
}

FrameReport Session::frame(const SideInput& local) {
    return frame([&local](int) { return local; });
}

FrameReport Session::frame(const std::function<SideInput(int)>& localAt) {
    FrameReport report;
    if (status_ != SessionStatus::Playing) {
        return report;
    }
    // After a gap in this side's own frames (its process was stopped, its machine stalled) what has
    // arrived may be old: it counts as heard when the gap began, so that a partner that went away
    // meanwhile is not taken for one that is still there.
    const int64_t now = clock_();
    const int64_t heardAt = now - lastFrameMs_ > kInterruptedAfterMs ? lastFrameMs_ : now;
    lastFrameMs_ = now;
    readMessages(heardAt);
    if (status_ == SessionStatus::Playing && !transport_.open() && !remoteFinished_) {
        status_ = SessionStatus::ConnectionLost;
    }
    watchSilence();
    if (status_ != SessionStatus::Playing) {
        return report;
    }
    if (firstMismatch_ != 0) {
        report.rolledBack = currentTick_ - firstMismatch_ + 1;
        rollBack(&report);
    }
    confirm();
    if (status_ == SessionStatus::Playing && !atLastTick() && !held()) {
        advance(localAt, &report);
    }
    if (report.advanced && shouldRunExtra()) {
        ++stats_.extraTicks;
        runNext(localAt, &report);
    }
    // A side that started behind the other runs an extra tick a frame until it has caught up.
    while (catchUp_ > 0 && report.advanced && !atLastTick() && !held() &&
           currentTick_ + 1 <= remoteKnown_ + kMaxPrediction) {
        --catchUp_;
        runNext(localAt, &report);
    }
    confirm();
    checkFinished();
    if (status_ == SessionStatus::Playing) {
        sendInputs();
    }
    return report;
}

void Session::advance(const std::function<SideInput(int)>& localAt, FrameReport* report) {
    if (currentTick_ + 1 > remoteKnown_ + kMaxPrediction) {
        report->stalled = true;
        ++(heard_ ? stats_.stalledTicks : stats_.startingTicks);
    } else if (shouldWait()) {
        ++stats_.waitedTicks;
    } else {
        runNext(localAt, report);
    }
}

void Session::runNext(const std::function<SideInput(int)>& localAt, FrameReport* report) {
    const int next = currentTick_ + 1;
    localInputs_.push_back(localAt(nextInputTick()));
    currentTick_ = next;
    usedRemote_.push_back(SideInput());
    soundsPlayed_[next % kRing] = 0;
    runTick(next, report);
    report->advanced = true;
}

// Silence from the other side holds the match (it runs out of predictions); only the grace ends it.
void Session::watchSilence() {
    if (status_ != SessionStatus::Playing || remoteFinished_) {
        return;
    }
    silenceMs_ = clock_() - lastHeardMs_;
    stats_.longestSilenceMs = std::max(stats_.longestSilenceMs, silenceMs_);
    if (silenceMs_ >= int64_t{kGraceSeconds} * 1000) {
        status_ = SessionStatus::ConnectionLost;
        transport_.send(leaveMessage(LeaveReason::GaveUp, static_cast<uint32_t>(currentTick_)), Delivery::Reliable);
    }
}

int Session::interruptedSecondsLeft() const {
    if (status_ != SessionStatus::Playing || silenceMs_ < kInterruptedAfterMs) {
        return 0;
    }
    return static_cast<int>(std::max<int64_t>(1, (int64_t{kGraceSeconds} * 1000 - silenceMs_ + 999) / 1000));
}

void Session::leave() {
    if (status_ == SessionStatus::Playing) {
        transport_.send(leaveMessage(LeaveReason::Quit, static_cast<uint32_t>(currentTick_)), Delivery::Reliable);
    }
}

TickInput Session::confirmedInput(int tick) const {
    const SideInput& mine = localInputs_[tick];
    const SideInput& theirs = remoteInputs_[tick];
    return side_ == NetSide::Red ? matchInput(mine, theirs) : matchInput(theirs, mine);
}

void Session::readMessages(int64_t heardAt) {
    Bytes bytes;
    Message message;
    std::string problem;
    while (status_ == SessionStatus::Playing && transport_.receive(&bytes)) {
        if (!decodeMessage(bytes.data(), bytes.size(), &message, &problem)) {
            continue;
        }
        lastHeardMs_ = std::max(lastHeardMs_, heardAt);
        switch (message.type) {
            case MessageType::Inputs:
                takeInputs(message);
                break;
            case MessageType::Checksum:
                takeChecksum(message.tick, message.checksum);
                break;
            case MessageType::Leave:
                takeLeave(message);
                break;
            case MessageType::ReplayOver:
                takeReplayOver(message);
                break;
            default:
                break;  // greetings belong to the handshake, which is over
        }
    }
}

void Session::takeInputs(const Message& m) {
    const int localKnown = static_cast<int>(localInputs_.size()) - 1;
    // The other side runs at most kMaxPrediction ticks past our inputs and adds its own delay.
    const int latestPossible = localKnown + kMaxPrediction + kMaxInputDelay + 1;
    const int64_t last = static_cast<int64_t>(m.first) + static_cast<int64_t>(m.inputs.size()) - 1;
    if (m.ack > static_cast<uint32_t>(localKnown) || m.tick > static_cast<uint32_t>(latestPossible) ||
        last > latestPossible || m.first > static_cast<uint32_t>(remoteKnown_) + 1) {
        return;  // not from a game in step with ours: ignored
    }
    heard_ = true;
    remoteAck_ = std::max(remoteAck_, static_cast<int>(m.ack));
    if (static_cast<int>(m.tick) >= remoteTickSeen_) {
        remoteTickSeen_ = static_cast<int>(m.tick);
        remoteAdvantage_ = m.advantage;
    }
    for (int t = remoteKnown_ + 1; t <= last; ++t) {
        const SideInput& input = m.inputs[static_cast<size_t>(t - static_cast<int>(m.first))];
        remoteInputs_.push_back(input);
        remoteKnown_ = t;
        if (t <= currentTick_ && firstMismatch_ == 0 && input != usedRemote_[t]) {
            firstMismatch_ = t;
        }
    }
}

void Session::takeChecksum(uint32_t tick, uint64_t checksum) {
    if (tick == 0 || tick > static_cast<uint32_t>(localInputs_.size())) {
        return;
    }
    compareChecksum(static_cast<int>(tick), checksum, &remoteChecksums_, &localChecksums_);
}

void Session::compareChecksum(int tick, uint64_t checksum, std::map<int, uint64_t>* waiting,
                              std::map<int, uint64_t>* others) {
    const auto other = others->find(tick);
    if (other == others->end()) {
        (*waiting)[tick] = checksum;
        if (waiting->size() > kMaxPendingChecksums) {
            waiting->erase(waiting->begin());
        }
    } else if (other->second != checksum) {
        stopOutOfStep(tick);
    } else {
        others->erase(other);
    }
}

void Session::takeLeave(const Message& m) {
    switch (m.reason) {
        case LeaveReason::Quit:
            status_ = SessionStatus::OtherLeft;
            break;
        case LeaveReason::Finished:
            remoteFinished_ = true;
            break;
        case LeaveReason::OutOfStep:
            status_ = SessionStatus::OutOfStep;
            outOfStepTick_ = static_cast<int>(std::min<uint32_t>(m.tick, static_cast<uint32_t>(currentTick_)));
            break;
        case LeaveReason::GaveUp:
            status_ = SessionStatus::ConnectionLost;
            break;
    }
}

// The other side's replay is over; a side whose own had ended first was waiting for this word, which
// took the link's one-way time: it runs that many ticks at once to be back in step.
void Session::takeReplayOver(const Message& m) {
    const int tick = static_cast<int>(std::min<uint32_t>(m.tick, static_cast<uint32_t>(INT32_MAX)));
    otherEndedTick_ = tick;
    if (m.skipped) {
        otherSkippedTick_ = tick;
    }
    if (holdTick_ != 0 && tick == holdTick_ && replayEnded_) {
        catchUp(static_cast<int>(std::lround(averagedTrip_)));
        resume();
    }
}

void Session::endReplay(bool skipped) {
    if (!replayDue()) {
        return;
    }
    replayEnded_ = true;
    transport_.send(replayOverMessage(static_cast<uint32_t>(holdTick_), skipped), Delivery::Reliable);
    if (otherEndedTick_ == holdTick_) {
        resume();
    }
}

void Session::resume() {
    holdTick_ = 0;
    replayEnded_ = false;
}

void Session::rollBack(FrameReport* report) {
    game_ = saved_[(firstMismatch_ - 1) % kRing];
    for (int t = firstMismatch_; t <= currentTick_; ++t) {
        runTick(t, report);
    }
    ++stats_.rollbacks;
    stats_.maxRollback = std::max(stats_.maxRollback, report->rolledBack);
    firstMismatch_ = 0;
}

SideInput Session::remoteAt(int tick) const {
    return remoteInputs_[static_cast<size_t>(std::min(tick, remoteKnown_))];
}

void Session::runTick(int tick, FrameReport* report) {
    const SideInput remote = remoteAt(tick);
    usedRemote_[tick] = remote;
    const SideInput& mine = localInputs_[tick];
    const TickEvents events =
        game_.update(side_ == NetSide::Red ? matchInput(mine, remote) : matchInput(remote, mine));
    saved_[tick % kRing] = game_;
    uint8_t& played = soundsPlayed_[tick % kRing];
    for (int sound = 0; sound < kSoundCount; ++sound) {
        const uint8_t bit = static_cast<uint8_t>(1u << sound);
        if (events.started(sound) && (played & bit) == 0) {
            report->events.soundStarts[sound] += events.soundStarts[sound];
            played |= bit;
        }
    }
}

// How often a side this far ahead (or behind) changes its pace: once in this many frames.
static int paceSpacing(double lead) {
    return std::max(kFewestPaceFrames, static_cast<int>(kPaceFrames / std::abs(lead)));
}

void Session::measureLead() {
    if (remoteTickSeen_ == 0) {
        return;
    }
    const double lead = ((currentTick_ - remoteTickSeen_) - remoteAdvantage_) / 2.0;
    averagedLead_ += (lead - averagedLead_) / kLeadFrames;
    const double trip = ((currentTick_ - remoteTickSeen_) + remoteAdvantage_) / 2.0;
    averagedTrip_ += (trip - averagedTrip_) / kLeadFrames;
}

bool Session::shouldWait() {
    measureLead();
    ++framesSincePace_;
    if (averagedLead_ < kLeadToPace || framesSincePace_ < paceSpacing(averagedLead_)) {
        return false;
    }
    framesSincePace_ = 0;
    return true;
}

bool Session::shouldRunExtra() {
    if (averagedLead_ > -kLeadToPace || framesSincePace_ < paceSpacing(averagedLead_) ||
        atLastTick() || currentTick_ + 1 > remoteKnown_ + kMaxPrediction) {
        return false;
    }
    framesSincePace_ = 0;
    return true;
}

int Session::lastTick() const {
    if (lastTick_ == 0 || fullTimeTick_ == 0) {
        return std::max(lastTick_, fullTimeTick_);
    }
    return std::min(lastTick_, fullTimeTick_);
}

// Ticks whose inputs are all known are final, up to the match's last.
void Session::confirm() {
    const int confirmed = std::min(remoteKnown_, currentTick_);
    for (int t = confirmedTick_ + 1; t <= confirmed && status_ == SessionStatus::Playing; ++t) {
        if (lastTick() != 0 && t > lastTick()) {
            break;
        }
        confirmTick(t);
    }
}

// A confirmed tick: the first on a result screen is the match's last, a goal holds the match at the
// end of its banner when both sides show instant replays, and every checksum tick is sent and compared.
void Session::confirmTick(int t) {
    confirmedTick_ = t;
    const MatchState& state = saved_[t % kRing];
    if (fullTimeTick_ == 0 && (state.screen == Screen::RedWins || state.screen == Screen::BlueWins)) {
        // The match stands at its last tick, however far this side had predicted past it.
        fullTimeTick_ = t;
        if (currentTick_ > t) {
            game_ = state;
            currentTick_ = t;
        }
    }
    const int goals = state.world.redScore + state.world.blueScore;
    if (replays_ && goals > confirmedGoals_) {
        holdTick_ = t + kBannerTicks;
        replayEnded_ = false;
    }
    confirmedGoals_ = goals;
    if (confirmedWatcher_) {
        confirmedWatcher_(t, state);
    }
    if (t % kStepCheckInterval != 0 && t != lastTick()) {
        return;
    }
    const uint64_t checksum = stateChecksum(state);
    transport_.send(checksumMessage(static_cast<uint32_t>(t), checksum), Delivery::Reliable);
    compareChecksum(t, checksum, &localChecksums_, &remoteChecksums_);
}

void Session::checkFinished() {
    const int last = lastTick();
    if (status_ == SessionStatus::Playing && last != 0 && confirmedTick_ >= last &&
        (remoteAck_ >= last || remoteFinished_)) {
        status_ = SessionStatus::Finished;
        transport_.send(leaveMessage(LeaveReason::Finished, static_cast<uint32_t>(last)), Delivery::Reliable);
    }
}

void Session::sendInputs() {
    const int localKnown = static_cast<int>(localInputs_.size()) - 1;
    const int first = remoteAck_ + 1;
    const int last = std::min(localKnown, first + kMaxInputsPerMessage - 1);
    const std::vector<SideInput> inputs(localInputs_.begin() + first, localInputs_.begin() + std::max(first, last + 1));
    const int advantage = std::clamp(currentTick_ - remoteTickSeen_, -128, 127);
    transport_.send(inputsMessage(static_cast<uint32_t>(currentTick_), static_cast<int8_t>(advantage),
                                  static_cast<uint32_t>(remoteKnown_), static_cast<uint32_t>(first), inputs),
                    Delivery::Unreliable);
}

void Session::stopOutOfStep(int tick) {
    status_ = SessionStatus::OutOfStep;
    outOfStepTick_ = tick;
    transport_.send(leaveMessage(LeaveReason::OutOfStep, static_cast<uint32_t>(tick)), Delivery::Reliable);
}
