// The print-information record that a view's print sequence hands to each of its steps, and
// the printers the framework prints on: a printer of the system or a PDF file.
#ifndef MFC_CPRINTINFO_H
#define MFC_CPRINTINFO_H

#include <memory>

#include "mfc/afxtypes.h"

class QPrinter;

namespace mfc {

// Sets printer up as the printer of that name: a name ending in ".pdf" (in any case) is a PDF
// file at that path, A4 portrait at 600 dpi without unprintable border; any other name must be
// one of the system's printers. FALSE when there is no such printer (an empty name included).
BOOL setUpPrinter(QPrinter &printer, const CString &name);

// The printer the framework prints on without asking: the one set here, else the system's
// default printer; empty when there is neither.
CString defaultPrinterName();
void setDefaultPrinterName(const CString &name);

} // namespace mfc

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo &) = delete;
    CPrintInfo &operator=(const CPrintInfo &) = delete;

    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The range chosen in the print dialog, else all pages from the first to the last.
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
    void SetPageRange(UINT from, UINT to);

    // The printer chosen by DoPreparePrinting; null before.
    QPrinter *GetPrinter() const { return m_printer.get(); }
    void SetPrinter(std::unique_ptr<QPrinter> printer);

    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // The printable area of the page being printed, in device units.
    CRect m_rectDraw;
    void *m_lpUserData = nullptr;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF; // not known until the view says
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
    std::unique_ptr<QPrinter> m_printer;
};

#endif
