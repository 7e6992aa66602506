// The receipt printer on the direct line printer: the patient open and the output calls.
#include "fennick/ReceiptPrinter.h"

#include "fennick/Fennick.h"
#include "mfc/CDialog.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKThread.h"

// Wraps a line printer in one owned object: open keeps a printer only once its attempts have ended
// with status 0, and the document, page and text calls pass on to it. Without a printer those
// calls do nothing, so a caller that was refused one can still run its whole printing sequence.
// Text calls set their font before the text goes out, and close, move assignment and destruction
// all let the printer go.
ReceiptPrinter::ReceiptPrinter() = default;
ReceiptPrinter::~ReceiptPrinter() { close(); }

ReceiptPrinter::ReceiptPrinter(ReceiptPrinter &&other) noexcept
    : m_printer(std::move(other.m_printer))
{
}

ReceiptPrinter &ReceiptPrinter::operator=(ReceiptPrinter &&other) noexcept
{
    // Without this test, assigning an object to itself would close the printer and leave it with
    // none.
    if (this != &other) {
        close();
        m_printer = std::move(other.m_printer);
    }
    return *this;
}

const char *ReceiptPrinter::busyMessage()
{
    return "<b>Can't open the receipt printer device - it may be in use by another "
           "application.</b><p>Please close any application using the printer and press retry, "
           "or press cancel to ignore the problem and have no receipt printed.";
}

unsigned ReceiptPrinter::open(const zeviq::ZKString &printerName, bool ask, int retries,
                              int pauseMs)
{
    if (m_printer) {
        return ZK_STATUS_ALREADY_OPEN;
    }
    auto printer = std::make_unique<XPrinter>();
    unsigned status = 0;
    int pauses = 0;
    for (;;) {
        // 0 keeps the driver's paper orientation.
        status = printer->open(printerName, 0);
        if (printer->isOpen()) {
            break;
        }
        // With retries 2 the printer is tried three times, with a pause after the first and second
        // failure, before the user is asked. Retry sets the count back, so the next try comes at
        // once and two more pauses may follow. Without ask the loop ends here.
        if (pauses < retries) {
            zeviq::ZKThread::sleep(pauseMs);
            ++pauses;
        } else if (ask && Fennick::messageBox(zeviq::ZKString(busyMessage()),
                                              MB_RETRYCANCEL | MB_ICONSTOP) == IDRETRY) {
            pauses = 0;
        } else {
            break;
        }
    }
    // The local printer is destroyed on this return, so m_printer stays empty and open can be
    // called again.
    if (status != 0) {
        return status;
    }
    m_printer = std::move(printer);
    return 0;
}

unsigned ReceiptPrinter::close()
{
    if (m_printer) {
        m_printer->close();
        m_printer.reset();
    }
    return 0;
}

bool ReceiptPrinter::isOpen() const { return m_printer && m_printer->isOpen(); }

void ReceiptPrinter::beginDoc(const zeviq::ZKString &title)
{
    if (m_printer) {
        m_printer->startDoc(title);
    }
}

void ReceiptPrinter::endDoc()
{
    if (m_printer) {
        m_printer->endDoc();
    }
}

void ReceiptPrinter::beginPage()
{
    if (m_printer) {
        m_printer->startPage();
    }
}

void ReceiptPrinter::endPage()
{
    if (m_printer) {
        m_printer->endPage();
    }
}

void ReceiptPrinter::putNewLine()
{
    if (m_printer) {
        m_printer->putnl();
    }
}

void ReceiptPrinter::useFont(const GFont &font)
{
    // Uses m_printer unchecked: putString and putLine test it before they call.
    m_printer->setFont(font.name(), font.size(), font.style(), font.color());
}

void ReceiptPrinter::putString(const zeviq::ZKString &text, GFont &font)
{
    if (m_printer) {
        useFont(font);
        m_printer->putstring(text);
    }
}

void ReceiptPrinter::putLine(const zeviq::ZKString &text, GFont &font)
{
    if (!m_printer) {
        return;
    }
    useFont(font);
    zeviq::ZKString rest = text;
    // The pair is replaced before the single "\r", or each "\r\n" would become two line ends.
    // "a\r\nb" prints as two lines, "a\n" as "a" and an empty line, and an empty text as one empty
    // line.
    rest.replaceAll(u"\r\n", u"\n");
    rest.replaceAll(u"\r", u"\n");
    for (;;) {
        const int end = rest.find(u'\n');
        m_printer->putline(end < 0 ? rest : rest.left(end), 0);
        if (end < 0) {
            break;
        }
        rest = rest.mid(end + 1);
    }
}
