// util::ZKSerialLine: the settings of a serial line and their set-up through termios, shared
// by the drivers of devices on serial ports.
#ifndef BRISCO_ZKSERIALLINE_H
#define BRISCO_ZKSERIALLINE_H

struct termios;

namespace zeviq {
class ZKLog;
}

namespace util {

// A serial line's settings in the codes of the system's line settings.
struct ZKSerialSettings {
    int baud = 9600;
    int parity = 0; // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int dataBits = 8;
    int stopBits = 0; // 0 one, 1 one and a half, 2 two
    bool parityCheck = false;
    bool dsrFlowControl = false;
    bool ctsFlowControl = false;
    int dtr = 1; // 0 off, 1 on, 2 handshake
    bool xonXoffInput = false;
    bool xonXoffOutput = false;
};

class ZKSerialLine {
public:
    // The speed a line is set to for a requested one: one of the accepted speeds, else 9600.
    static int acceptedSpeed(int baud);
    // Raw bytes, parity, data and stop bits and flow control; the speed and the DTR line
    // are set apart.
    static void applyTo(termios &t, const ZKSerialSettings &settings);
    // Reads the line's settings, changes them as asked and applies them, speed included,
    // then sets DTR. ZK_STATUS_NOT_COMPATIBLE when the device has no line settings; the
    // system's error when they cannot be applied. What the system cannot do (flow control
    // by DSR, the DTR handshake) is left out with a line in `log`, and a device without
    // modem lines keeps its settings.
    static unsigned setUp(int fd, const ZKSerialSettings &settings, zeviq::ZKLog *log = nullptr);
};

} // namespace util

#endif
