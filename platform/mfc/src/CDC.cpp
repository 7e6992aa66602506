// The device context on a QPainter: its state (objects, colours, origins, clip) kept here and
// handed to the painter call by call, text laid out by the device context's own rules, and the
// system's pixel rules for rectangles, lines and frames.
#include "mfc/CDC.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "mfc/CWnd.h"
#include "zeviq/ZKQt.h"

namespace {

QColor toColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The right and bottom edges are exclusive here, as in CRect, while QRect takes a width and a
// height: left 2 and right 5 give width 3, the columns 2, 3 and 4.
QRect toQRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// Removes the mnemonic marks: "&x" shows "x", "&&" shows "&".
QString withoutPrefixes(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            // A lone mark is dropped, also one at the very end, and the character after it is
            // copied by the next pass: "A&&B&" comes out as "A&B".
            continue;
        }
        out += s[i];
    }
    return out;
}

} // namespace

int mfc::deviceCaps(const QPaintDevice *device, int index)
{
    if (!device) {
        return 0;
    }
    const auto *printer =
        device->devType() == QInternal::Printer ? static_cast<const QPrinter *>(device) : nullptr;
    const auto *paged = dynamic_cast<const QPagedPaintDevice *>(device);
    // A printer's painter starts at the printable area, which lies inside the paper by the
    // unprintable border (a PDF file's by its margins); other devices are all printable.
    QRect paper = QRect(0, 0, device->width(), device->height());
    QRect printable = paper;
    // The printer is tested first because QPrinter is itself a QPagedPaintDevice, so the cast to
    // paged succeeds for it as well.
    if (printer) {
        paper = printer->paperRect(QPrinter::DevicePixel).toRect();
        printable = printer->pageRect(QPrinter::DevicePixel).toRect();
    } else if (paged) {
        const QPageLayout layout = paged->pageLayout();
        paper = layout.fullRectPixels(device->logicalDpiX());
        printable = layout.paintRectPixels(device->logicalDpiX());
    }
    switch (index) {
    case HORZRES: return device->width();
    case VERTRES: return device->height();
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    case PHYSICALWIDTH: return paper.width();
    case PHYSICALHEIGHT: return paper.height();
    // Both offsets are 0 for a device without pages, since printable then still equals paper.
    case PHYSICALOFFSETX: return printable.left() - paper.left();
    case PHYSICALOFFSETY: return printable.top() - paper.top();
    default: return 0;
    }
}

// Multiplies in 64 bits, so the product of two ints cannot overflow, and rounds halves away from
// zero by dividing magnitudes and putting the sign back. MulDiv(-7, 1, 2) has half 1, computes (7
// + 1) / 2 = 4 and returns -4. A zero denominator returns -1, which is also a possible quotient.
int MulDiv(int x, int numerator, int denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(x) * numerator;
    const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const long long q =
        (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
    return static_cast<int>(negative ? -q : q);
}

// The painter is only read once it paints: a derived context may hand over one that is not
// made or begun yet.
CDC::CDC(QPainter *painter) : m_painter(painter), m_pending(painter != nullptr) {}

// A borrowed painter still carries the save made in Borrow, which has to be undone. A painter
// given to Attach is left as it stands.
CDC::~CDC()
{
    if (m_borrowed) {
        Detach();
    }
}

// Accepts null or a painter that has not begun. The latter stays pending, and the next call that
// needs it tries attachNow again.
void CDC::Attach(QPainter *painter)
{
    m_painter = painter;
    m_pending = painter != nullptr;
    attachNow();
}

void CDC::attachNow()
{
    if (!m_pending || !m_painter || !m_painter->isActive()) {
        return;
    }
    // Must be cleared before applyTransform and applyClip run: both call attachNow first, which
    // would otherwise recurse without end, and both do nothing while the painter is pending.
    m_pending = false;
    takeDevice(m_painter->device());
    // The transform the painter came with is kept as the base, so the context's origins are added
    // on top of it instead of replacing it.
    m_base = m_painter->transform();
    applyTransform();
    applyClip();
}

// The painter if it can draw now, else null. The drawing code asks here, so the first use after
// the painter begins completes the attachment. The const_cast lets const queries such as
// GetDeviceCaps do that too.
QPainter *CDC::live() const
{
    if (m_pending) {
        const_cast<CDC *>(this)->attachNow();
    }
    return m_painter && !m_pending && m_painter->isActive() ? m_painter : nullptr;
}

QPainter *CDC::Detach()
{
    QPainter *p = m_painter;
    if (m_borrowed) {
        // Undoes the save made in Borrow, which gives the lender back its own transform, clip and
        // pen. An attached painter gets no such restore and keeps the transform and clip last set
        // on it.
        m_borrowed->restore();
        m_borrowed = nullptr;
    }
    m_painter = nullptr;
    m_pending = false;
    return p;
}

void CDC::takeDevice(QPaintDevice *device)
{
    if (!device) {
        return;
    }
    using mfc::deviceCaps;
    m_dpiX = deviceCaps(device, LOGPIXELSX);
    m_dpiY = deviceCaps(device, LOGPIXELSY);
    m_size = CSize(deviceCaps(device, HORZRES), deviceCaps(device, VERTRES));
    m_physicalSize = CSize(deviceCaps(device, PHYSICALWIDTH), deviceCaps(device, PHYSICALHEIGHT));
    m_physicalOffset =
        CPoint(deviceCaps(device, PHYSICALOFFSETX), deviceCaps(device, PHYSICALOFFSETY));
    // Printers and PDF files print (and whatever the print sequence says prints).
    if (dynamic_cast<QPagedPaintDevice *>(device)) {
        // The flag is set here but not cleared for other devices, so a context already marked as
        // printing stays so.
        m_bPrinting = TRUE;
    }
    // A font with height 0 is sized from the resolution, so a font and metrics cached before the
    // device was known no longer fit.
    fontChanged();
}

void CDC::setDevice(int dpiX, int dpiY, CSize size, bool printing, CPoint physicalOffset,
                    CSize physicalSize)
{
    // Describes a device without needing a painter, which is enough for measuring text and reading
    // capabilities. An empty physicalSize stands for a device that is printable to its edges, so
    // the plain size is used.
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_size = size;
    m_bPrinting = printing ? TRUE : FALSE;
    m_physicalOffset = physicalOffset;
    m_physicalSize = physicalSize == CSize() ? size : physicalSize;
    fontChanged();
}

BOOL CDC::CreateCompatibleDC(CDC *like)
{
    // Comes first because it ends the painter that may still be drawing into m_stockBitmap, which
    // is made anew below.
    DeleteDC();
    // Has to be set before the bitmap is selected, as SelectObject refuses bitmaps outside a
    // memory context.
    m_memory = true;
    m_dpiX = like ? like->m_dpiX : 96;
    m_dpiY = like ? like->m_dpiY : 96;
    m_bPrinting = FALSE;
    m_stockBitmap.CreateBitmap(1, 1);
    // The one-pixel bitmap gives the new context a painter and a size at once, and is what the
    // caller's first selected bitmap hands back.
    SelectObject(&m_stockBitmap);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    // Ends the context's own painter before m_bitmap is forgotten, so the bitmap's image is free
    // for another painter. The drawing state in m_state and the saved levels are kept.
    m_ownPainter.reset();
    if (m_borrowed) {
        Detach();
    }
    m_painter = nullptr;
    m_pending = false;
    m_bitmap = nullptr;
    m_memory = false;
    return TRUE;
}

// Draws through other's painter with a copy of its state. Later changes here do not reach other's
// m_state, and the save is undone by Detach. As a QPainter's saves nest, several borrowings of one
// painter have to end in the reverse order.
void CDC::Borrow(const CDC &other)
{
    DeleteDC();
    // Completes an attachment the lender may still be waiting for, so that its resolution, size
    // and base transform are filled in before they are copied below.
    other.live();
    m_painter = other.m_painter;
    m_pending = false;
    m_borrowed = m_painter;
    if (m_painter) {
        m_painter->save();
    }
    m_dpiX = other.m_dpiX;
    m_dpiY = other.m_dpiY;
    m_size = other.m_size;
    m_bPrinting = other.m_bPrinting;
    m_physicalOffset = other.m_physicalOffset;
    m_physicalSize = other.m_physicalSize;
    m_state = other.m_state;
    m_base = other.m_base;
    fontChanged();
    applyTransform();
    applyClip();
}

int CDC::GetDeviceCaps(int index) const
{
    // Called for its effect: a pending painter that has begun in the meantime fills in the fields
    // read below.
    live();
    switch (index) {
    case LOGPIXELSX: return m_dpiX;
    case LOGPIXELSY: return m_dpiY;
    case HORZRES: return m_size.cx;
    case VERTRES: return m_size.cy;
    // Millimetres are pixels * 25.4 / dpi, with both factors scaled by ten to stay in integers.
    // 960 pixels at 96 dpi give 960 * 254 / 960 = 254 mm.
    case HORZSIZE: return m_dpiX > 0 ? MulDiv(m_size.cx, 254, m_dpiX * 10) : 0;
    case VERTSIZE: return m_dpiY > 0 ? MulDiv(m_size.cy, 254, m_dpiY * 10) : 0;
    case PHYSICALWIDTH: return m_physicalSize.cx;
    case PHYSICALHEIGHT: return m_physicalSize.cy;
    case PHYSICALOFFSETX: return m_physicalOffset.x;
    case PHYSICALOFFSETY: return m_physicalOffset.y;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
    }
}

// ---- state ----

int CDC::SaveDC()
{
    // Saves the objects, colours, origins, clip and current position held in m_state. The path
    // being built and the selected bitmap lie outside it and are not saved. The level returned
    // counts from 1.
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

// A positive argument is a level returned by SaveDC, a negative one counts back from the latest,
// and 0 is refused. With three levels saved, -1 becomes index 2 and 1 becomes index 0.
BOOL CDC::RestoreDC(int saved)
{
    const int count = static_cast<int>(m_saved.size());
    const int index = saved < 0 ? count + saved : saved - 1;
    if (saved == 0 || index < 0 || index >= count) {
        return FALSE;
    }
    m_state = m_saved[index];
    // Drops the restored level together with those saved after it, so the same number cannot be
    // restored twice.
    m_saved.resize(index);
    // Replacing m_state reaches neither the cached font nor the painter, so the caches are emptied
    // and the transform and clip are handed over again.
    fontChanged();
    applyTransform();
    applyClip();
    return TRUE;
}

// Copies the font's description into the state and keeps the pointer just to hand it back later.
// Null means the selection was refused and nothing changed. On success the previous font is
// returned, with the system font standing in when none had been selected.
CFont *CDC::SelectObject(CFont *font)
{
    if (!font || !*font) {
        return nullptr;
    }
    CFont *old = GetCurrentFont();
    m_state.fontObject = font;
    m_state.font = font->logFont();
    fontChanged();
    return old;
}

CPen *CDC::SelectObject(CPen *pen)
{
    if (!pen || !*pen) {
        return nullptr;
    }
    CPen *old = GetCurrentPen();
    // Style, width and colour are copied, so a pen changed afterwards has to be selected again
    // before the change shows.
    m_state.penObject = pen;
    m_state.penStyle = pen->style();
    m_state.penWidth = pen->width();
    m_state.penColor = pen->color();
    return old;
}

CBrush *CDC::SelectObject(CBrush *brush)
{
    if (!brush || !*brush) {
        return nullptr;
    }
    CBrush *old = GetCurrentBrush();
    m_state.brushObject = brush;
    m_state.brushHollow = brush->isHollow();
    m_state.brushColor = brush->color();
    return old;
}

CBitmap *CDC::SelectObject(CBitmap *bitmap)
{
    // Only a memory context draws into a bitmap, and a bitmap sits in one context at a time.
    if (!m_memory || !bitmap || !*bitmap) {
        return nullptr;
    }
    CBitmap *old = m_bitmap;
    // The old painter has to end before the new one begins, because a QImage takes one active
    // painter at a time. Selecting the bitmap that is already selected would otherwise fail.
    m_ownPainter.reset();
    m_bitmap = bitmap;
    m_ownPainter = std::make_unique<QPainter>(&bitmap->image());
    m_painter = m_ownPainter.get();
    m_pending = false;
    // The size follows the bitmap, while the resolution stays the one taken in CreateCompatibleDC.
    m_size = bitmap->GetSize();
    m_physicalSize = m_size;
    // A fresh painter on an image has no transform to keep. The origins and clip in m_state carry
    // over from the previous bitmap through the two calls below.
    m_base = QTransform();
    applyTransform();
    applyClip();
    return old;
}

// Unlike the other overloads this returns the kind of the visible region and not the object
// selected before.
int CDC::SelectObject(CRgn *region) { return SelectClipRgn(region); }

// The overload to call depends on the object's run-time type, hence the casts. A stock object that
// is no pen, brush or font selects nothing and gives null.
CGdiObject *CDC::SelectStockObject(int index)
{
    CGdiObject *stock = GetStockObject(index);
    if (auto *pen = dynamic_cast<CPen *>(stock)) {
        return SelectObject(pen);
    }
    if (auto *brush = dynamic_cast<CBrush *>(stock)) {
        return SelectObject(brush);
    }
    if (auto *font = dynamic_cast<CFont *>(stock)) {
        return SelectObject(font);
    }
    return nullptr;
}

CFont *CDC::GetCurrentFont() const
{
    // Before the first selection the stock font stands in, so the value SelectObject returns can
    // be passed back to it to undo the selection.
    return m_state.fontObject ? m_state.fontObject
                              : static_cast<CFont *>(GetStockObject(SYSTEM_FONT));
}

CPen *CDC::GetCurrentPen() const
{
    return m_state.penObject ? m_state.penObject : static_cast<CPen *>(GetStockObject(BLACK_PEN));
}

CBrush *CDC::GetCurrentBrush() const
{
    return m_state.brushObject ? m_state.brushObject
                               : static_cast<CBrush *>(GetStockObject(WHITE_BRUSH));
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    COLORREF old = m_state.textColor;
    // Only the low three bytes carry colour. Dropping the fourth makes the value read back
    // comparable with one made by RGB.
    m_state.textColor = color & 0xFFFFFF;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    COLORREF old = m_state.bkColor;
    m_state.bkColor = color & 0xFFFFFF;
    return old;
}

int CDC::SetBkMode(int mode)
{
    // An unknown mode leaves the state alone, and 0 tells the caller so.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    int old = m_state.bkMode;
    m_state.bkMode = mode;
    return old;
}

UINT CDC::SetTextAlign(UINT align)
{
    UINT old = m_state.textAlign;
    m_state.textAlign = align;
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old = m_state.windowOrg;
    m_state.windowOrg = CPoint(x, y);
    applyTransform();
    return old;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    return SetWindowOrg(m_state.windowOrg.x + dx, m_state.windowOrg.y + dy);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old = m_state.viewportOrg;
    m_state.viewportOrg = CPoint(x, y);
    applyTransform();
    return old;
}

// Adds viewport origin minus window origin. With the viewport at 10 and the window at 100, logical
// x 100 becomes device x 10. The painter's base transform is not part of it, so device units here
// count from the context's own origin.
void CDC::LPtoDP(CPoint *p) const
{
    p->x += m_state.viewportOrg.x - m_state.windowOrg.x;
    p->y += m_state.viewportOrg.y - m_state.windowOrg.y;
}

void CDC::LPtoDP(CRect *r) const
{
    r->OffsetRect(m_state.viewportOrg.x - m_state.windowOrg.x,
                  m_state.viewportOrg.y - m_state.windowOrg.y);
}

void CDC::DPtoLP(CPoint *p) const
{
    p->x -= m_state.viewportOrg.x - m_state.windowOrg.x;
    p->y -= m_state.viewportOrg.y - m_state.windowOrg.y;
}

void CDC::DPtoLP(CRect *r) const
{
    r->OffsetRect(m_state.windowOrg.x - m_state.viewportOrg.x,
                  m_state.windowOrg.y - m_state.viewportOrg.y);
}

void CDC::applyTransform()
{
    attachNow();
    if (!m_painter || m_pending || !m_painter->isActive()) {
        return;
    }
    const int dx = m_state.viewportOrg.x - m_state.windowOrg.x;
    const int dy = m_state.viewportOrg.y - m_state.windowOrg.y;
    // The product applies the shift first and the base after it. Building it anew from m_base,
    // instead of moving the current transform, keeps repeated calls from adding up.
    m_painter->setTransform(QTransform::fromTranslate(dx, dy) * m_base);
}

void CDC::applyClip()
{
    attachNow();
    if (!m_painter || m_pending || !m_painter->isActive()) {
        return;
    }
    if (!m_state.clip) {
        m_painter->setClipping(false);
        return;
    }
    // The clip region is in device units: set it without the origins.
    const QTransform logical = m_painter->transform();
    m_painter->setTransform(m_base);
    m_painter->setClipRegion(*m_state.clip);
    // A QPainter keeps a clip where it was set when the transform changes later, so the logical
    // transform can come back without moving the region.
    m_painter->setTransform(logical);
}

// ---- clipping ----

QRegion CDC::deviceBounds() const
{
    // GetDeviceCaps also completes a pending attachment, so the size belongs to the painter's
    // device if there is one.
    QRegion bounds(QRect(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES)));
    if (live() && live()->paintEngine()) {
        // A paint handler sees only the part of the window being painted.
        // The part is in the paint device's coordinates: for a child window that is its
        // top-level window's, so it comes back by the child's offset there.
        const QRegion system = live()->paintEngine()->systemClip();
        // An empty system clip means that the paint engine sets no limit, not that nothing is
        // visible.
        if (!system.isEmpty()) {
            // Cancelling the logical transform out of the device transform leaves just the shift
            // from this context to the paint device. For a child at (30, 20) in its top-level
            // window, without scaling, the inverse brings a system clip starting at (30, 20) back
            // to (0, 0).
            const QTransform redirection =
                live()->transform().inverted() * live()->deviceTransform();
            bounds &= redirection.inverted().map(system);
        }
    }
    return bounds;
}

QRegion CDC::visibleRegion() const
{
    return m_state.clip ? (*m_state.clip & deviceBounds()) : deviceBounds();
}

namespace {

int regionKind(const QRegion &r)
{
    if (r.isEmpty()) {
        return NULLREGION;
    }
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

int CDC::SelectClipRgn(CRgn *region)
{
    if (region) {
        // Copies the region, so the caller may change or delete its own afterwards. It is taken in
        // device units and does not follow the origins, unlike the rectangles of
        // IntersectClipRect.
        m_state.clip = region->region();
    } else {
        m_state.clip.reset();
    }
    applyClip();
    return regionKind(visibleRegion());
}

int CDC::SelectClipRgn(CRgn *region, int mode)
{
    if (mode == RGN_COPY || !region) {
        // A null region is meaningful with RGN_COPY alone, where it removes the clip. With another
        // mode it is an error and the clip stays.
        return region || mode == RGN_COPY ? SelectClipRgn(region) : RGN_ERROR;
    }
    // Without a clip the whole device is the starting region, so a difference has something to cut
    // from: on a device 100 wide, RGN_DIFF with columns 0 to 39 leaves 40 to 99.
    const QRegion current = m_state.clip ? *m_state.clip : deviceBounds();
    const QRegion &r = region->region();
    switch (mode) {
    case RGN_AND: m_state.clip = current & r; break;
    case RGN_OR: m_state.clip = current | r; break;
    case RGN_XOR: m_state.clip = current ^ r; break;
    case RGN_DIFF: m_state.clip = current - r; break;
    default: return RGN_ERROR;
    }
    applyClip();
    return regionKind(visibleRegion());
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    CRect r(left, top, right, bottom);
    // The rectangle comes in logical units but clips are kept in device units. Once set, the clip
    // therefore stays in place when an origin is moved.
    LPtoDP(&r);
    const QRegion current = m_state.clip ? *m_state.clip : deviceBounds();
    m_state.clip = current & QRegion(toQRect(r.left, r.top, r.right, r.bottom));
    applyClip();
    return regionKind(visibleRegion());
}

int CDC::IntersectClipRect(const CRect *rect)
{
    return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    CRect r(left, top, right, bottom);
    LPtoDP(&r);
    const QRegion current = m_state.clip ? *m_state.clip : deviceBounds();
    // Starting from the device bounds when no clip is set turns "everything except this rectangle"
    // into a region that can be stored.
    m_state.clip = current - QRegion(toQRect(r.left, r.top, r.right, r.bottom));
    applyClip();
    return regionKind(visibleRegion());
}

int CDC::ExcludeClipRect(const CRect *rect)
{
    return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::GetClipBox(CRect *rect) const
{
    const QRegion visible = visibleRegion();
    if (visible.isEmpty()) {
        *rect = CRect();
        return NULLREGION;
    }
    // QRect's right() and bottom() name the last pixel inside, while CRect's edges are exclusive,
    // hence the + 1 below: ten columns from 0 have right() 9 and give a box ending at 10.
    const QRect b = visible.boundingRect();
    *rect = CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    DPtoLP(rect);
    // The kind tells the caller whether the box is the whole answer: for COMPLEXREGION it also
    // covers parts that are clipped away.
    return regionKind(visible);
}

BOOL CDC::PtVisible(int x, int y) const
{
    CPoint p(x, y);
    LPtoDP(&p);
    return visibleRegion().contains(QPoint(p.x, p.y)) ? TRUE : FALSE;
}

// ---- fonts and text ----

LONG CDC::effectiveHeight(const LOGFONT &lf) const
{
    // Height 0 stands for ten points, written as 100 tenths over 720 tenths per inch. At 96 dpi
    // that is 9600 / 720, rounded to 13. The minus sign marks it as a character height, which
    // realizedFont treats differently from a cell height.
    return lf.lfHeight != 0 ? lf.lfHeight : -MulDiv(GetDeviceCaps(LOGPIXELSY), 100, 720);
}

void CDC::fontChanged()
{
    // The Qt font, the text metrics and the width measurer all derive from the selected font and
    // the resolution. Code that changes either has to call this, or text is measured with the old
    // font.
    m_qfont.reset();
    m_metrics.reset();
    m_fontMetrics.reset();
}

QFont CDC::realizedFont() const
{
    if (m_qfont) {
        return *m_qfont;
    }
    const LOGFONT &lf = m_state.font;
    const QString face = zeviq::toQString(GetFaceName(lf));
    QFont f = face.isEmpty() ? QGuiApplication::font() : QFont(face);
    f.setKerning(false);
    const LONG height = effectiveHeight(lf);
    if (height < 0) {
        // A negative height is the character height without internal leading, which is what Qt's
        // pixel size means, so it is used directly.
        f.setPixelSize(static_cast<int>(-height));
    } else {
        // A cell height: the character height is what leaves that much for ascent and descent.
        f.setPixelSize(static_cast<int>(height));
        const int cell = QFontMetrics(f).height();
        if (cell > 0 && cell != height) {
            // Assumes the cell grows in proportion to the font size. If a trial at 20 pixels has a
            // cell of 24, the size becomes 20 * 20 / 24 = 16, whose cell is about 19. The floor of
            // 1 keeps a tiny height from asking for size 0.
            f.setPixelSize(std::max(1, static_cast<int>(height * height / cell)));
        }
    }
    // Weight 0 means "no preference" and becomes normal. The clamp keeps other values within the 1
    // to 1000 that QFont accepts.
    f.setWeight(static_cast<QFont::Weight>(
        std::clamp(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 1L, 1000L)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    m_qfont = f;
    return f;
}

TEXTMETRIC CDC::measureFont(const LOGFONT &lf, const QFont &font) const
{
    const QFontMetrics fm(font);
    // The cell holds the whole of the font's ascent and descent, rounded up as the system's
    // metrics are: rounded to the nearest, a glyph stood out of its cell by a fraction, above
    // the top of the page for a line printed there.
    const QFontMetricsF exact(font);
    TEXTMETRIC tm;
    // The small subtraction keeps a value that is whole but for floating-point noise, such as
    // 12.0000001, from being rounded up to 13.
    tm.tmAscent = static_cast<LONG>(std::ceil(exact.ascent() - 1e-6));
    tm.tmDescent = static_cast<LONG>(std::ceil(exact.descent() - 1e-6));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // What the cell holds beyond the character height. The font has to be sized in pixels, as
    // realizedFont does, because pixelSize() is -1 for one sized in points.
    tm.tmInternalLeading = std::max(0L, tm.tmHeight - font.pixelSize());
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    tm.tmCharSet = lf.lfCharSet;
    return tm;
}

// The advance along the baseline, whatever the font's escapement. The QFontMetrics is kept until
// fontChanged, since word breaking measures a line again for each word it tries.
int CDC::measureWidth(const QString &text) const
{
    if (!m_fontMetrics) {
        m_fontMetrics.emplace(realizedFont());
    }
    return m_fontMetrics->horizontalAdvance(text);
}

const TEXTMETRIC &CDC::metrics() const
{
    if (!m_metrics) {
        m_metrics = measureFont(m_state.font, realizedFont());
    }
    // A reference into the cache: it must not be used after a call that leads to fontChanged, such
    // as selecting another font.
    return *m_metrics;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC *tm) const
{
    if (!tm) {
        return FALSE;
    }
    *tm = metrics();
    return TRUE;
}

CSize CDC::GetTextExtent(const CString &text) const
{
    // An empty text has no width but still the height of a line. Line breaks and mnemonic marks
    // get no special treatment here, unlike in DrawText.
    return CSize(text.length() ? measureWidth(zeviq::toQString(text)) : 0, metrics().tmHeight);
}

CSize CDC::GetTextExtent(const char16_t *text, int count) const
{
    return GetTextExtent(CString(text, count));
}

BOOL CDC::GetTextExtentPoint32(const char16_t *text, int count, CSize *size) const
{
    if (!size || count < 0) {
        return FALSE;
    }
    *size = GetTextExtent(text, count);
    return TRUE;
}

// The point (x, y) is the top left corner of the text's cell, and the baseline lies tmAscent below
// it. The text is first recorded if a recording is on, then goes either into the open path or to
// the painter.
void CDC::drawTextLine(int x, int y, const QString &text, int width, CPoint pivot)
{
    const TEXTMETRIC &tm = metrics();
    // The escapement counts tenths of a degree, so 900 is a quarter turn.
    const double angle = m_state.font.lfEscapement / 10.0;
    if (m_recording) {
        Drawn d;
        d.kind = Drawn::Text;
        d.rect = CRect(x, y, x + width, y + tm.tmHeight);
        d.text = text;
        d.font = m_state.font;
        d.color = m_state.textColor;
        d.inPath = m_inPath;
        record(d);
    }
    // While a path is open the glyph outlines are collected and nothing is painted, not even the
    // opaque background.
    if (m_inPath) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(x, y + tm.tmAscent), realizedFont(), text);
        if (angle != 0) {
            QTransform turn;
            // QTransform applies the call written last first: the pivot is moved to the origin,
            // the glyphs are turned and then moved back. The angle is negated because Qt turns
            // clockwise for positive values.
            turn.translate(pivot.x, pivot.y).rotate(-angle).translate(-pivot.x, -pivot.y);
            glyphs = turn.map(glyphs);
        }
        m_path.addPath(glyphs);
        return;
    }
    if (!live()) {
        return;
    }
    const bool turned = angle != 0;
    if (turned) {
        // The escapement turns the text anticlockwise about its reference point.
        live()->save();
        live()->translate(pivot.x, pivot.y);
        live()->rotate(-angle);
        live()->translate(-pivot.x, -pivot.y);
    }
    // The box has to be filled before the glyphs, which it would cover otherwise.
    if (m_state.bkMode == OPAQUE) {
        live()->fillRect(QRect(x, y, width, tm.tmHeight), toColor(m_state.bkColor));
    }
    live()->setFont(realizedFont());
    live()->setPen(toColor(m_state.textColor));
    live()->drawText(QPoint(x, y + tm.tmAscent), text);
    if (turned) {
        live()->restore();
    }
}

BOOL CDC::TextOut(int x, int y, const CString &text)
{
    const QString s = zeviq::toQString(text);
    const int width = measureWidth(s);
    const TEXTMETRIC &tm = metrics();
    const UINT align = m_state.textAlign;
    // With TA_UPDATECP the x and y passed in are ignored and the text starts at the current
    // position, as MoveTo or an earlier call left it.
    if (align & TA_UPDATECP) {
        x = m_state.position.x;
        y = m_state.position.y;
    }
    int left = x;
    // TA_CENTER includes the bit of TA_RIGHT, so it is compared as a whole and tested first. A
    // plain bit test would take right-aligned text for centred. TA_BASELINE and TA_BOTTOM below
    // are related in the same way.
    if ((align & TA_CENTER) == TA_CENTER) {
        left = x - width / 2;
    } else if (align & TA_RIGHT) {
        left = x - width;
    }
    int top = y;
    if ((align & TA_BASELINE) == TA_BASELINE) {
        top = y - tm.tmAscent;
    } else if (align & TA_BOTTOM) {
        top = y - tm.tmHeight;
    }
    // The pivot is the reference point and not the corner computed from it, so turned text swings
    // about the point the caller named.
    drawTextLine(left, top, s, width, CPoint(x, y));
    if (align & TA_UPDATECP) {
        // The position moves on by the full width, so successive calls continue a line. Its y
        // stays.
        m_state.position.x += width;
    }
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const char16_t *text, int count)
{
    return TextOut(x, y, CString(text, count));
}

// Splits text into lines with their widths and leaves placing them to DrawText. The width argument
// matters for DT_WORDBREAK alone; without it lines may be wider than the rectangle.
std::vector<CDC::Line> CDC::layoutText(const QString &text, int width, UINT format) const
{
    std::vector<Line> lines;
    if (text.isEmpty()) {
        return lines;
    }
    if (format & DT_SINGLELINE) {
        QString s = text;
        // Line breaks vanish without leaving a blank: "a", a break and "b" are laid out as "ab".
        s.remove(u'\r');
        s.remove(u'\n');
        lines.push_back({s, measureWidth(s)});
        return lines;
    }
    QString normal = text;
    // Pairs are replaced before lone carriage returns, otherwise each pair would turn into two
    // line breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    QStringList paragraphs = normal.split(u'\n');
    // One break at the end closes the last line and does not open an empty one: "a\n" gives one
    // line, while "a\n\n" gives two, the second empty.
    if (paragraphs.size() > 1 && paragraphs.back().isEmpty()) {
        paragraphs.removeLast();
    }
    for (const QString &p : paragraphs) {
        if (!(format & DT_WORDBREAK)) {
            lines.push_back({p, measureWidth(p)});
            continue;
        }
        // Greedy breaking between words; the blanks at a break are dropped, and a word wider
        // than the rectangle stays whole on a line of its own.
        QString line;
        qsizetype i = 0;
        const qsizetype n = p.size();
        while (i < n) {
            const qsizetype blanks = i;
            while (i < n && p[i] == u' ') {
                ++i;
            }
            const qsizetype start = i;
            while (i < n && p[i] != u' ') {
                ++i;
            }
            const QString spaces = p.mid(blanks, start - blanks);
            const QString word = p.mid(start, i - start);
            const QString candidate = line + spaces + word;
            // An empty line takes the next word however wide it is, so each pass makes progress.
            // If "ab cd" fits and "ab cd ef" does not, "ab cd" is stored and "ef" starts the next
            // line without the blank before it.
            if (!line.isEmpty() && measureWidth(candidate) > width) {
                // Just blanks were left and they overflow. They are dropped, and the line is
                // stored after the loop.
                if (word.isEmpty()) {
                    break;
                }
                lines.push_back({line, measureWidth(line)});
                line = word;
            } else {
                line = candidate;
            }
        }
        // Stores the last line of the paragraph, and for an empty paragraph an empty line that
        // keeps its height.
        lines.push_back({line, measureWidth(line)});
    }
    return lines;
}

int CDC::DrawText(const CString &text, CRect *rect, UINT format)
{
    if (!rect) {
        return 0;
    }
    QString s = zeviq::toQString(text);
    if (!(format & DT_NOPREFIX)) {
        // The marks have to go before layout, or their width would count in breaking and
        // alignment.
        s = withoutPrefixes(s);
    }
    const std::vector<Line> lines = layoutText(s, rect->Width(), format);
    const TEXTMETRIC &tm = metrics();
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int height = static_cast<int>(lines.size()) * lineHeight;
    // Measures without drawing: the right and bottom edges are moved to fit. Three lines of height
    // 16 with a widest of 70, starting at (10, 10), give right 80 and bottom 58.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line &l : lines) {
            widest = std::max(widest, l.width);
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    // Vertical placement applies to a single line alone; multi-line text starts at the top
    // whatever the flags say.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            top = rect->top + (rect->Height() - lineHeight) / 2;
        } else if (format & DT_BOTTOM) {
            top = rect->bottom - lineHeight;
        }
    }
    const bool clip = !(format & DT_NOCLIP) && live() && !m_inPath;
    if (clip) {
        live()->save();
        // Intersecting keeps the clip already in force, and the save above lets it come back after
        // the last line.
        live()->setClipRect(toQRect(rect->left, rect->top, rect->right, rect->bottom),
                            Qt::IntersectClip);
    }
    int y = top;
    for (const Line &l : lines) {
        int x = rect->left;
        if (format & DT_CENTER) {
            x = rect->left + (rect->Width() - l.width) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->right - l.width;
        }
        drawTextLine(x, y, l.text, l.width, rect->TopLeft());
        y += lineHeight;
    }
    if (clip) {
        live()->restore();
    }
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) {
        // For a line that was moved down, the result is the distance from the rectangle's top to
        // the text's bottom. In a rectangle 40 high, a centred line of 16 starts 12 down and 28 is
        // returned.
        return top - rect->top + height;
    }
    return height;
}

int CDC::DrawText(const char16_t *text, int count, CRect *rect, UINT format)
{
    return DrawText(CString(text, count), rect, format);
}

// ---- filling and lines ----

void CDC::note(Drawn::Kind kind, const CRect &rect, COLORREF color, CPoint from, CPoint to,
               int width)
{
    // The drawing methods here note a figure before they ask for a live painter, so a context
    // without one can still record what would be drawn.
    if (!m_recording) {
        return;
    }
    Drawn d;
    d.kind = kind;
    d.rect = rect;
    d.color = color;
    d.from = from;
    d.to = to;
    d.width = width;
    d.inPath = m_inPath;
    record(d);
}

void CDC::fillDevice(const QRect &rect, COLORREF color)
{
    // Empty and inverted rectangles are dropped here, so callers may pass degenerate strips. The
    // coordinates are logical, as the painter's transform still applies, and the fill is painted
    // at once even while a path is open.
    if (live() && rect.isValid()) {
        live()->fillRect(rect, toColor(color));
    }
}

QPen CDC::qpen() const
{
    if (m_state.penStyle == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    QPen pen(toColor(m_state.penColor));
    // A width of 0 means one unit here, while Qt would draw a line of one pixel that ignores the
    // transform.
    pen.setWidth(std::max(1, m_state.penWidth));
    // A one-pixel line leaves out its end point; wider ones have round ends and joins.
    if (m_state.penWidth <= 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    switch (m_state.penStyle) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return pen;
}

void CDC::FillRect(const CRect *rect, CBrush *brush)
{
    if (!rect || !brush || !*brush || brush->isHollow()) {
        return;
    }
    note(Drawn::Fill, *rect, brush->color());
    fillDevice(toQRect(rect->left, rect->top, rect->right, rect->bottom), brush->color());
}

void CDC::FillSolidRect(const CRect &rect, COLORREF color)
{
    // As the framework's own does, this leaves the colour as the background colour.
    SetBkColor(color);
    note(Drawn::Fill, rect, color & 0xFFFFFF);
    fillDevice(toQRect(rect.left, rect.top, rect.right, rect.bottom), color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    FillSolidRect(CRect(x, y, x + cx, y + cy), color);
}

void CDC::FrameRect(const CRect *rect, CBrush *brush)
{
    // A hollow brush paints nothing, so the call ends before the rectangle is noted in a
    // recording.
    if (!rect || !brush || !*brush || brush->isHollow() || rect->IsRectEmpty()) {
        return;
    }
    note(Drawn::Frame, *rect, brush->color());
    const CRect &r = *rect;
    const COLORREF c = brush->color();
    fillDevice(toQRect(r.left, r.top, r.right, r.top + 1), c);
    fillDevice(toQRect(r.left, r.bottom - 1, r.right, r.bottom), c);
    // The side strips leave out the rows that the top and bottom strips have painted. For a
    // rectangle one or two units high nothing remains, and fillDevice drops the empty strip.
    fillDevice(toQRect(r.left, r.top + 1, r.left + 1, r.bottom - 1), c);
    fillDevice(toQRect(r.right - 1, r.top + 1, r.right, r.bottom - 1), c);
}

CPoint CDC::MoveTo(int x, int y)
{
    // The current position is kept in m_state and not in the painter, so SaveDC and RestoreDC
    // cover it.
    CPoint old = m_state.position;
    m_state.position = CPoint(x, y);
    if (m_inPath) {
        m_path.moveTo(x, y);
    }
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_state.position;
    // The position moves whether or not anything gets painted, so the next LineTo continues from
    // here even with a null pen or without a painter.
    m_state.position = CPoint(x, y);
    note(Drawn::Line, CRect(), m_state.penColor, from, CPoint(x, y), m_state.penWidth);
    if (m_inPath) {
        // A path that starts with LineTo has no starting point of its own, so it begins at the
        // current position.
        if (m_path.elementCount() == 0) {
            m_path.moveTo(from.x, from.y);
        }
        m_path.lineTo(x, y);
        return TRUE;
    }
    if (!live() || m_state.penStyle == PS_NULL) {
        return TRUE;
    }
    live()->setPen(qpen());
    if (m_state.penWidth <= 1 && (from.x == x || from.y == y)) {
        // Straight lines are cut exactly: from the start pixel up to, not including, the end.
        const int l = std::min(from.x, x), r = std::max(from.x, x);
        const int t = std::min(from.y, y), b = std::max(from.y, y);
        QRect cells = from.y == y ? QRect(l, y, r - l, 1) : QRect(x, t, 1, b - t);
        // Drawn leftwards, the cells shift by one so that the start and not the end is covered.
        // From (5, 0) to (2, 0) the rectangle holds columns 2 to 4 and moves to 3 to 5. Upward
        // lines shift the same way.
        if (from.y == y && x < from.x) {
            cells.translate(1, 0);
        } else if (from.x == x && y < from.y) {
            cells.translate(0, 1);
        }
        if (from != CPoint(x, y)) {
            live()->fillRect(cells, toColor(m_state.penColor));
        }
        return TRUE;
    }
    live()->drawLine(QPoint(from.x, from.y), QPoint(x, y));
    return TRUE;
}

void CDC::strokeShape(const QPainterPath &shape)
{
    if (!live() || m_state.penStyle == PS_NULL) {
        return;
    }
    live()->strokePath(shape, qpen());
}

void CDC::fillShape(const QPainterPath &shape)
{
    if (!live() || m_state.brushHollow) {
        return;
    }
    live()->fillPath(shape, toColor(m_state.brushColor));
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    note(Drawn::Rectangle, CRect(left, top, right, bottom), m_state.penColor);
    if (m_inPath) {
        // One unit less each way, so the outline's far sides run through the last row and column
        // that the figure covers.
        m_path.addRect(left, top, right - left - 1, bottom - top - 1);
        return TRUE;
    }
    if (!live()) {
        return FALSE;
    }
    // The figure covers left..right-1; without a pen the fill is one unit smaller still.
    live()->setPen(qpen());
    live()->setBrush(m_state.brushHollow ? QBrush(Qt::NoBrush)
                                         : QBrush(toColor(m_state.brushColor)));
    // Qt's outline adds one pixel to the rectangle's size. For left 0 and right 10 the width
    // passed is 9, which puts the sides on columns 0 and 9.
    live()->drawRect(toQRect(left, top, right - 1, bottom - 1));
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    // A recording gets the brush colour for an ellipse, but the pen colour for a rectangle.
    note(Drawn::Ellipse, CRect(left, top, right, bottom), m_state.brushColor);
    if (m_inPath) {
        m_path.addEllipse(QRectF(left, top, right - left - 1, bottom - top - 1));
        return TRUE;
    }
    if (!live()) {
        return FALSE;
    }
    live()->setPen(qpen());
    live()->setBrush(m_state.brushHollow ? QBrush(Qt::NoBrush)
                                         : QBrush(toColor(m_state.brushColor)));
    live()->drawEllipse(toQRect(left, top, right - 1, bottom - 1));
    return TRUE;
}

BOOL CDC::Arc(const CRect *rect, CPoint start, CPoint end)
{
    if (!rect) {
        return FALSE;
    }
    note(Drawn::Arc, *rect, m_state.penColor, start, end, m_state.penWidth);
    // The start and end points need not lie on the ellipse: only their direction from this centre
    // counts.
    const double cx = (rect->left + rect->right) / 2.0;
    const double cy = (rect->top + rect->bottom) / 2.0;
    const double pi = std::acos(-1.0);
    // Angles anticlockwise on the screen, whose y grows downwards.
    const double a1 = std::atan2(cy - start.y, start.x - cx) * 180.0 / pi;
    const double a2 = std::atan2(cy - end.y, end.x - cx) * 180.0 / pi;
    double span = a2 - a1;
    // Makes the span positive, so the arc runs anticlockwise from start to end. From 0 to 90
    // degrees it is 90, from 90 to 0 it is -90 + 360 = 270, and equal directions give the full
    // ellipse.
    while (span <= 0) {
        span += 360.0;
    }
    const QRectF box(rect->left, rect->top, rect->Width() - 1, rect->Height() - 1);
    if (m_inPath) {
        m_path.arcMoveTo(box, a1);
        m_path.arcTo(box, a1, span);
        return TRUE;
    }
    if (!live() || m_state.penStyle == PS_NULL) {
        return TRUE;
    }
    live()->setPen(qpen());
    live()->setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, so 90 degrees are 1440, while the path's arcTo
    // above takes plain degrees.
    live()->drawArc(box, qRound(a1 * 16), qRound(span * 16));
    return TRUE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    const CRect r(left, top, right, bottom);
    return Arc(&r, CPoint(x1, y1), CPoint(x2, y2));
}

BOOL CDC::RoundRect(const CRect *rect, CPoint ellipse)
{
    if (!rect) {
        return FALSE;
    }
    note(Drawn::Rectangle, *rect, m_state.penColor);
    const QRectF box(rect->left, rect->top, rect->Width() - 1, rect->Height() - 1);
    if (m_inPath) {
        // The argument ellipse gives the full width and height of the corner ellipse and Qt wants
        // its radii, hence the halves.
        m_path.addRoundedRect(box, ellipse.x / 2.0, ellipse.y / 2.0);
        return TRUE;
    }
    if (!live()) {
        return FALSE;
    }
    live()->setPen(qpen());
    live()->setBrush(m_state.brushHollow ? QBrush(Qt::NoBrush)
                                         : QBrush(toColor(m_state.brushColor)));
    live()->drawRoundedRect(box, ellipse.x / 2.0, ellipse.y / 2.0);
    return TRUE;
}

BOOL CDC::DrawEdge(CRect *rect, UINT edge, UINT flags)
{
    if (!rect) {
        return FALSE;
    }
    // The whole edge is noted as one frame in the shadow colour, whatever rings are painted below.
    note(Drawn::Frame, *rect, GetSysColor(COLOR_BTNSHADOW));
    CRect r = *rect;
    // One ring of one unit: the left and top sides in one colour, the right and bottom in the
    // other, which wins the two corners they share.
    auto ring = [&](COLORREF topLeft, COLORREF bottomRight) {
        if (r.IsRectEmpty()) {
            return;
        }
        if (flags & BF_TOP) {
            fillDevice(toQRect(r.left, r.top, r.right, r.top + 1), topLeft);
        }
        if (flags & BF_LEFT) {
            fillDevice(toQRect(r.left, r.top, r.left + 1, r.bottom), topLeft);
        }
        if (flags & BF_BOTTOM) {
            fillDevice(toQRect(r.left, r.bottom - 1, r.right, r.bottom), bottomRight);
        }
        if (flags & BF_RIGHT) {
            fillDevice(toQRect(r.right - 1, r.top, r.right, r.bottom), bottomRight);
        }
        // Shrinks just on the sides that were asked for, so the next ring lies directly inside
        // this one and an omitted side stays flush. With BF_LEFT and BF_TOP, (0, 0, 20, 20)
        // becomes (1, 1, 20, 20).
        r = CRect(r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
                  r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0));
    };
    // The outer ring has to be drawn before the inner one, which uses the rectangle it leaves. If
    // both a raised and a sunken bit are set for a ring, raised wins.
    const UINT outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const UINT inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (flags & (BF_FLAT | BF_MONO)) {
        const COLORREF line = GetSysColor((flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW);
        const COLORREF face = GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
        if (outer) {
            ring(line, line);
        }
        if (inner) {
            ring(face, face);
        }
    } else {
        if (outer & BDR_RAISEDOUTER) {
            ring(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        } else if (outer & BDR_SUNKENOUTER) {
            ring(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        if (inner & BDR_RAISEDINNER) {
            ring(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        } else if (inner & BDR_SUNKENINNER) {
            ring(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        }
    }
    if (flags & BF_MIDDLE) {
        fillDevice(toQRect(r.left, r.top, r.right, r.bottom), GetSysColor(COLOR_BTNFACE));
    }
    // Hands back the area inside the rings. Without the flag the caller's rectangle is left as it
    // was.
    if (flags & BF_ADJUST) {
        *rect = r;
    }
    return TRUE;
}

void CDC::DrawFocusRect(const CRect *rect)
{
    if (!rect || rect->IsRectEmpty()) {
        return;
    }
    note(Drawn::Frame, *rect, 0xFFFFFF);
    if (!live()) {
        return;
    }
    live()->save();
    // Exclusive-or with white inverts the pixels, so drawing the same rectangle a second time
    // removes it. The save and restore around it keep this mode from reaching later drawing.
    live()->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor white(Qt::white);
    const CRect &r = *rect;
    for (int x = r.left; x < r.right; x += 2) {
        live()->fillRect(QRect(x, r.top, 1, 1), white);
        // For a rectangle one unit high the bottom row is the top row, and inverting its pixels
        // twice would make them vanish.
        if (r.bottom - 1 > r.top) {
            // The offset continues the top row's checkerboard: at height 4 the bottom row lies 3
            // rows lower, so its dots start one pixel further right.
            live()->fillRect(QRect(x + ((r.Height() - 1) % 2), r.bottom - 1, 1, 1), white);
        }
    }
    // Starts two rows down because the top left pixel has already been inverted by the first loop.
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        live()->fillRect(QRect(r.left, y, 1, 1), white);
        if (r.right - 1 > r.left) {
            live()->fillRect(QRect(r.right - 1, y + ((r.Width() - 1) % 2), 1, 1), white);
        }
    }
    live()->restore();
}

void CDC::Draw3dRect(const CRect *rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!rect) {
        return;
    }
    const CRect &r = *rect;
    note(Drawn::Frame, r, topLeft);
    // The top and left strips stop one short, so the top right and bottom left corners belong to
    // the other colour.
    fillDevice(toQRect(r.left, r.top, r.right - 1, r.top + 1), topLeft);
    fillDevice(toQRect(r.left, r.top, r.left + 1, r.bottom - 1), topLeft);
    fillDevice(toQRect(r.right - 1, r.top, r.right, r.bottom), bottomRight);
    fillDevice(toQRect(r.left, r.bottom - 1, r.right, r.bottom), bottomRight);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    note(Drawn::Fill, CRect(x, y, x + 1, y + 1), color & 0xFFFFFF);
    fillDevice(QRect(x, y, 1, 1), color);
    // The colour is returned even when nothing was painted, so the result does not tell whether
    // the pixel was visible.
    return color & 0xFFFFFF;
}

const QImage *CDC::sourceImage() const
{
    // Pixels can be read from the selected bitmap or from an image the painter draws on. Other
    // devices, such as a widget or a printer, give null and cannot be the source of a copy.
    if (m_bitmap) {
        return &m_bitmap->image();
    }
    return live() ? dynamic_cast<const QImage *>(live()->device()) : nullptr;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const QImage *image = sourceImage();
    CPoint p(x, y);
    LPtoDP(&p);
    if (!image || !image->valid(p.x, p.y) || !visibleRegion().contains(QPoint(p.x, p.y))) {
        // Marks a point outside the image or the visible region. It cannot be mistaken for a
        // colour, whose high byte is 0.
        return 0xFFFFFFFF;
    }
    const QRgb c = image->pixel(p.x, p.y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// ---- paths ----

BOOL CDC::BeginPath()
{
    // Starts afresh, discarding a path that was ended but not yet used. Until EndPath the line,
    // shape and text methods add to it instead of painting; after that it can be stroked or filled
    // once.
    m_path = QPainterPath();
    m_inPath = true;
    m_pathDone = false;
    return TRUE;
}

BOOL CDC::EndPath()
{
    if (!m_inPath) {
        return FALSE;
    }
    m_inPath = false;
    m_pathDone = true;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    m_path = QPainterPath();
    m_inPath = false;
    m_pathDone = false;
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    if (!m_inPath) {
        return FALSE;
    }
    m_path.closeSubpath();
    return TRUE;
}

BOOL CDC::StrokePath()
{
    if (!m_pathDone) {
        return FALSE;
    }
    // Rounded outwards to whole units for the recording. The box holds the path's geometry and not
    // the extra width of the pen.
    const QRectF b = m_path.boundingRect();
    note(Drawn::StrokePath,
         CRect(qFloor(b.left()), qFloor(b.top()), qCeil(b.right()), qCeil(b.bottom())),
         m_state.penColor, {}, {}, m_state.penWidth);
    strokeShape(m_path);
    // Drawing uses the path up, so a second StrokePath or FillPath returns FALSE until a new path
    // is ended.
    AbortPath();
    return TRUE;
}

BOOL CDC::FillPath()
{
    if (!m_pathDone) {
        return FALSE;
    }
    const QRectF b = m_path.boundingRect();
    note(Drawn::FillPath,
         CRect(qFloor(b.left()), qFloor(b.top()), qCeil(b.right()), qCeil(b.bottom())),
         m_state.brushColor);
    fillShape(m_path);
    AbortPath();
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    if (!m_pathDone) {
        return FALSE;
    }
    const QRectF b = m_path.boundingRect();
    const CRect box(qFloor(b.left()), qFloor(b.top()), qCeil(b.right()), qCeil(b.bottom()));
    note(Drawn::FillPath, box, m_state.brushColor);
    note(Drawn::StrokePath, box, m_state.penColor, {}, {}, m_state.penWidth);
    // Filled first so that the outline lies on top. Calling FillPath and then StrokePath would not
    // do, as the first discards the path.
    fillShape(m_path);
    strokeShape(m_path);
    AbortPath();
    return TRUE;
}

// ---- copying pixels ----

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC *src, int xSrc, int ySrc, DWORD rop)
{
    // Equal source and target sizes make this a copy without scaling.
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC *src, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop)
{
    const CRect target(x, y, x + width, y + height);
    // The first three operations need no source, so src may be null for them, and they are not
    // noted in a recording.
    switch (rop) {
    case BLACKNESS: fillDevice(QRect(x, y, width, height), 0); return TRUE;
    case WHITENESS: fillDevice(QRect(x, y, width, height), 0xFFFFFF); return TRUE;
    case PATCOPY:
        if (!m_state.brushHollow) {
            fillDevice(QRect(x, y, width, height), m_state.brushColor);
        }
        return TRUE;
    case SRCCOPY: break;
    default: return FALSE;
    }
    const QImage *image = src ? src->sourceImage() : nullptr;
    if (!image) {
        return FALSE;
    }
    note(Drawn::Blit, target, 0);
    if (!live()) {
        // Already noted, so without a live painter the copy still counts as done.
        return TRUE;
    }
    CPoint from(xSrc, ySrc);
    // The image is read by its own pixels, so the source point has to go through the origins of
    // src first. The target goes through this context's transform instead.
    src->LPtoDP(&from);
    live()->save();
    // Replaces the target's pixels, transparency included, instead of blending over them.
    live()->setCompositionMode(QPainter::CompositionMode_Source);
    live()->drawImage(QRect(x, y, width, height), *image,
                      QRect(from.x, from.y, srcWidth, srcHeight));
    live()->restore();
    return TRUE;
}

CPaintDC::CPaintDC(CWnd *wnd)
    : CDC(nullptr), m_own(wnd && wnd->m_hWnd ? new QPainter(wnd->m_hWnd) : nullptr)
{
    // The base is constructed before m_own exists, so it starts with no painter and receives it
    // here. Without a window or widget it stays null, and painting calls find no live painter.
    Attach(m_own.get());
}

// Runs before m_own is destroyed, so the base part is not left pointing at a painter that is gone.
CPaintDC::~CPaintDC() { Detach(); }

// Sets up sizes and resolution without a painter, so it serves for measuring text and reading
// capabilities. The size is the client rectangle, which leaves out the window's own scroll bars.
// Without a widget 96 dpi is assumed.
CClientDC::CClientDC(CWnd *wnd)
{
    QWidget *widget = wnd ? wnd->m_hWnd : nullptr;
    CRect client;
    if (wnd) {
        wnd->GetClientRect(&client);
    }
    setDevice(widget ? mfc::deviceCaps(widget, LOGPIXELSX) : 96,
              widget ? mfc::deviceCaps(widget, LOGPIXELSY) : 96, client.Size(), false);
}
