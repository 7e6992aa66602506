// ReceiptPrinter: receipts and slips printed line by line on a page printer, whose opening is
// tried again after pauses and, when asked, after the operator has freed the printer.
#ifndef FENNICK_RECEIPTPRINTER_H
#define FENNICK_RECEIPTPRINTER_H

#include <memory>

#include "lintrel/GFont.h"
#include "lintrel/XPrinter.h"
#include "zeviq/ZKString.h"

class ReceiptPrinter {
public:
    ReceiptPrinter();
    virtual ~ReceiptPrinter();
    // A printer has one owner: a copy would print on the same device, so it can only be handed
    // on; the object moved from is closed.
    ReceiptPrinter(const ReceiptPrinter &) = delete;
    ReceiptPrinter &operator=(const ReceiptPrinter &) = delete;
    ReceiptPrinter(ReceiptPrinter &&other) noexcept;
    ReceiptPrinter &operator=(ReceiptPrinter &&other) noexcept;

    // Tries retries + 1 times with pauseMs between the tries; then, when ask is true, the
    // operator chooses Retry (another round) or Cancel. 0, ZK_STATUS_ALREADY_OPEN, or the last
    // status of XPrinter::open.
    unsigned open(const zeviq::ZKString &printerName, bool ask, int retries, int pauseMs);
    unsigned close();
    bool isOpen() const;

    // Each does nothing while closed.
    void beginDoc(const zeviq::ZKString &title);
    void endDoc();
    void beginPage();
    void endPage();
    void putNewLine();
    void putString(const zeviq::ZKString &text, GFont &font);
    // Every piece between line breaks is a line of its own.
    void putLine(const zeviq::ZKString &text, GFont &font);

    // The box the operator sees when the printer stays closed.
    static const char *busyMessage();

private:
    void useFont(const GFont &font);

    std::unique_ptr<XPrinter> m_printer;
};

#endif
