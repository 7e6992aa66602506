// The drawing objects: font descriptions, pens, brushes, bitmaps on QImage, regions on QRegion.
#include "mfc/CGdiObject.h"

#include <algorithm>

#include "mfc/CDC.h"

// Describes drawing objects and keeps their contents as plain values or Qt objects inside each
// wrapper. A creator fills its member and sets m_created; DeleteObject clears that flag, and
// bitmaps and regions drop their Qt contents as well. GetLogFont, GetLogBrush and GetBitmap return
// 0 unless the flag is set, and otherwise the size of the structure they filled. The point-size
// font creators turn their input into pixels and end in CreateFontIndirect, as CreateFont does.
// Region operations work on m_region directly, and those that return a region type take it from
// kind().
void SetFaceName(LOGFONT &lf, const zeviq::ZKString &face)
{
    // One unit is kept back for the terminator, so a longer name is cut to LF_FACESIZE - 1 units.
    const int n = std::min(face.length(), LF_FACESIZE - 1);
    std::copy_n(face.t_str(), n, lf.lfFaceName);
    std::fill(lf.lfFaceName + n, lf.lfFaceName + LF_FACESIZE, u'\0');
}

zeviq::ZKString GetFaceName(const LOGFONT &lf)
{
    int n = 0;
    // The bound matters for a name that fills the whole array without a terminator.
    while (n < LF_FACESIZE && lf.lfFaceName[n] != u'\0') {
        ++n;
    }
    return zeviq::ZKString(lf.lfFaceName, n);
}

BOOL CGdiObject::DeleteObject()
{
    // The old flag is the result, so a second call in a row returns FALSE.
    const bool was = m_created;
    m_created = false;
    return was ? TRUE : FALSE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT *lf)
{
    if (!lf) {
        return FALSE;
    }
    m_lf = *lf;
    // The caller's array may lack a terminator; the stored copy always ends in one.
    m_lf.lfFaceName[LF_FACESIZE - 1] = u'\0';
    m_created = true;
    return TRUE;
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT *lf, CDC *dc)
{
    if (!lf) {
        return FALSE;
    }
    // The caller's structure is const, so the height is converted in a copy.
    LOGFONT scaled = *lf;
    // Without a context the size is worked out for 96 dots per inch. A height of 120 is 12 points
    // and gives 96 * 120 / 720 = 16, stored as -16; the sign of the input does not matter.
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // Tenths of a point: 720 of them to the inch.
    scaled.lfHeight = -std::abs(MulDiv(dpi, static_cast<int>(lf->lfHeight), 720));
    return CreateFontIndirect(&scaled);
}

BOOL CFont::CreatePointFont(int pointSize, const zeviq::ZKString &face, CDC *dc)
{
    LOGFONT lf;
    lf.lfHeight = pointSize;
    SetFaceName(lf, face);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                       const zeviq::ZKString &face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    SetFaceName(lf, face);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT *lf) const
{
    if (!m_created || !lf) {
        return 0;
    }
    *lf = m_lf;
    return static_cast<int>(sizeof(LOGFONT));
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    m_style = style;
    m_width = width;
    // Only the three colour bytes are kept; the top byte of a COLORREF is dropped.
    m_color = color & 0xFFFFFF;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_style = BS_SOLID;
    m_color = color & 0xFFFFFF;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH *lb)
{
    // Only solid and null brushes are supported. Any other style fails before a member is touched,
    // so the brush keeps what it had.
    if (!lb || (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL)) {
        return FALSE;
    }
    m_style = lb->lbStyle;
    m_color = lb->lbColor & 0xFFFFFF;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }

int CBrush::GetLogBrush(LOGBRUSH *lb) const
{
    if (!m_created || !lb) {
        return 0;
    }
    lb->lbStyle = m_style;
    lb->lbColor = m_color;
    // No creator accepts a hatched style, so the hatch is reported as 0.
    lb->lbHatch = 0;
    return static_cast<int>(sizeof(LOGBRUSH));
}

// A null image gives a wrapper that does not count as created, so GetBitmap returns 0 for it.
CBitmap::CBitmap(const QImage &image) : m_image(image) { m_created = !m_image.isNull(); }

BOOL CBitmap::CreateCompatibleBitmap(CDC *dc, int width, int height)
{
    // Checked before m_image is replaced, so a bad size leaves an earlier bitmap in place.
    if (width <= 0 || height <= 0) {
        return FALSE;
    }
    m_image = QImage(width, height, QImage::Format_RGB32);
    if (m_image.isNull()) {
        return FALSE;
    }
    // QImage does not initialise the pixels it allocates.
    m_image.fill(Qt::black);
    // At 96 dots per inch this is 96 / 0.0254 = 3779.5, rounded to 3780 dots per metre. Without a
    // context the image keeps QImage's default resolution.
    if (dc) {
        // Dots per metre, so that the image reports the context's resolution.
        m_image.setDotsPerMeterX(qRound(dc->GetDeviceCaps(LOGPIXELSX) / 0.0254));
        m_image.setDotsPerMeterY(qRound(dc->GetDeviceCaps(LOGPIXELSY) / 0.0254));
    }
    m_created = true;
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height)
{
    return CreateCompatibleBitmap(nullptr, width, height);
}

BOOL CBitmap::DeleteObject()
{
    m_image = QImage();
    return CGdiObject::DeleteObject();
}

int CBitmap::GetBitmap(BITMAP *bm) const
{
    if (!m_created || !bm) {
        return 0;
    }
    bm->bmType = 0;
    bm->bmWidth = m_image.width();
    bm->bmHeight = m_image.height();
    // The stride comes from the image; a 32-bit image 10 pixels wide has 40 bytes per line.
    bm->bmWidthBytes = static_cast<LONG>(m_image.bytesPerLine());
    bm->bmPlanes = 1;
    bm->bmBitsPixel = static_cast<WORD>(m_image.depth());
    // The pixels are not handed out through this structure.
    bm->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    SetRectRgn(left, top, right, bottom);
    m_created = true;
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const CRect *rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    // QRect takes a width and height, so the right and bottom edges stay outside: left 10 and
    // right 30 cover columns 10 to 29.
    m_region = QRegion(QRect(left, top, right - left, bottom - top), QRegion::Ellipse);
    m_created = true;
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const CRect *rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    // A region from a reversed rectangle is that rectangle, as the system orders the corners.
    const QRect r(QPoint(std::min(left, right), std::min(top, bottom)),
                  QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    // The corners of a QRect are inclusive, hence the - 1 above: left 30 and right 10 become
    // columns 10 to 29. Equal edges give a rectangle of no width, which is invalid and becomes the
    // empty region.
    m_region = r.isValid() ? QRegion(r) : QRegion();
}

int CRgn::CombineRgn(const CRgn *a, const CRgn *b, int mode)
{
    // RGN_COPY reads only the first region, so the second may be null in that mode alone.
    if (!a || (mode != RGN_COPY && !b)) {
        return RGN_ERROR;
    }
    switch (mode) {
    // Each result is complete before it is assigned, so either source may be this same region.
    case RGN_AND: m_region = a->m_region.intersected(b->m_region); break;
    case RGN_OR: m_region = a->m_region.united(b->m_region); break;
    case RGN_XOR: m_region = a->m_region.xored(b->m_region); break;
    case RGN_DIFF: m_region = a->m_region.subtracted(b->m_region); break;
    case RGN_COPY: m_region = a->m_region; break;
    default: return RGN_ERROR;
    }
    m_created = true;
    return kind();
}

BOOL CRgn::PtInRegion(int x, int y) const { return m_region.contains(QPoint(x, y)) ? TRUE : FALSE; }

BOOL CRgn::RectInRegion(const CRect *rect) const
{
    if (!rect || rect->IsRectEmpty()) {
        return FALSE;
    }
    return m_region.intersects(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
}

int CRgn::GetRgnBox(CRect *rect) const
{
    if (!rect) {
        return RGN_ERROR;
    }
    // QRect's right and bottom are the last pixels inside, while CRect's lie one past them:
    // columns 4 to 9 give left 4 and right 10.
    const QRect b = m_region.boundingRect();
    *rect = m_region.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    return kind();
}

int CRgn::OffsetRgn(int dx, int dy)
{
    m_region.translate(dx, dy);
    return kind();
}

BOOL CRgn::EqualRgn(const CRgn *other) const
{
    return other && m_region == other->m_region ? TRUE : FALSE;
}

BOOL CRgn::DeleteObject()
{
    m_region = QRegion();
    return CGdiObject::DeleteObject();
}

void CRgn::setRegion(const QRegion &region)
{
    m_region = region;
    // An empty region counts as created too.
    m_created = true;
}

int CRgn::kind() const
{
    if (m_region.isEmpty()) {
        return NULLREGION;
    }
    // The type follows from the number of rectangles the region is made of; an L shape needs two
    // and is complex.
    return m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
