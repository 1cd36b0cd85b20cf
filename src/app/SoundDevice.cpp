// SoundDevice: the ALSA library's error handler replaced, where the library is there, before the sound starts.
#include "app/SoundDevice.h"

#include <allegro.h>
#include <dlfcn.h>

namespace {

// The ALSA library's error handler, as its header declares it; declared here so that the game needs
// the library only where the sound system uses it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The library's ALSA driver loads the same shared library, so the handler set here is the one it reports through.
void silenceAlsa() {
    void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) {
        return;
    }
    const auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) {
        setHandler(ignoreAlsaError);
    }
}

}  // namespace

int installQuietSound() {
    silenceAlsa();
    return install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
}

bool soundDeviceFound() {
    return digi_card != DIGI_NONE;
}
