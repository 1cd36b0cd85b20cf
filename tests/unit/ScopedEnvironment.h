// ScopedEnvironment: an environment variable set (or unset) for the life of the object, then put back.
#ifndef KICKABOUT_TESTS_SCOPEDENVIRONMENT_H
#define KICKABOUT_TESTS_SCOPEDENVIRONMENT_H

#include <cstdlib>
#include <string>

class ScopedEnvironment {
public:
    // `value` nullptr: unset while the object lives.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        const char* const old = std::getenv(name);
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~ScopedEnvironment() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    std::string old_;
};

#endif
