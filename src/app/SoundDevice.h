// SoundDevice: the library's sound started with the sound system's own complaints kept off the terminal, and whether a device plays.
#ifndef KICKABOUT_APP_SOUNDDEVICE_H
#define KICKABOUT_APP_SOUNDDEVICE_H

// The library's install_sound, with the sound system's messages (the ALSA library prints a dozen lines
// to standard error on a machine without a sound card) silenced first. Its result: 0 when the library
// started its sound, as install_sound gives it.
int installQuietSound();

// Whether the sound the library started plays on a device; false when it found none and plays nothing.
bool soundDeviceFound();

#endif
