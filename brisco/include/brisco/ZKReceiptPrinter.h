// util::ZKReceiptPrinter: the driver of a character receipt printer and its model file.
#ifndef BRISCO_ZKRECEIPTPRINTER_H
#define BRISCO_ZKRECEIPTPRINTER_H

#include "brisco/ZKReceiptPrinterCmd.h"
#include "brisco/ZKSerialLine.h"
#include "zeviq/ZKString.h"

#include <string>
#include <unordered_map>

namespace util {

// A character receipt printer on a serial port, another device or a file. What the
// printer understands comes from its model file (an ini file with the sections
// "info", "features" and "commands"); text and commands collect in a buffer that
// flush and close write out.
class ZKReceiptPrinter {
public:
    // Open flags: the low four bits choose the mode, the others set up a serial port.
    enum OpenFlags : int {
        ModeMask = 0xF,
        ModeSerial = 2,  // a serial port, set up from the flags below
        ModeNewFile = 3, // an output file created anew; other modes open as it exists
        ParityOdd = 0x10,
        ParityEven = 0x20,
        ParityMark = 0x40,
        ParitySpace = 0x80,
        DataBits7 = 0x100,
        StopBits15 = 0x800,
        StopBits2 = 0x1000,
        ParityCheck = 0x10000,
        DsrFlowControl = 0x20000,
        CtsFlowControl = 0x40000,
        DtrOn = 0x80000,
        XonXoffOutput = 0x100000,
        XonXoffInput = 0x200000,
    };

    // Bits of the attribute word and of the print-mode mask.
    enum Attributes : unsigned {
        Condensed = 0x01,
        Bold = 0x02,
        Italic = 0x04,
        Wide = 0x08,
        High = 0x10,
        Reverse = 0x20,
        Underline = 0x40,
        AttributeBits = 0x7F,
        PrintModeUsable = 0x40000000,
        BufferedOutput = 0x80000000,
    };

    // How long flush waits for a device that takes no bytes before it gives up.
    static constexpr int defaultWriteTimeoutMs = 10000;

    ZKReceiptPrinter();
    virtual ~ZKReceiptPrinter();
    ZKReceiptPrinter(const ZKReceiptPrinter &) = delete;
    ZKReceiptPrinter &operator=(const ZKReceiptPrinter &) = delete;

    // ZK_STATUS_ALREADY_OPEN when open; ZK_STATUS_NOT_OPEN when the port or file cannot
    // be opened (the system's error when it cannot be set up); the model's status
    // otherwise. The printer is open only when the result is 0.
    unsigned open(const zeviq::ZKString &port, const zeviq::ZKString &modelFile, int flags,
                  int baud);
    // Flushes and releases the port; the result is that of the flush.
    unsigned close();
    bool isOpen() const { return m_fd >= 0; }

    bool isBuffered() const { return (m_attributes & BufferedOutput) != 0; }
    bool hasPrintMode() const { return (m_attributes & PrintModeUsable) != 0; }

    // Characters beyond Latin-1 go out as '?': their low bytes would be printer commands.
    bool write(const zeviq::ZKString &text);
    // Writes the buffer. 0 when every byte went out; ZK_STATUS_TIMEOUT when the device
    // took nothing for the write timeout; the system's error otherwise. Bytes not
    // written stay in the buffer.
    unsigned flush();

    bool clear();
    bool openCashDrawer();
    bool cutPaper(bool partial);

    bool bold(bool on);
    bool italic(bool on);
    bool underline(bool on);
    bool reverse(bool on);
    bool high(bool on);
    bool wide(bool on);
    bool condensed(bool on);

    // A list of words separated by ","; true when every command it needed exists.
    bool setFont(const zeviq::ZKString &font);

    int width(bool condensed) const;
    int width() const;

    void setWriteTimeout(int ms) { m_writeTimeoutMs = ms; }
    int writeTimeout() const { return m_writeTimeoutMs; }

    // The line settings of the open flags' serial bits.
    static ZKSerialSettings serialSettings(int flags, int baud);

protected:
    // Replaces the model: 0 when loaded (or when the path is empty: no model);
    // ZK_STATUS_NOT_OPEN when the file cannot be read; ZK_STATUS_MALFORMED when a
    // section is missing or a command or number in it is not readable.
    unsigned loadModel(const zeviq::ZKString &path);
    bool putCommand(const zeviq::ZKString &name);
    bool setAttribute(const zeviq::ZKString &name, int bit, bool on);

private:
    unsigned openDevice(int flags, int baud);
    void resetModel();
    bool featureHex(const zeviq::ZKString &name, unsigned &value) const;

    int m_fd = -1;
    int m_mode = 0;
    zeviq::ZKString m_path;
    std::string m_buffer;
    std::unordered_map<zeviq::ZKString, zeviq::ZKString> m_features;
    std::unordered_map<zeviq::ZKString, ZKReceiptPrinterCmd> m_commands;
    unsigned m_attributes = BufferedOutput;
    unsigned m_printModeMask = 0;
    int m_writeTimeoutMs = defaultWriteTimeoutMs;
};

} // namespace util

#endif
