// MeetingNote: notes as one line of words: "kickabout-meet 1 host here 203.0.113.7:30305 reachable".
#include "meeting/MeetingNote.h"

#include <sstream>
#include <vector>

static constexpr char kNoteHeader[] = "kickabout-meet";
static constexpr char kNoteVersion[] = "1";
static constexpr size_t kMostWords = 6;

std::string noteText(const MeetingNote& note) {
    std::string text = std::string(kNoteHeader) + " " + kNoteVersion + (note.fromHost ? " host" : " guest");
    if (note.kind == NoteKind::Punching) {
        return text + " punching";
    }
    return text + " here " + endpointText(note.seen) + (note.reachable ? " reachable" : "");
}

bool readNote(const std::string& text, MeetingNote* note) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; words.size() <= kMostWords && in >> word;) {
        words.push_back(word);
    }
    if (words.size() < 4 || words.size() > kMostWords || words[0] != kNoteHeader || words[1] != kNoteVersion ||
        (words[2] != "host" && words[2] != "guest")) {
        return false;
    }
    MeetingNote read;
    read.fromHost = words[2] == "host";
    if (words[3] == "punching" && words.size() == 4 && read.fromHost) {
        read.kind = NoteKind::Punching;
    } else if (words[3] == "here" && words.size() >= 5 && readEndpoint(words[4], &read.seen)) {
        read.kind = NoteKind::Here;
        if (words.size() == 6) {
            if (words[5] != "reachable" || !read.fromHost) {
                return false;
            }
            read.reachable = true;
        }
    } else {
        return false;
    }
    *note = read;
    return true;
}
