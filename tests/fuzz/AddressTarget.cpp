// Fuzz target address: any text as HOST[:PORT], as the Join field, the command line and the settings read it.
#include <string>

#include "FuzzTarget.h"
#include "net/Address.h"

// An address that reads is written back within the one bound, and reads again as the same host and port.
KICKABOUT_FUZZ_TARGET(address) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string host;
    std::optional<uint16_t> port;
    std::string error;
    if (!parseHostPort(text, &host, &port, &error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        return;
    }
    FUZZ_CHECK(text.size() <= kLongestHostPort && !host.empty());
    const std::string written = hostPortText(host, port.value_or(65535));
    FUZZ_CHECK(written.size() <= kLongestHostPort);
    std::string hostAgain;
    std::optional<uint16_t> portAgain;
    FUZZ_CHECK(parseHostPort(written, &hostAgain, &portAgain, &error));
    FUZZ_CHECK(hostAgain == host && portAgain == port.value_or(65535));
}
