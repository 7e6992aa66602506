// CDC, the device context that drawing handlers receive, over a QPainter on a widget, an image,
// a printer or a PDF file; CPaintDC, the one a paint handler opens on its window; the system
// colours. Coordinates are logical units: device pixels moved by the window and viewport origins.
#ifndef MFC_CDC_H
#define MFC_CDC_H

#include <memory>
#include <optional>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QRegion>
#include <QString>
#include <QTransform>

#include "mfc/CGdiObject.h"
#include "mfc/afxtypes.h"

class QPainter;
class QPen;
class QPaintDevice;
class CWnd;

using RECT = CRect;
using POINT = CPoint;
using SIZE = CSize;
using LPRECT = CRect *;
using LPCRECT = const CRect *;
using HDC = QPainter *;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Text alignment of TextOut.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operations of BitBlt and StretchBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// GetDeviceCaps indexes: resolution, the printable area and, for a printer, the paper and the
// unprintable border before the printable area, all in device units.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// DrawEdge edges and sides.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;

// Clip results.
constexpr int ERROR = RGN_ERROR;

// System colour indices.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;

// The system colours come from one fixed table, the same on every machine, so that what the
// suite draws does not follow the desktop's theme. An unknown index gives 0.
COLORREF GetSysColor(int index);
// The stock brush of a system colour (owned by the layer, never deleted by the caller).
CBrush *GetSysColorBrush(int index);
// A stock pen, brush or font (WHITE_BRUSH, NULL_PEN, ...), owned by the layer; null if unknown.
CGdiObject *GetStockObject(int index);

namespace mfc {
// GetDeviceCaps of a paint device (a printer, a PDF file, a widget, an image); 0 for an unknown
// index.
int deviceCaps(const QPaintDevice *device, int index);
} // namespace mfc

// x * numerator / denominator with the product in 64 bits, rounded half away from zero.
int MulDiv(int x, int numerator, int denominator);

class CDC {
public:
    // What a device context drew, in its logical units, for devices that keep a record
    // (the tests' fixed-metrics device). A text item is one line: rect is its cell.
    struct Drawn {
        enum Kind { Text, Fill, Frame, Line, Rectangle, Ellipse, Arc, Blit, StrokePath, FillPath };
        Kind kind = Text;
        CRect rect;
        CPoint from;
        CPoint to;
        QString text;
        LOGFONT font;
        COLORREF color = 0;
        int width = 0;
        bool inPath = false;
    };

    explicit CDC(QPainter *painter = nullptr);
    virtual ~CDC();
    CDC(const CDC &) = delete;
    CDC &operator=(const CDC &) = delete;

    QPainter *painter() const { return m_painter; }
    HDC GetSafeHdc() const { return m_painter; }
    // Draws on painter from now on; the state (objects, colours, origins, clip) is kept.
    void Attach(QPainter *painter);
    QPainter *Detach();

    // A memory context: no painter until a bitmap is selected into it; takes the resolution
    // of like (or 96 dpi).
    BOOL CreateCompatibleDC(CDC *like);
    BOOL DeleteDC();
    // Draws straight on other's painter with other's device, printing flag and current state,
    // until Detach, which gives the painter back as it was.
    void Borrow(const CDC &other);

    // TRUE on a printer's or PDF file's device context, and wherever the print sequence sets
    // it (also while previewing).
    BOOL IsPrinting() const
    {
        live();
        return m_bPrinting;
    }
    virtual int GetDeviceCaps(int index) const;
    BOOL m_bPrinting = FALSE;

    // State.
    int SaveDC();
    BOOL RestoreDC(int saved);
    CFont *SelectObject(CFont *font);
    CPen *SelectObject(CPen *pen);
    CBrush *SelectObject(CBrush *brush);
    CBitmap *SelectObject(CBitmap *bitmap);
    int SelectObject(CRgn *region);
    CGdiObject *SelectStockObject(int index);
    CFont *GetCurrentFont() const;
    CPen *GetCurrentPen() const;
    CBrush *GetCurrentBrush() const;
    CBitmap *GetCurrentBitmap() const { return m_bitmap; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_state.textAlign; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const { return m_state.windowOrg; }
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { return m_state.viewportOrg; }
    void LPtoDP(CPoint *p) const;
    void LPtoDP(CRect *r) const;
    void DPtoLP(CPoint *p) const;
    void DPtoLP(CRect *r) const;

    // Clipping. A region is in device units; the rectangles are logical. Each returns the kind
    // of the clip region that results (NULLREGION, SIMPLEREGION, COMPLEXREGION).
    int SelectClipRgn(CRgn *region);
    int SelectClipRgn(CRgn *region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const CRect *rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const CRect *rect);
    // The smallest rectangle around the visible area, in logical units.
    int GetClipBox(CRect *rect) const;
    BOOL PtVisible(int x, int y) const;

    // Text.
    BOOL TextOut(int x, int y, const CString &text);
    BOOL TextOut(int x, int y, const char16_t *text, int count);
    // Lays out and draws text in rect; returns the text height (with DT_VCENTER or DT_BOTTOM,
    // the offset from rect's top to the bottom of the text). DT_CALCRECT draws nothing and
    // sets rect's right and bottom to the text's extent.
    int DrawText(const CString &text, CRect *rect, UINT format);
    int DrawText(const CString &text, CRect &rect, UINT format)
    {
        return DrawText(text, &rect, format);
    }
    int DrawText(const char16_t *text, int count, CRect *rect, UINT format);
    CSize GetTextExtent(const CString &text) const;
    CSize GetTextExtent(const char16_t *text, int count) const;
    CSize GetOutputTextExtent(const CString &text) const { return GetTextExtent(text); }
    BOOL GetTextExtentPoint32(const char16_t *text, int count, CSize *size) const;
    BOOL GetTextMetrics(TEXTMETRIC *tm) const;
    BOOL GetTextMetricsW(TEXTMETRIC *tm) const { return GetTextMetrics(tm); }
    // The QFont the selected font becomes on this device.
    QFont realizedFont() const;

    // Filling and lines. Rectangles cover left <= x < right, top <= y < bottom; a line leaves
    // out its end point; a frame is one unit wide inside its rectangle.
    void FillRect(const CRect *rect, CBrush *brush);
    void FillRect(const CRect &rect, CBrush *brush) { FillRect(&rect, brush); }
    void FillSolidRect(const CRect &rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const CRect *rect, CBrush *brush);
    void FrameRect(const CRect &rect, CBrush *brush) { FrameRect(&rect, brush); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_state.position; }
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect &rect)
    {
        return Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    }
    BOOL Rectangle(const CRect *rect) { return Rectangle(*rect); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const CRect &rect)
    {
        return Ellipse(rect.left, rect.top, rect.right, rect.bottom);
    }
    BOOL Ellipse(const CRect *rect) { return Ellipse(*rect); }
    // The arc of the ellipse in rect, anticlockwise from the ray towards start to the ray
    // towards end.
    BOOL Arc(const CRect *rect, CPoint start, CPoint end);
    BOOL Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL RoundRect(const CRect *rect, CPoint ellipse);
    BOOL DrawEdge(CRect *rect, UINT edge, UINT flags);
    // The dotted frame of a focused item, drawn by inverting, so a second call takes it off.
    void DrawFocusRect(const CRect *rect);
    void Draw3dRect(const CRect *rect, COLORREF topLeft, COLORREF bottomRight);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Paths: between BeginPath and EndPath, text, lines and shapes make up the path instead
    // of being drawn.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    const QPainterPath &path() const { return m_path; }

    // Copies pixels from src's bitmap (a memory context); only SRCCOPY, PATCOPY, BLACKNESS and
    // WHITENESS are known.
    BOOL BitBlt(int x, int y, int width, int height, CDC *src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC *src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);

protected:
    // The font metrics and text widths of the selected font; a device that measures by its own
    // rules overrides these two.
    virtual TEXTMETRIC measureFont(const LOGFONT &lf, const QFont &font) const;
    virtual int measureWidth(const QString &text) const;
    // Receives every drawing call when keepRecord() is on.
    virtual void record(const Drawn &) {}
    void keepRecord(bool on) { m_recording = on; }

    // lf's height with the default (0) replaced by a 10-point character height on this device.
    LONG effectiveHeight(const LOGFONT &lf) const;
    const LOGFONT &selectedLogFont() const { return m_state.font; }
    void setDevice(int dpiX, int dpiY, CSize size, bool printing, CPoint physicalOffset = {},
                   CSize physicalSize = {});

    QPainter *m_painter = nullptr;

private:
    struct State {
        CFont *fontObject = nullptr;
        LOGFONT font;
        CPen *penObject = nullptr;
        int penStyle = PS_SOLID;
        int penWidth = 1;
        COLORREF penColor = 0;
        CBrush *brushObject = nullptr;
        bool brushHollow = false;
        COLORREF brushColor = 0xFFFFFF;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = OPAQUE;
        UINT textAlign = TA_TOP | TA_LEFT;
        CPoint windowOrg;
        CPoint viewportOrg;
        std::optional<QRegion> clip;
        CPoint position;
    };
    struct Line {
        QString text;
        int width = 0;
    };

    void takeDevice(QPaintDevice *device);
    void attachNow();
    QPainter *live() const;
    void applyTransform();
    void applyClip();
    void fontChanged();
    const TEXTMETRIC &metrics() const;
    QRegion deviceBounds() const;
    QRegion visibleRegion() const;
    std::vector<Line> layoutText(const QString &text, int width, UINT format) const;
    void drawTextLine(int x, int y, const QString &text, int width, CPoint pivot);
    void strokeShape(const QPainterPath &shape);
    void fillShape(const QPainterPath &shape);
    void fillDevice(const QRect &rect, COLORREF color);
    const QImage *sourceImage() const;
    QPen qpen() const;
    void note(Drawn::Kind kind, const CRect &rect, COLORREF color, CPoint from = {}, CPoint to = {},
              int width = 0);

    State m_state;
    std::vector<State> m_saved;
    int m_dpiX = 96;
    int m_dpiY = 96;
    CSize m_size;
    CPoint m_physicalOffset;
    CSize m_physicalSize;
    bool m_recording = false;
    bool m_inPath = false;
    bool m_pathDone = false;
    QPainterPath m_path;
    mutable std::optional<TEXTMETRIC> m_metrics;
    mutable std::optional<QFont> m_qfont;
    mutable std::optional<QFontMetrics> m_fontMetrics;
    QTransform m_base;
    bool m_memory = false;
    bool m_pending = false;
    CBitmap *m_bitmap = nullptr;
    CBitmap m_stockBitmap;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_borrowed = nullptr;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd *wnd);
    ~CPaintDC() override;

private:
    std::unique_ptr<QPainter> m_own;
};

// A window's context outside its paint handler, for measuring: it has the window's resolution
// and client size. Qt paints a widget only while the widget handles a paint event, so what is
// drawn on it shows nowhere; windows draw in OnPaint and invalidate to be painted.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd *wnd);
};

#endif
