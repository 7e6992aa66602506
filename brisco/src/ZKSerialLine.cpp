// Serial line settings through termios: raw mode, parity, data and stop bits, flow control,
// speeds with and without a B constant, and DTR by the modem-control calls.
#include "brisco/ZKSerialLine.h"

#include "trevik/zk_status.h"
#include "zeviq/ZKLog.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <termios.h>

// Speeds without a B constant go through the kernel's termios2 (TCSETS2, BOTHER),
// which glibc's <termios.h> does not declare.
struct termios2 {
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed;
    speed_t c_ospeed;
};
#ifndef BOTHER
#define BOTHER 0010000
#endif

namespace util {

namespace {

unsigned systemError(int err)
{
    return zk_status_getSystemErrorStatusForCode(static_cast<uint32_t>(err));
}

bool applySpeed(termios &t, int baud)
{
    speed_t code;
    switch (baud) {
    case 110: code = B110; break;
    case 300: code = B300; break;
    case 600: code = B600; break;
    case 1200: code = B1200; break;
    case 2400: code = B2400; break;
    case 4800: code = B4800; break;
    case 9600: code = B9600; break;
    case 19200: code = B19200; break;
    case 38400: code = B38400; break;
    case 57600: code = B57600; break;
    case 115200: code = B115200; break;
    default: return false;
    }
    cfsetispeed(&t, code);
    cfsetospeed(&t, code);
    return true;
}

} // namespace

int ZKSerialLine::acceptedSpeed(int baud)
{
    static const int accepted[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                   19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (int s : accepted)
        if (s == baud)
            return baud;
    return 9600;
}

void ZKSerialLine::applyTo(termios &t, const ZKSerialSettings &s)
{
    // Raw bytes: commands must reach the device unchanged.
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);

    switch (s.parity) {
    case 1: t.c_cflag |= PARENB | PARODD; break;
    case 2: t.c_cflag |= PARENB; break;
    case 3: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 4: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    switch (s.dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    // The line has no 1.5 stop bits; two is the nearest that keeps a slow receiver in step.
    if (s.stopBits == 1 || s.stopBits == 2)
        t.c_cflag |= CSTOPB;

    if (s.parityCheck)
        t.c_iflag |= INPCK;
    // Linux has no output flow control by DSR; RTS/CTS covers the usual wiring.
    if (s.ctsFlowControl)
        t.c_cflag |= CRTSCTS;
    if (s.xonXoffOutput)
        t.c_iflag |= IXON;
    if (s.xonXoffInput)
        t.c_iflag |= IXOFF;
}

unsigned ZKSerialLine::setUp(int fd, const ZKSerialSettings &s, zeviq::ZKLog *log)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return ZK_STATUS_NOT_COMPATIBLE;
    applyTo(t, s);
    if (s.dsrFlowControl)
        zeviq::ZKLog::log(log, zeviq::ZKLog::Info,
                          "Serial line: output flow control by DSR is not available; left off");

    const int speed = acceptedSpeed(s.baud);
    const bool standard = applySpeed(t, speed);
    if (!standard)
        applySpeed(t, 38400);
    if (tcsetattr(fd, TCSANOW, &t) != 0)
        return systemError(errno);
    if (!standard) {
        termios2 t2{};
        if (ioctl(fd, TCGETS2, &t2) != 0)
            return systemError(errno);
        t2.c_cflag &= ~CBAUD;
        t2.c_cflag |= BOTHER;
        t2.c_ispeed = static_cast<speed_t>(speed);
        t2.c_ospeed = static_cast<speed_t>(speed);
        if (ioctl(fd, TCSETS2, &t2) != 0)
            return systemError(errno);
    }

    // The DTR handshake has no twin here; the line is held on as the nearest.
    if ((s.dtr & 3) == 2)
        zeviq::ZKLog::log(log, zeviq::ZKLog::Info,
                          "Serial line: the DTR handshake is not available; DTR is held on");
    // Pseudo-terminals and some adapters have no modem lines; that is not an error.
    int dtr = TIOCM_DTR;
    ioctl(fd, (s.dtr & 3) != 0 ? TIOCMBIS : TIOCMBIC, &dtr);
    return ZK_STATUS_SUCCESS;
}

} // namespace util
