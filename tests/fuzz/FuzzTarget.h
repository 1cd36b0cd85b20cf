// FuzzTarget: one decoder of outside input as a fuzz target, for libFuzzer or for replaying its corpus.
#ifndef KICKABOUT_TESTS_FUZZ_FUZZTARGET_H
#define KICKABOUT_TESTS_FUZZ_FUZZTARGET_H

#include <cstddef>
#include <cstdint>
#include <vector>

using FuzzInput = void (*)(const uint8_t* data, size_t size);

// Stops the run loudly when what the target checks does not hold: libFuzzer keeps the input that did it;
// replaying a corpus in the unit tests, it throws std::logic_error with the check's place and text.
[[noreturn]] void fuzzFailure(const char* file, int line, const char* what);
#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : fuzzFailure(__FILE__, __LINE__, #condition))

#ifdef KICKABOUT_LIBFUZZER
// Built alone with libFuzzer's main: the target is the one entry point.
#define KICKABOUT_FUZZ_TARGET(name)                                                   \
    static void fuzz_##name(const uint8_t* data, size_t size);                        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {         \
        fuzz_##name(data, size);                                                      \
        return 0;                                                                     \
    }                                                                                 \
    static void fuzz_##name(const uint8_t* data, size_t size)
#else
// Built into the unit tests: every target is listed, to replay its corpus folder, tests/fuzz/corpus/NAME.
struct FuzzTarget {
    const char* name;
    FuzzInput input;
};
std::vector<FuzzTarget>& fuzzTargets();
bool listFuzzTarget(const char* name, FuzzInput input);
#define KICKABOUT_FUZZ_TARGET(name)                                                   \
    static void fuzz_##name(const uint8_t* data, size_t size);                        \
    static const bool listed_##name = listFuzzTarget(#name, fuzz_##name);             \
    static void fuzz_##name(const uint8_t* data, size_t size)
#endif

#endif
