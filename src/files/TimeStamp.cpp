// TimeStamp: one format for the names, one for the lists, both through the C library.
#include "files/TimeStamp.h"

static constexpr char kStampFormat[] = "%Y-%m-%d_%H-%M-%S";
static constexpr char kShownFormat[] = "%Y-%m-%d %H:%M:%S";

static std::string formatted(const char* format, const std::tm& when) {
    char text[64];
    const size_t length = std::strftime(text, sizeof text, format, &when);
    return std::string(text, length);
}

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    return when;
}

std::string timeStamp(const std::tm& when) {
    return formatted(kStampFormat, when);
}

std::optional<std::tm> stampAtStart(const std::string& name) {
    std::tm when{};
    const char* const end = strptime(name.c_str(), kStampFormat, &when);
    // Only the stamp's own form: strptime also takes one-digit fields and spaces, which it never writes.
    if (end == nullptr || timeStamp(when) != name.substr(0, static_cast<size_t>(end - name.c_str()))) {
        return std::nullopt;
    }
    return when;
}

std::string shownDate(const std::tm& when) {
    return formatted(kShownFormat, when);
}
