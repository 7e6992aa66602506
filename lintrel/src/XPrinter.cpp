// Direct printing on a QPrinter: the painter's begin, newPage and end stand for the document
// and page calls (the first page comes with begin), and text goes out at a running position.
#include "lintrel/XPrinter.h"

#include <algorithm>
#include <cerrno>

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "lintrel/XDC.h"
#include "mfc/CPrintInfo.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKQt.h"

namespace {

// The text-drawing flags that the printer's text output knows, as the drawing context's.
constexpr unsigned kCentre = 0x01;
constexpr unsigned kRight = 0x02;
constexpr unsigned kWordBreak = 0x10;

unsigned textFlags(unsigned flags)
{
    unsigned out = (flags & kWordBreak) ? 0 : XDC::SingleLine;
    if (flags & kCentre) {
        out |= XDC::CenterH;
    } else if (flags & kRight) {
        out |= XDC::Right;
    }
    return out;
}

} // namespace

// The printer's device context: it answers for the printer even before a document has started
// the painter.
class XPrinter::PrinterDC : public CDC {
public:
    explicit PrinterDC(QPrinter *printer) : CDC(&m_own), m_printer(printer) { m_bPrinting = TRUE; }
    int GetDeviceCaps(int index) const override { return mfc::deviceCaps(m_printer, index); }
    QPainter &painter() { return m_own; }

private:
    QPainter m_own;
    QPrinter *m_printer;
};

XPrinter::XPrinter() = default;

XPrinter::~XPrinter() { close(); }

unsigned XPrinter::open(const zeviq::ZKString &name, int orientation)
{
    zeviq::ZKThreadMutexLocker locker(m_lock);
    if (isOpen()) {
        return ZK_STATUS_ALREADY_OPEN;
    }
    // A PDF file stands for a printer here; one that cannot be written yet is a printer that
    // cannot be opened yet, as a stopped queue is.
    const QString target = zeviq::toQString(name);
    if (target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        const QFileInfo folder(QFileInfo(target).absolutePath());
        if (!folder.isDir() || !folder.isWritable()) {
            return ENOENT;
        }
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!mfc::setUpPrinter(*printer, name)) {
        return ENODEV; // nothing is left open
    }
    if (orientation == 1 || orientation == 2) {
        printer->setPageOrientation(orientation == 1 ? QPageLayout::Portrait
                                                     : QPageLayout::Landscape);
    }
    m_name = name;
    m_printer = std::move(printer);
    m_dc = std::make_unique<PrinterDC>(m_printer.get());
    m_printRect = GetPrintableRect(*m_dc, m_margin);
    return 0;
}

unsigned XPrinter::close()
{
    zeviq::ZKThreadMutexLocker locker(m_lock);
    if (m_dc && m_dc->painter().isActive()) {
        m_printer->abort();
        m_dc->painter().end();
    }
    m_dc.reset();
    m_printer.reset();
    m_name.clear();
    m_docName.clear();
    m_docRunning = false;
    m_pageOpen = false;
    m_pagesStarted = 0;
    return 0;
}

bool XPrinter::isOpen() const { return m_printer != nullptr; }

bool XPrinter::startDoc(const zeviq::ZKString &documentName)
{
    zeviq::ZKThreadMutexLocker locker(m_lock);
    if (!isOpen() || m_docRunning) {
        return false;
    }
    m_printer->setDocName(zeviq::toQString(documentName));
    // A printer that cannot start (a file that cannot be written) runs no document.
    if (!m_dc->painter().begin(m_printer.get())) {
        return false;
    }
    m_docName = documentName;
    m_docRunning = true;
    m_pagesStarted = 0;
    return true;
}

bool XPrinter::endDoc()
{
    zeviq::ZKThreadMutexLocker locker(m_lock);
    if (!isOpen() || !m_docRunning) {
        return false;
    }
    endOpenPage();
    m_dc->painter().end();
    m_docName.clear();
    m_docRunning = false;
    m_pagesStarted = 0;
    return true;
}

bool XPrinter::startPage()
{
    zeviq::ZKThreadMutexLocker locker(m_lock);
    if (!isOpen() || m_pageOpen) {
        return false;
    }
    if (m_pagesStarted > 0 && m_dc->painter().isActive()) {
        m_printer->newPage();
    }
    ++m_pagesStarted;
    m_pageOpen = true;
    m_printRect = GetPrintableRect(*m_dc, m_margin);
    m_x = m_y = m_lineHeight = 0;
    return true;
}

bool XPrinter::endPage()
{
    zeviq::ZKThreadMutexLocker locker(m_lock);
    if (!isOpen() || !m_pageOpen) {
        return false;
    }
    endOpenPage();
    return true;
}

void XPrinter::endOpenPage() { m_pageOpen = false; }

void XPrinter::setFont(const zeviq::ZKString &face, double points, int style, COLORREF colour)
{
    m_font = GFont(face, points, style, colour);
}

void XPrinter::getPrintRect(CRect &rect)
{
    rect = m_dc ? GetPrintableRect(*m_dc, m_margin) : CRect();
}

CDC &XPrinter::getCDC()
{
    static CDC closed;
    return m_dc ? static_cast<CDC &>(*m_dc) : closed;
}

int XPrinter::escape(int, int, const char *, int, char *) { return -1; }

bool XPrinter::canDraw() const { return m_dc && m_pageOpen && m_dc->painter().isActive(); }

void XPrinter::putstring(const zeviq::ZKString &text)
{
    if (!canDraw()) {
        return;
    }
    XDC dc(m_dc.get());
    m_font.select(dc);
    zeviq::ZKString plain = text;
    plain.replaceAll(u"\r", u"");
    const CRect &area = m_printRect;
    const int width = area.Width();
    int from = 0;
    for (bool firstPiece = true;; firstPiece = false) {
        const int end = plain.find(u'\n', from);
        const zeviq::ZKString piece = plain.mid(from, end < 0 ? -1 : end - from);
        if (!firstPiece) {
            putnl();
        }
        if (dc.getTextExtent(piece, width, 0).cx > width - m_x) {
            putnl();
        }
        const CSize size = dc.getTextExtent(piece, width - m_x, 0);
        CRect r(area.left + m_x, area.top + m_y, area.right, area.top + m_y + size.cy);
        dc.draw(piece, r, 0);
        m_x += size.cx;
        m_lineHeight = std::max(m_lineHeight, size.cy);
        if (end < 0) {
            break;
        }
        from = end + 1;
    }
}

void XPrinter::putnl()
{
    if (!canDraw()) {
        return;
    }
    if (m_lineHeight == 0) {
        XDC dc(m_dc.get());
        m_font.select(dc);
        m_lineHeight = dc.getTextExtent(u" ", m_printRect.Width(), 0).cy;
    }
    m_y += m_lineHeight;
    m_x = m_lineHeight = 0;
}

void XPrinter::putline(const zeviq::ZKString &text, unsigned flags)
{
    if (!canDraw()) {
        return;
    }
    XDC dc(m_dc.get());
    m_font.select(dc);
    zeviq::ZKString line = text;
    int feeds = 0;
    while (!line.isEmpty() && line[line.length() - 1] == u'\n') {
        line.truncate(line.length() - 1);
        ++feeds;
    }
    const CRect &area = m_printRect;
    const unsigned f = textFlags(flags);
    int height;
    if (!line.isEmpty()) {
        height = dc.getTextExtent(line, area.Width(), f).cy;
        CRect r(area.left, area.top + m_y, area.right, area.top + m_y + height);
        dc.draw(line, r, f);
    } else {
        height = dc.getTextExtent(u" ", area.Width(), f).cy;
    }
    m_y += std::max(feeds, 1) * height;
}
