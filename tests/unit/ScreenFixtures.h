// Screen fixtures: a mode that only says which one it is, for a screen to open, a tick with one key pressed,
// a folder that holds the settings, and a finder of games that asks loopback alone.
#ifndef KICKABOUT_TESTS_SCREENFIXTURES_H
#define KICKABOUT_TESTS_SCREENFIXTURES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScopedEnvironment.h"
#include "app/Mode.h"
#include "discovery/Discovery.h"
#include "input/Devices.h"

class NamedMode : public Mode {
public:
    explicit NamedMode(std::string name) : name_(std::move(name)) {}
    TickEvents step(const Devices&) override { return TickEvents(); }
    Next next() override { return Next::stay(); }
    void draw(BITMAP*) const override {}
    std::string screen() const override { return name_; }

private:
    std::string name_;
};

// One tick in which the key went down.
inline Devices pressing(int key) {
    Devices devices;
    devices.held[key] = true;
    devices.pressed[key] = true;
    return devices;
}

// A new folder under /tmp, the game's settings kept in its "config" for as long as it lives, then removed
// with all it holds.
class ConfigFolder {
public:
    explicit ConfigFolder(const std::string& prefix)
        : path(made(prefix)), configHome_("XDG_CONFIG_HOME", (path + "/config").c_str()) {}
    ~ConfigFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    const std::string path;

private:
    static std::string made(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        EXPECT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        return pattern;
    }

    ScopedEnvironment configHome_;
};

// A finder that asks loopback alone, at `port`.
inline std::unique_ptr<GameFinder> loopbackFinder(uint16_t port) {
    return std::make_unique<GameFinder>(std::vector<std::string>{"127.0.0.1"}, port);
}

#endif
