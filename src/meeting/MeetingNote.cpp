// MeetingNote: notes as one line of words:
// "kickabout-meet 1 host here 203.0.113.7:30305 [reachable] [relay 198.51.100.4:49152]".
#include "meeting/MeetingNote.h"

#include <sstream>
#include <vector>

// Turns a note into one line of space-separated words and back. noteText writes the words in a
// fixed order and readNote takes them only in that order, so a change to one needs the same change
// in the other.
static constexpr char kNoteHeader[] = "kickabout-meet";
static constexpr char kNoteVersion[] = "1";
static constexpr size_t kMostWords = 8;

std::string noteText(const MeetingNote& note) {
    std::string text = std::string(kNoteHeader) + " " + kNoteVersion + (note.fromHost ? " host" : " guest");
    if (note.kind == NoteKind::Punching) {
        return text + " punching";
    }
    return text + " here " + endpointText(note.seen) + (note.reachable ? " reachable" : "") +
           (note.relay.host != 0 ? " relay " + endpointText(note.relay) : "");
}

bool readNote(const std::string& text, MeetingNote* note) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Stops at nine words, one past the limit, which is enough to see that a text is too long.
    for (std::string word; words.size() <= kMostWords && in >> word;) {
        words.push_back(word);
    }
    if (words.size() < 4 || words.size() > kMostWords || words[0] != kNoteHeader || words[1] != kNoteVersion ||
        (words[2] != "host" && words[2] != "guest")) {
        return false;
    }
    // Filled aside and copied out at the end, so a refused text leaves the caller's note
    // untouched.
    MeetingNote read;
    read.fromHost = words[2] == "host";
    if (words[3] == "punching" && words.size() == 4 && read.fromHost) {
        read.kind = NoteKind::Punching;
    } else if (words[3] == "here" && words.size() >= 5 && readEndpoint(words[4], &read.seen)) {
        read.kind = NoteKind::Here;
        size_t at = 5;
        if (at < words.size() && words[at] == "reachable" && read.fromHost) {
            read.reachable = true;
            ++at;
        }
        if (at + 1 < words.size() && words[at] == "relay" && read.fromHost && readEndpoint(words[at + 1], &read.relay)) {
            at += 2;
        }
        // Every word must be used up. With "reachable" and a relay, `at` goes 5, 6, 8 and meets
        // the eight words; an unknown or misplaced word leaves it short.
        if (at != words.size()) {
            return false;
        }
    } else {
        return false;
    }
    *note = read;
    return true;
}
