// AddressField: the line a player types HOST[:PORT] into: the characters an address holds, a caret, a cap.
#ifndef KICKABOUT_MODES_ADDRESSFIELD_H
#define KICKABOUT_MODES_ADDRESSFIELD_H

#include <cstddef>
#include <string>

// What a field takes: an address's characters, or any printable character but a space (a user name,
// a password).
enum class FieldKind { Address, Credential };

class AddressField {
public:
    explicit AddressField(FieldKind kind = FieldKind::Address) : kind_(kind) {}
    // Starts from `text`, the caret after it.
    void setText(const std::string& text);

    // One key as readkey() gives it (the character in the low byte, the scancode above): a letter,
    // digit, '.', ':', '-', '_', '[' or ']' goes in at the caret while the text is shorter than
    // kLongestHostPort (a credential: any printable character but a space, while shorter than
    // kLongestCredential); Backspace and Delete take one out; Left, Right, Home and End move the caret;
    // anything else is ignored. True when the key changed the text or the caret.
    bool type(int key);

    const std::string& text() const { return text_; }
    // Where the next character goes: 0 before the first, text().size() after the last.
    size_t caret() const { return caret_; }

private:
    bool edit(int scancode);

    FieldKind kind_;
    std::string text_;
    size_t caret_ = 0;
};

#endif
