// OneLine: a message that quotes outside text, kept on one line whatever the text holds.
#ifndef KICKABOUT_FILES_ONELINE_H
#define KICKABOUT_FILES_ONELINE_H

#include <string>

// The message with every control character (line breaks, tabs, escapes) shown as '?'.
inline std::string oneLine(std::string message) {
    for (char& c : message) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return message;
}

#endif
