// The print-information record and the framework's printers: a named printer of the system or
// a PDF file.
#include "mfc/CPrintInfo.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "zeviq/ZKQt.h"

namespace {

// Kept for the whole process, as the application's printer choice is.
CString &chosenPrinter()
{
    static CString name;
    return name;
}

} // namespace

BOOL mfc::setUpPrinter(QPrinter &printer, const CString &name)
{
    QString qname = zeviq::toQString(name);
    if (qname.endsWith(".pdf", Qt::CaseInsensitive)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qname);
        printer.setResolution(600);
        printer.setFullPage(false);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        return TRUE;
    }
    QPrinterInfo info = QPrinterInfo::printerInfo(qname);
    // A stopped queue would take the job and hold it, so that nothing comes out while the
    // caller takes the cards as printed: it counts as no printer.
    if (qname.isEmpty() || info.isNull() || info.state() == QPrinter::Error) {
        return FALSE;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(info.printerName());
    return TRUE;
}

CString mfc::defaultPrinterName()
{
    if (!chosenPrinter().isEmpty()) {
        return chosenPrinter();
    }
    return zeviq::fromQString(QPrinterInfo::defaultPrinterName());
}

void mfc::setDefaultPrinterName(const CString &name) { chosenPrinter() = name; }

CPrintInfo::CPrintInfo() = default;
CPrintInfo::~CPrintInfo() = default;

void CPrintInfo::SetPageRange(UINT from, UINT to)
{
    m_nFromPage = from;
    m_nToPage = to;
}

void CPrintInfo::SetPrinter(std::unique_ptr<QPrinter> printer) { m_printer = std::move(printer); }
