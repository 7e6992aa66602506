// The drawing objects a device context selects: fonts, pens, brushes, bitmaps and regions,
// with the plain records and constants that describe them.
#ifndef MFC_CGDIOBJECT_H
#define MFC_CGDIOBJECT_H

#include <QImage>
#include <QRegion>

#include "mfc/afxtypes.h"

class CDC;

constexpr int LF_FACESIZE = 32;

// Font weights and the character set the suite's fonts carry.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;

// A font description. lfHeight is in the device's logical units: negative is the character
// height, positive the cell height, 0 the default (the character height of a 10-point font at
// the device's resolution). lfEscapement turns the text, in tenths of a degree anticlockwise.
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char16_t lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTW = LOGFONT;

// Sets lf's face name, cut to the 31 characters the record holds.
void SetFaceName(LOGFONT &lf, const zeviq::ZKString &face);
zeviq::ZKString GetFaceName(const LOGFONT &lf);

// The metrics of the font selected into a device context, in its logical units.
struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using TEXTMETRICW = TEXTMETRIC;

// Pen styles; a pen's width is in logical units, 0 and 1 both mean one pixel.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    void *bmBits = nullptr;
};

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Region combinations and results.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// The base of the drawing objects: made by one of the Create calls, gone with DeleteObject or
// the destructor. An object that is not made is empty (GetSafeHandle() is null).
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject &) = delete;
    CGdiObject &operator=(const CGdiObject &) = delete;

    const void *GetSafeHandle() const { return m_created ? this : nullptr; }
    explicit operator bool() const { return m_created; }
    virtual BOOL DeleteObject();

protected:
    bool m_created = false;
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    BOOL CreateFontIndirect(const LOGFONT *lf);
    // The height is in tenths of a point; it becomes the device's logical units (the
    // resolution of dc, or of the screen at 96 dpi without one).
    BOOL CreatePointFontIndirect(const LOGFONT *lf, CDC *dc = nullptr);
    BOOL CreatePointFont(int pointSize, const zeviq::ZKString &face, CDC *dc = nullptr);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                    const zeviq::ZKString &face);
    int GetLogFont(LOGFONT *lf) const;
    const LOGFONT &logFont() const { return m_lf; }

private:
    LOGFONT m_lf;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    int style() const { return m_style; }
    int width() const { return m_width; }
    COLORREF color() const { return m_color; }

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH *lb);
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH *lb) const;
    bool isHollow() const { return m_style == BS_NULL; }
    COLORREF color() const { return m_color; }

private:
    UINT m_style = BS_SOLID;
    COLORREF m_color = 0;
};

// A bitmap: its pixels are a QImage, so pictures pass to and from Qt without a copy.
class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    explicit CBitmap(const QImage &image);
    // A bitmap that a memory context of dc can draw into, initially black, at dc's resolution.
    BOOL CreateCompatibleBitmap(CDC *dc, int width, int height);
    BOOL CreateBitmap(int width, int height);
    BOOL DeleteObject() override;
    int GetBitmap(BITMAP *bm) const;
    CSize GetSize() const { return CSize(m_image.width(), m_image.height()); }
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

// A region in device units.
class CRgn : public CGdiObject {
public:
    CRgn() = default;
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const CRect *rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const CRect *rect);
    void SetRectRgn(int left, int top, int right, int bottom);
    // Combines a and b into this region (RGN_COPY takes a only); returns the region's kind.
    int CombineRgn(const CRgn *a, const CRgn *b, int mode);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(const CRect *rect) const;
    int GetRgnBox(CRect *rect) const;
    int OffsetRgn(int dx, int dy);
    BOOL EqualRgn(const CRgn *other) const;
    BOOL DeleteObject() override;
    const QRegion &region() const { return m_region; }
    void setRegion(const QRegion &region);

private:
    int kind() const;
    QRegion m_region;
};

#endif
