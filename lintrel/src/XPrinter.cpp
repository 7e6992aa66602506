// Direct printing on a QPrinter: the painter's begin, newPage and end stand for the document
// and page calls (the first page comes with begin), and text goes out at a running position.
#include "lintrel/XPrinter.h"

#include <algorithm>
#include <cerrno>

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "mfc/CPrintInfo.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKQt.h"

namespace {

// The text-drawing flags that the printer's text output knows.
constexpr unsigned kCentre = 0x01;
constexpr unsigned kRight = 0x02;
constexpr unsigned kWordBreak = 0x10;

int alignment(unsigned flags)
{
    int qt = Qt::AlignTop;
    qt |= (flags & kCentre) ? Qt::AlignHCenter : (flags & kRight) ? Qt::AlignRight : Qt::AlignLeft;
    if (flags & kWordBreak) {
        qt |= Qt::TextWordWrap;
    }
    return qt;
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
    m_font = Font{face, points, style, colour};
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

void XPrinter::selectFont()
{
    // An empty face or size keeps the painter's default font's.
    QFont font = m_dc->painter().font();
    if (!m_font.face.isEmpty()) {
        font.setFamily(zeviq::toQString(m_font.face));
    }
    if (m_font.points > 0) {
        font.setPointSizeF(m_font.points);
    }
    font.setBold(m_font.style & 1);
    font.setItalic(m_font.style & 2);
    font.setUnderline(m_font.style & 4);
    font.setStrikeOut(m_font.style & 8);
    m_dc->painter().setFont(font);
    m_dc->painter().setPen(
        QColor(GetRValue(m_font.colour), GetGValue(m_font.colour), GetBValue(m_font.colour)));
}

CSize XPrinter::measure(const zeviq::ZKString &text, int width, unsigned flags)
{
    QFontMetrics metrics = m_dc->painter().fontMetrics();
    QString qtext = zeviq::toQString(text);
    if (flags & kWordBreak) {
        QRect r = metrics.boundingRect(QRect(0, 0, width, 1 << 24), alignment(flags), qtext);
        return CSize(r.width(), std::max(r.height(), metrics.height()));
    }
    return CSize(metrics.horizontalAdvance(qtext), metrics.height());
}

void XPrinter::draw(const zeviq::ZKString &text, const CRect &r, unsigned flags)
{
    m_dc->painter().drawText(QRect(r.left, r.top, r.Width(), r.Height()), alignment(flags),
                             zeviq::toQString(text));
}

void XPrinter::putstring(const zeviq::ZKString &text)
{
    if (!canDraw()) {
        return;
    }
    selectFont();
    zeviq::ZKString plain = text;
    plain.replaceAll(u"\r", u"");
    const CRect &area = m_printRect;
    int width = area.Width();
    int from = 0;
    for (bool firstPiece = true;; firstPiece = false) {
        int end = plain.find(u'\n', from);
        zeviq::ZKString piece = plain.mid(from, end < 0 ? -1 : end - from);
        if (!firstPiece) {
            putnl();
        }
        if (measure(piece, width, 0).cx > width - m_x) {
            putnl();
        }
        CSize size = measure(piece, width - m_x, 0);
        draw(piece, CRect(area.left + m_x, area.top + m_y, area.right, area.top + m_y + size.cy),
             0);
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
        selectFont();
        m_lineHeight = measure(u" ", m_printRect.Width(), 0).cy;
    }
    m_y += m_lineHeight;
    m_x = m_lineHeight = 0;
}

void XPrinter::putline(const zeviq::ZKString &text, unsigned flags)
{
    if (!canDraw()) {
        return;
    }
    selectFont();
    zeviq::ZKString line = text;
    int feeds = 0;
    while (!line.isEmpty() && line[line.length() - 1] == u'\n') {
        line.truncate(line.length() - 1);
        ++feeds;
    }
    const CRect &area = m_printRect;
    int height;
    if (!line.isEmpty()) {
        height = measure(line, area.Width(), flags).cy;
        draw(line, CRect(area.left, area.top + m_y, area.right, area.top + m_y + height), flags);
    } else {
        height = measure(u" ", area.Width(), flags).cy;
    }
    m_y += std::max(feeds, 1) * height;
}
