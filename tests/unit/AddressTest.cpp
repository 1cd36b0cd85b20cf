// HOST[:PORT]: one table of texts with the host and port read, or the reason each is refused.
#include <gtest/gtest.h>

#include "net/Address.h"

// Runs each row of one table through parseHostPort and checks either the values read or the reason
// for refusal. A row that reads is also turned back into text by hostPortText and parsed a second
// time, so the two functions are held to each other. A refused row must leave the caller's host
// and port as they were. Adding a case means adding a row, with an empty error for text that
// should be read.
TEST(AddressTest, EachTextGivesItsHostAndPortOrWhyNot) {
    const std::string longest(kLongestHost, 'h');
    // The prefix is six characters, so with 247 more the address is exactly as long as a host may
    // be. Bracketed with a five-digit port it makes 1 + 253 + 2 + 5 = 261 characters, the longest
    // text accepted; the last row has one digit more.
    const std::string longestAddress = "fe80::" + std::string(kLongestHost - 6, 'a');
    const struct {
        std::string text;
        std::string host;               // "" when refused
        std::optional<uint16_t> port;
        const char* error;              // "" when read
    } cases[] = {
        {"example.org", "example.org", std::nullopt, ""},
        {"10.0.0.2:1", "10.0.0.2", 1, ""},
        {"my-host_2.lan:65535", "my-host_2.lan", 65535, ""},
        {"[::1]:4000", "::1", 4000, ""},
        {"[fe80::1]", "fe80::1", std::nullopt, ""},
        {"fe80::1", "fe80::1", std::nullopt, ""},
        {"h:00080", "h", 80, ""},
        {longest + ":30305", longest, 30305, ""},
        {"[" + longest + "]:30305", longest, 30305, ""},
        {"[" + longestAddress + "]:65535", longestAddress, 65535, ""},
        {"[" + longestAddress + "]", longestAddress, std::nullopt, ""},
        {"", "", std::nullopt, "no host given"},
        {"[]:5", "", std::nullopt, "no host given"},
        {":5000", "", std::nullopt, "no host before ':'"},
        {"h:", "", std::nullopt, "no port after ':'"},
        {"[::1]:", "", std::nullopt, "no port after ':'"},
        {"h:0", "", std::nullopt, "port 0 is below 1"},
        {"h:65536", "", std::nullopt, "port 65536 is above 65535"},
        {"h:99999999999999999999", "", std::nullopt, "port 99999999999999999999 is above 65535"},
        {"h:-1", "", std::nullopt, "port '-1' is not a number"},
        {"h:+5", "", std::nullopt, "port '+5' is not a number"},
        {"h:12x", "", std::nullopt, "port '12x' is not a number"},
        {"[::1", "", std::nullopt, "no ']' after '['"},
        {"[::1]x", "", std::nullopt, "'x' after ']'"},
        {"a b", "", std::nullopt, "'a b' is no host name or address"},
        {"h\xc3\xa9t\x01", "", std::nullopt, "'h\xc3\xa9t?' is no host name or address"},
        {"two\nlines:5", "", std::nullopt, "'two?lines' is no host name or address"},
        {"h:1\r2", "", std::nullopt, "port '1?2' is not a number"},
        {"[a/b]:5", "", std::nullopt, "'a/b' is no host name or address"},
        {std::string(kLongestHost + 1, 'h'), "", std::nullopt, "the host is longer than 253 characters"},
        {longest + ":300050", "", std::nullopt, "port 300050 is above 65535"},
        {"[" + longestAddress + "]:655350", "", std::nullopt, "longer than 261 characters"},
    };
    for (const auto& c : cases) {
        std::string host = "before";
        // Values no row expects, so a write to either output on refusal shows up below.
        std::optional<uint16_t> port = 7;
        std::string error;
        const bool read = parseHostPort(c.text, &host, &port, &error);
        EXPECT_EQ(read, c.error[0] == '\0') << c.text;
        if (read) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
            // Written back with the longest port, the text is one that is read again.
            EXPECT_EQ(parseHostPort(hostPortText(host, port.value_or(65535)), &host, &port, &error), true)
                << c.text << ": " << error;
            EXPECT_EQ(host, c.host) << "written back and read again: " << c.text;
        } else {
            // Only a part of the message has to match, so a row may quote just the words that
            // matter.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
            EXPECT_EQ(host, "before") << "a refused text changes nothing: " << c.text;
            EXPECT_EQ(port, 7) << c.text;
        }
    }
}
