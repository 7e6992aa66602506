// KioskSound: the kiosk's sounds, wave files played without waiting and the short beep of a
// refused key, through Qt Multimedia; where there is no sound device they stay silent and
// write one line to the program's log each.
#ifndef TURNEL_KIOSKSOUND_H
#define TURNEL_KIOSKSOUND_H

#include "zeviq/ZKString.h"

class KioskSound {
public:
    // Starts playing a wave file and returns at once; an empty name or a file that cannot be
    // played is ignored. Only on the user-interface thread.
    static void play(const zeviq::ZKString &file);
    // The simple beep of a refused character.
    static void beep();
    // How many beeps were asked for; tests read it where no device plays them.
    static int beepCount();
};

#endif
