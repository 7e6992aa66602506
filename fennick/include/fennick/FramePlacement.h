// FramePlacement: a main frame's placement kept in a section of the per-user store, as
// "xpos", "ypos", "width", "height" and "state" (a show state; 0 for what was never saved).
#ifndef FENNICK_FRAMEPLACEMENT_H
#define FENNICK_FRAMEPLACEMENT_H

class CWnd;

struct FramePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int state = 0;

    static FramePlacement read(const char *section);
    // The frame's normal position and its state; a minimised frame is kept as a normal one, so
    // that the next start does not open out of sight.
    static void save(CWnd &frame, const char *section);
};

#endif
