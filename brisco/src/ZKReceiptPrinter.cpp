// The receipt printer driver: model files, the serial line set up through termios, and the
// buffer of text and commands.
#include "brisco/ZKReceiptPrinter.h"

#include "brisco/ZKSerialLine.h"

#include "trevik/zk_status.h"
#include "zeviq/ZKIniFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

using zeviq::ZKString;

namespace util {

namespace {

// One row ties together the word that setFont accepts, the bit kept in m_attributes, and the model
// feature that holds this attribute's part of the print mode byte.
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

} // namespace

// If several parity flags are set, the first in the order odd, even, mark, space counts; with none
// the default parity stays. Stop bits are codes, not counts: 0 is one bit, 1 is one and a half, 2
// is two.
ZKSerialSettings ZKReceiptPrinter::serialSettings(int flags, int baud)
{
    ZKSerialSettings s;
    s.baud = baud;
    if (flags & ParityOdd)
        s.parity = 1;
    else if (flags & ParityEven)
        s.parity = 2;
    else if (flags & ParityMark)
        s.parity = 3;
    else if (flags & ParitySpace)
        s.parity = 4;
    s.dataBits = (flags & DataBits7) ? 7 : 8;
    s.stopBits = (flags & StopBits2) ? 2 : (flags & StopBits15) ? 1 : 0;
    s.parityCheck = (flags & ParityCheck) != 0;
    s.dsrFlowControl = (flags & DsrFlowControl) != 0;
    s.ctsFlowControl = (flags & CtsFlowControl) != 0;
    s.dtr = (flags & DtrOn) ? 1 : 0;
    s.xonXoffInput = (flags & XonXoffInput) != 0;
    s.xonXoffOutput = (flags & XonXoffOutput) != 0;
    return s;
}

ZKReceiptPrinter::ZKReceiptPrinter() = default;

ZKReceiptPrinter::~ZKReceiptPrinter() { close(); }

// The device is opened before the model is read, and a failure of either leaves the printer
// closed. An empty modelFile is accepted: text can still be written, but no command is known.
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
    // The descriptor is closed directly, because close() would first flush m_buffer to a printer
    // whose model failed to load.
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
    // The old file is unlinked rather than truncated, and a file that did not exist is no error.
    // O_EXCL then makes the open fail if the name has been taken again in between.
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
        // A device that has no line settings is written to as it is.
        const unsigned status = ZKSerialLine::setUp(fd, serialSettings(flags, baud));
        // setUp reports ZK_STATUS_NOT_COMPATIBLE when the descriptor has no terminal attributes,
        // as with a plain file. Any other failure must close fd here, since m_fd is not set yet
        // and close() would not see it.
        if (status != ZK_STATUS_SUCCESS && status != ZK_STATUS_NOT_COMPATIBLE) {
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

// The attribute bits in m_attributes stay as they are; just the flag that the old model's print
// mode could be used is taken out.
void ZKReceiptPrinter::resetModel()
{
    m_features.clear();
    m_commands.clear();
    m_printModeMask = 0;
    m_attributes &= ~PrintModeUsable;
}

// The model is taken whole or not at all: the checks collect in status, each later stage runs only
// if the earlier ones passed, and a malformed file ends in resetModel. The old model is dropped
// even when the new file cannot be read.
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
            // Checked before the command is built, because parse cuts each value to its low byte:
            // "100" would become 00.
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
    // m_printModeMask collects the attributes that the print mode byte can switch. A feature with
    // the value 00 adds no bit to that byte, so its attribute stays out of the mask and is left to
    // the on and off commands.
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

// Reads one byte: "28" gives 0x28, while a missing name, text that is not hexadecimal, or "100"
// gives false. value may have been changed even then, so it counts just after a true result.
bool ZKReceiptPrinter::featureHex(const ZKString &name, unsigned &value) const
{
    auto it = m_features.find(name);
    if (it == m_features.end())
        return false;
    bool ok = false;
    value = it->second.toUInt32(16, &ok);
    return ok && value <= 0xFF;
}

// Text joins the same buffer as the commands, so their order is kept; nothing reaches the device
// before flush.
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
        // left is cut to whole milliseconds, so 0.4 ms counts as none. This test must come before
        // poll, for which a negative time means no limit.
        if (left.count() <= 0) {
            status = ZK_STATUS_TIMEOUT;
            break;
        }
        pollfd p{m_fd, POLLOUT, 0};
        // A poll that times out or is interrupted goes round again: one more write is tried before
        // the deadline test decides.
        if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            status = systemError(errno);
            break;
        }
    }
    // What was not sent stays at the front of the buffer for the next flush, unless close() clears
    // it.
    m_buffer.erase(0, done);
    return status;
}

// Commands are appended by length, as they may contain zero bytes. If the model lacks the name,
// nothing is added.
bool ZKReceiptPrinter::putCommand(const ZKString &name)
{
    auto it = m_commands.find(name);
    if (it == m_commands.end())
        return false;
    m_buffer.append(it->second.data(), static_cast<size_t>(it->second.length()));
    return true;
}

// Queues the model's clear command; text already in m_buffer stays there. The attributes are
// recorded as off even if the model has no such command.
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

// A command is queued just when the state changes, and its name is put together here: "bold" and
// true give "boldon". The new state is recorded even when the model lacks the command, so the same
// call repeated returns true.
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

// Makes the listed attributes the whole set: those not named are turned off, and unknown words are
// ignored. With pmode_bold 08 and pmode_wide 20, "bold,wide" from a plain state builds the mode
// byte 0x28, queues it after the printmode command and records both bits; the setters at the end
// then find nothing to do for them.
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
        // Bits outside the mask keep their old value, so that the setters below see the difference
        // and queue their own commands.
        m_attributes = (m_attributes & ~m_printModeMask) | (printModeAttributes & m_printModeMask);
    }

    // The results are joined with &= because && would skip the remaining setters after the first
    // one that fails.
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

// Follows the recorded state, so the result changes as soon as condensed() is called, before flush
// sends the command.
int ZKReceiptPrinter::width() const { return width((m_attributes & Condensed) != 0); }

} // namespace util
