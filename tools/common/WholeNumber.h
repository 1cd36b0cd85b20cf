// Whole numbers on our tools' command lines and in trace scripts: all of the text, in range, or refused.
#ifndef KICKABOUT_TOOLS_WHOLENUMBER_H
#define KICKABOUT_TOOLS_WHOLENUMBER_H

#include <charconv>
#include <limits>
#include <string_view>

template <typename Number>
bool parseWholeNumber(std::string_view text, Number lowest, Number* value,
                      Number highest = std::numeric_limits<Number>::max()) {
    const char* const end = text.data() + text.size();
    const std::from_chars_result parsed = std::from_chars(text.data(), end, *value);
    return parsed.ec == std::errc() && parsed.ptr == end && *value >= lowest && *value <= highest;
}

#endif
