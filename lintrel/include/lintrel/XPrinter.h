// XPrinter: printing straight to a named printer without a dialog, text line by line at a
// running position inside the printable rectangle.
#ifndef LINTREL_XPRINTER_H
#define LINTREL_XPRINTER_H

#include <memory>

#include "lintrel/GFont.h"
#include "lintrel/GMargin.h"
#include "mfc/CDC.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKThreadMutex.h"

class QPrinter;

class XPrinter {
public:
    XPrinter();
    virtual ~XPrinter();
    XPrinter(const XPrinter &) = delete;
    XPrinter &operator=(const XPrinter &) = delete;

    // name is a printer of the system or a PDF file (see mfc::setUpPrinter); orientation 1
    // portrait, 2 landscape, anything else the printer's own. 0, ZK_STATUS_ALREADY_OPEN, or
    // ENODEV for a printer that does not exist, ENOENT for a PDF file whose folder does not
    // exist or cannot be written.
    virtual unsigned open(const zeviq::ZKString &name, int orientation);
    // A running document is abandoned, not printed.
    virtual unsigned close();
    virtual bool isOpen() const;
    virtual bool startDoc(const zeviq::ZKString &documentName);
    // Ends an open page first.
    virtual bool endDoc();
    virtual bool startPage();
    virtual bool endPage();
    // style: 1 bold, 2 italic, 4 underline, 8 strike-out.
    virtual void setFont(const zeviq::ZKString &face, double points, int style, COLORREF colour);
    virtual void getPrintRect(CRect &rect);
    // Text output; each does nothing unless a page is open. putline draws text (DT_CENTER,
    // DT_RIGHT and DT_WORDBREAK in flags) across the printable width and moves down by one
    // line per line feed at its end; putstring goes on along the line, starting a new one at
    // each line feed and before a piece that does not fit, and wraps a piece wider than the
    // printable width; putnl starts a new line.
    virtual void putline(const zeviq::ZKString &text, unsigned flags);
    virtual void putstring(const zeviq::ZKString &text);
    virtual void putnl();
    // Raw device commands have no way through a page printer here: always -1. Receipt
    // printers take raw bytes through the utility library's receipt printer.
    virtual int escape(int escape, int inputSize, const char *input, int outputSize, char *output);

    void setPageMargin(const GMargin &margin) { m_margin = margin; }
    void getPageMargin(GMargin &margin) const { margin = m_margin; }
    CDC &getCDC();

private:
    class PrinterDC;

    void endOpenPage();
    bool canDraw() const;

    zeviq::ZKThreadMutex m_lock;
    zeviq::ZKString m_name;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterDC> m_dc;
    zeviq::ZKString m_docName;
    bool m_docRunning = false;
    bool m_pageOpen = false;
    int m_pagesStarted = 0; // in the running document
    GMargin m_margin;
    GFont m_font;
    int m_x = 0;
    int m_y = 0;
    int m_lineHeight = 0;
    CRect m_printRect;
};

#endif
