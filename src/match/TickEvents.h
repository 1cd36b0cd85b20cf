// TickEvents: what a tick did that the world outside the match hears about: the sounds it started.
#ifndef KICKABOUT_MATCH_TICKEVENTS_H
#define KICKABOUT_MATCH_TICKEVENTS_H

// The rules start the first three; the referee's whistle is the presentation's, at kickoffs and full time.
enum SoundId { SoundGoal = 0, SoundKick = 1, SoundKnockdown = 2, SoundWhistle = 3 };
constexpr int kSoundCount = 4;

struct TickEvents {
    int soundStarts[kSoundCount] = {};  // how often each sound was started in the tick

    bool started(int sound) const { return soundStarts[sound] > 0; }
    bool any() const {
        for (const int count : soundStarts) {
            if (count > 0) {
                return true;
            }
        }
        return false;
    }
};

#endif
