// AddressField: the keys of a one-line text field, applied to its text and caret.
#include "modes/AddressField.h"

#include <allegro.h>

#include <cctype>

#include "app/Settings.h"
#include "input/GameKeys.h"
#include "net/Address.h"

// Takes 0 to 255, as type() masks the key. The test below 128 lets std::isalnum decide only on
// ASCII, so no locale can let accented letters in.
static bool addressCharacter(int c) {
    return (c < 128 && std::isalnum(c)) || c == '.' || c == ':' || c == '-' || c == '_' || c == '[' || c == ']';
}

// Text beyond the kind's cap is cut off, not refused, and its characters are not checked as type()
// checks typed ones.
void AddressField::setText(const std::string& text) {
    text_ = text.substr(0, kind_ == FieldKind::Address ? kLongestHostPort : kLongestCredential);
    caret_ = text_.size();
}

bool AddressField::type(int key) {
    const int character = key & 0xff;
    const bool credential = kind_ == FieldKind::Credential;
    if (credential ? character > ' ' && character < 127 : addressCharacter(character)) {
        // A full field refuses the character here, so the key never reaches edit().
        if (text_.size() >= (credential ? kLongestCredential : kLongestHostPort)) {
            return false;
        }
        text_.insert(caret_, 1, static_cast<char>(character));
        ++caret_;
        return true;
    }
    // Only keys with no character, or with the codes of Backspace (8) and Delete (127), go on to
    // edit() by scancode; a refused character, such as a space, changes nothing.
    return character == 0 || character == '\b' || character == 127 ? edit(key >> 8) : false;
}

// The keys that move the caret or take a character out.
bool AddressField::edit(int scancode) {
    const size_t before = caret_;
    switch (scancode) {
        case kEraseBeforeKey:
            if (caret_ == 0) {
                return false;
            }
            // The caret steps back first, then the character it lands on goes: with the caret at 2
            // in "abc", "b" is erased and the caret stays at 1.
            text_.erase(--caret_, 1);
            return true;
        case kEraseAfterKey:
            if (caret_ == text_.size()) {
                return false;
            }
            text_.erase(caret_, 1);
            return true;
        case kCaretLeftKey:
            caret_ -= caret_ > 0 ? 1 : 0;
            break;
        case kCaretRightKey:
            caret_ += caret_ < text_.size() ? 1 : 0;
            break;
        case kCaretStartKey:
            caret_ = 0;
            break;
        case kCaretEndKey:
            caret_ = text_.size();
            break;
        default:
            return false;
    }
    // A caret already at the end it was sent to counts as no change.
    return caret_ != before;
}
