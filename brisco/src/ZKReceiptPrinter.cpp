// The receipt printer driver: model files, the serial line set up through termios, and the
// buffer of text and commands.
#include "brisco/ZKReceiptPrinter.h"

#include "trevik/zk_status.h"
#include "zeviq/ZKIniFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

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

using zeviq::ZKString;

namespace util {

namespace {

struct AttributeInfo {
    const char *word;
    unsigned bit;
    const char *printModeFeature;
};

const AttributeInfo attributeTable[] = {
    {"condensed", ZKReceiptPrinter::Condensed, "pmode_condensed"},
    {"bold", ZKReceiptPrinter::Bold, "pmode_bold"},
    {"italic", ZKReceiptPrinter::Italic, "pmode_italic"},
    {"wide", ZKReceiptPrinter::Wide, "pmode_wide"},
    {"high", ZKReceiptPrinter::High, "pmode_high"},
    {"reverse", ZKReceiptPrinter::Reverse, "pmode_reverse"},
    {"underline", ZKReceiptPrinter::Underline, "pmode_underline"},
};

const AttributeInfo *findAttribute(const ZKString &word)
{
    for (const AttributeInfo &a : attributeTable)
        if (word.equalsIgnoreCase(a.word))
            return &a;
    return nullptr;
}

unsigned systemError(int err)
{
    return err ? zk_status_getSystemErrorStatusForCode(static_cast<uint32_t>(err))
               : ZK_STATUS_NOT_OPEN;
}

// Names of model values: letters, digits and "_.-". Anything else is a line that the
// ini reader took for a name, such as a value without its "=".
bool isValueName(const ZKString &name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.length(); ++i) {
        const char16_t c = name[i];
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                        (c >= u'0' && c <= u'9') || c == u'_' || c == u'.' || c == u'-';
        if (!ok)
            return false;
    }
    return true;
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

unsigned setUpSerialPort(int fd, int flags, int baud)
{
    termios t{};
    // A device that has no line settings is written to as it is.
    if (tcgetattr(fd, &t) != 0)
        return ZK_STATUS_SUCCESS;
    ZKReceiptPrinter::setLineSettings(t, flags);

    const int speed = ZKReceiptPrinter::serialSpeed(baud);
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

    // Pseudo-terminals and some adapters have no modem lines; that is not an error.
    int dtr = TIOCM_DTR;
    ioctl(fd, (flags & ZKReceiptPrinter::DtrOn) ? TIOCMBIS : TIOCMBIC, &dtr);
    return ZK_STATUS_SUCCESS;
}

} // namespace

void ZKReceiptPrinter::setLineSettings(termios &t, int flags)
{
    // Raw bytes: command sequences must reach the printer unchanged.
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);

    if (flags & ParityOdd)
        t.c_cflag |= PARENB | PARODD;
    else if (flags & ParityEven)
        t.c_cflag |= PARENB;
    else if (flags & ParityMark)
        t.c_cflag |= PARENB | CMSPAR | PARODD;
    else if (flags & ParitySpace)
        t.c_cflag |= PARENB | CMSPAR;
    t.c_cflag |= (flags & DataBits7) ? CS7 : CS8;
    // The line has no 1.5 stop bits; two is the nearest that keeps a slow receiver in step.
    if (flags & (StopBits15 | StopBits2))
        t.c_cflag |= CSTOPB;

    if (flags & ParityCheck)
        t.c_iflag |= INPCK;
    // Linux has no output flow control by DSR; RTS/CTS covers the usual wiring.
    if (flags & CtsFlowControl)
        t.c_cflag |= CRTSCTS;
    if (flags & XonXoffOutput)
        t.c_iflag |= IXON;
    if (flags & XonXoffInput)
        t.c_iflag |= IXOFF;
}

ZKReceiptPrinter::ZKReceiptPrinter() = default;

ZKReceiptPrinter::~ZKReceiptPrinter() { close(); }

int ZKReceiptPrinter::serialSpeed(int baud)
{
    static const int accepted[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                   19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (int s : accepted)
        if (s == baud)
            return baud;
    return 9600;
}

unsigned ZKReceiptPrinter::open(const ZKString &port, const ZKString &modelFile, int flags,
                                int baud)
{
    if (isOpen())
        return ZK_STATUS_ALREADY_OPEN;
    m_path = port;
    m_mode = flags & ModeMask;
    const unsigned status = openDevice(flags, baud);
    if (status != ZK_STATUS_SUCCESS)
        return status;
    const unsigned modelStatus = loadModel(modelFile);
    if (modelStatus != ZK_STATUS_SUCCESS) {
        ::close(m_fd);
        m_fd = -1;
    }
    return modelStatus;
}

unsigned ZKReceiptPrinter::openDevice(int flags, int baud)
{
    const std::string path = m_path.toUtf8();
    if (path.empty())
        return ZK_STATUS_INVALID_ARGUMENT;
    int fd;
    if (m_mode == ModeNewFile) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return systemError(errno);
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } else {
        // Not blocking: a port without carrier must not hold up the open, and a
        // printer that stops taking bytes must not hold up flush.
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0)
        return ZK_STATUS_NOT_OPEN;
    if (m_mode == ModeSerial) {
        const unsigned status = setUpSerialPort(fd, flags, baud);
        if (status != ZK_STATUS_SUCCESS) {
            ::close(fd);
            return status;
        }
    }
    m_fd = fd;
    return ZK_STATUS_SUCCESS;
}

unsigned ZKReceiptPrinter::close()
{
    if (!isOpen())
        return ZK_STATUS_SUCCESS;
    const unsigned status = flush();
    if (status != ZK_STATUS_SUCCESS) {
        // The device took nothing more: drop what the port still holds so that
        // closing does not wait for it.
        tcflush(m_fd, TCOFLUSH);
        m_buffer.clear();
    }
    ::close(m_fd);
    m_fd = -1;
    return status;
}

void ZKReceiptPrinter::resetModel()
{
    m_features.clear();
    m_commands.clear();
    m_printModeMask = 0;
    m_attributes &= ~PrintModeUsable;
}

unsigned ZKReceiptPrinter::loadModel(const ZKString &path)
{
    resetModel();
    if (path.isEmpty())
        return ZK_STATUS_SUCCESS;

    zeviq::ZKIniFile ini(path, true, false);
    if (!ini.isLoaded())
        return ZK_STATUS_NOT_OPEN;
    unsigned status = ZK_STATUS_SUCCESS;
    // Values outside the three sections, or a section missing, mean this is no model file.
    for (const ZKString &section : ini.sections())
        if (section.isEmpty())
            status = ZK_STATUS_MALFORMED;
    for (const char *required : {"info", "features", "commands"})
        if (!ini.hasSection(required))
            status = ZK_STATUS_MALFORMED;
    for (const char *section : {"info", "features", "commands"})
        for (const ZKString &name : ini.keys(section))
            if (!isValueName(name))
                status = ZK_STATUS_MALFORMED;
    if (status == ZK_STATUS_SUCCESS) {
        for (const ZKString &name : ini.keys("features"))
            m_features[name] = ini.getString("features", name);
        for (const ZKString &name : ini.keys("commands")) {
            const ZKString value = ini.getString("commands", name);
            if (!ZKReceiptPrinterCmd::isValidText(value)) {
                status = ZK_STATUS_MALFORMED;
                break;
            }
            m_commands[name] = ZKReceiptPrinterCmd(value);
        }
    }
    if (status == ZK_STATUS_SUCCESS) {
        for (const char *name : {"standard_width", "condensed_width"}) {
            auto it = m_features.find(name);
            bool ok = true;
            if (it != m_features.end())
                it->second.toInt32(0, &ok); // "0x38" is as good as "56"
            if (!ok)
                status = ZK_STATUS_MALFORMED;
        }
    }
    if (status == ZK_STATUS_SUCCESS && m_commands.count("printmode")) {
        unsigned value = 0;
        for (const AttributeInfo &a : attributeTable) {
            if (!m_features.count(a.printModeFeature))
                continue;
            if (!featureHex(a.printModeFeature, value)) {
                status = ZK_STATUS_MALFORMED;
                break;
            }
            if (value != 0)
                m_printModeMask |= a.bit;
        }
        if (status == ZK_STATUS_SUCCESS && !featureHex("pmode_standard", value) &&
            m_features.count("pmode_standard"))
            status = ZK_STATUS_MALFORMED;
    }
    if (status != ZK_STATUS_SUCCESS) {
        resetModel();
        return status;
    }
    if (m_printModeMask != 0)
        m_attributes |= PrintModeUsable;
    return ZK_STATUS_SUCCESS;
}

bool ZKReceiptPrinter::featureHex(const ZKString &name, unsigned &value) const
{
    auto it = m_features.find(name);
    if (it == m_features.end())
        return false;
    bool ok = false;
    value = it->second.toUInt32(16, &ok);
    return ok && value <= 0xFF;
}

bool ZKReceiptPrinter::write(const ZKString &text)
{
    m_buffer += text.toLatin1('?');
    return true;
}

unsigned ZKReceiptPrinter::flush()
{
    if (m_buffer.empty())
        return ZK_STATUS_SUCCESS;
    if (!isOpen()) {
        // Nothing can ever take these bytes; they must not come out on the next port.
        m_buffer.clear();
        return ZK_STATUS_NOT_OPEN;
    }
    using Clock = std::chrono::steady_clock;
    const auto timeout = std::chrono::milliseconds(m_writeTimeoutMs > 0 ? m_writeTimeoutMs : 0);
    auto deadline = Clock::now() + timeout;
    size_t done = 0;
    unsigned status = ZK_STATUS_SUCCESS;
    while (done < m_buffer.size()) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            // The time-out is for a device that takes nothing; a slow one keeps going.
            deadline = Clock::now() + timeout;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            status = systemError(errno);
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            status = ZK_STATUS_TIMEOUT;
            break;
        }
        pollfd p{m_fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            status = systemError(errno);
            break;
        }
    }
    m_buffer.erase(0, done);
    return status;
}

bool ZKReceiptPrinter::putCommand(const ZKString &name)
{
    auto it = m_commands.find(name);
    if (it == m_commands.end())
        return false;
    m_buffer.append(it->second.data(), static_cast<size_t>(it->second.length()));
    return true;
}

bool ZKReceiptPrinter::clear()
{
    const bool sent = putCommand("clear");
    m_attributes &= ~static_cast<unsigned>(AttributeBits);
    return sent;
}

bool ZKReceiptPrinter::openCashDrawer() { return putCommand("opencashdrawer"); }

bool ZKReceiptPrinter::cutPaper(bool partial)
{
    const char *wanted = partial ? "partialcut" : "fullcut";
    const char *other = partial ? "fullcut" : "partialcut";
    return putCommand(wanted) || putCommand(other);
}

bool ZKReceiptPrinter::setAttribute(const ZKString &name, int bit, bool on)
{
    const unsigned b = static_cast<unsigned>(bit);
    if (((m_attributes & b) != 0) == on)
        return true;
    const bool sent = putCommand(name + (on ? "on" : "off"));
    if (on)
        m_attributes |= b;
    else
        m_attributes &= ~b;
    return sent;
}

bool ZKReceiptPrinter::bold(bool on) { return setAttribute("bold", Bold, on); }
bool ZKReceiptPrinter::italic(bool on) { return setAttribute("italic", Italic, on); }
bool ZKReceiptPrinter::underline(bool on) { return setAttribute("underline", Underline, on); }
bool ZKReceiptPrinter::reverse(bool on) { return setAttribute("reverse", Reverse, on); }
bool ZKReceiptPrinter::high(bool on) { return setAttribute("high", High, on); }
bool ZKReceiptPrinter::wide(bool on) { return setAttribute("wide", Wide, on); }
bool ZKReceiptPrinter::condensed(bool on) { return setAttribute("condensed", Condensed, on); }

bool ZKReceiptPrinter::setFont(const ZKString &font)
{
    auto printMode = m_commands.find("printmode");
    const bool p = printMode != m_commands.end();
    unsigned wanted = 0;
    unsigned printModeAttributes = 0;
    unsigned modeByte = 0;

    for (const ZKString &piece : font.split(u',', false)) {
        const ZKString word = piece.stripped();
        unsigned value = 0;
        if (word.equalsIgnoreCase("standard") || word.equalsIgnoreCase("default")) {
            wanted &= ~static_cast<unsigned>(Condensed);
            if (p && featureHex("pmode_standard", value)) {
                modeByte |= value;
                printModeAttributes &= ~static_cast<unsigned>(Condensed);
            }
        } else if (const AttributeInfo *a = findAttribute(word)) {
            wanted |= a->bit;
            if (p && featureHex(a->printModeFeature, value)) {
                modeByte |= value;
                printModeAttributes |= a->bit;
            }
        }
    }

    if (p && printModeAttributes != (m_attributes & m_printModeMask)) {
        putCommand("printmode");
        m_buffer.push_back(static_cast<char>(modeByte & 0xFF));
        m_attributes = (m_attributes & ~m_printModeMask) | (printModeAttributes & m_printModeMask);
    }

    bool all = true;
    all &= high((wanted & High) != 0);
    all &= wide((wanted & Wide) != 0);
    all &= condensed((wanted & Condensed) != 0);
    all &= bold((wanted & Bold) != 0);
    all &= italic((wanted & Italic) != 0);
    all &= underline((wanted & Underline) != 0);
    all &= reverse((wanted & Reverse) != 0);
    return all;
}

int ZKReceiptPrinter::width(bool condensed) const
{
    auto it = m_features.find(condensed ? "condensed_width" : "standard_width");
    return it == m_features.end() ? 0 : it->second.toInt32(0);
}

int ZKReceiptPrinter::width() const { return width((m_attributes & Condensed) != 0); }

} // namespace util
