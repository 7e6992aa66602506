// SessionControl: ending the user's session, restarting and powering off the computer, through
// systemd-logind over D-Bus as polkit allows; tests put a stand-in in its place.
#ifndef TURNEL_SESSIONCONTROL_H
#define TURNEL_SESSIONCONTROL_H

class SessionControl {
public:
    virtual ~SessionControl() = default;

    // Each true when the request was accepted; the kiosk then waits for the system to act.
    virtual bool logOff() = 0;
    virtual bool reboot() = 0;
    virtual bool powerOff() = 0;

    // The one the exit screen uses: logind unless a stand-in was set.
    static SessionControl &current();
    // A stand-in, not owned; null goes back to logind.
    static void setCurrent(SessionControl *control);
};

#endif
