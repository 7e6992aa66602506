// CDC, the device context that drawing handlers receive, over a QPainter, and CPaintDC, the
// one a paint handler opens on its window.
#ifndef MFC_CDC_H
#define MFC_CDC_H

#include <memory>

#include "mfc/afxtypes.h"

class QPainter;
class QPaintDevice;
class CWnd;

// GetDeviceCaps indexes: resolution, the printable area and, for a printer, the paper and the
// unprintable border before the printable area, all in device units.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

namespace mfc {
// GetDeviceCaps of a paint device (a printer, a widget, an image); 0 for an unknown index.
int deviceCaps(const QPaintDevice *device, int index);
} // namespace mfc

class CDC {
public:
    explicit CDC(QPainter *painter = nullptr) : m_painter(painter) {}
    virtual ~CDC() = default;
    CDC(const CDC &) = delete;
    CDC &operator=(const CDC &) = delete;

    QPainter *painter() const { return m_painter; }
    // TRUE on a printer's device context (also while previewing), which the print sequence
    // sets.
    BOOL IsPrinting() const { return m_bPrinting; }
    virtual int GetDeviceCaps(int index) const;
    BOOL m_bPrinting = FALSE;

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    void FillSolidRect(const CRect &rect, COLORREF color);
    BOOL TextOut(int x, int y, const CString &text);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Rectangle(const CRect &rect);

protected:
    QPainter *m_painter;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    CPoint m_position;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd *wnd);
    ~CPaintDC() override;

private:
    std::unique_ptr<QPainter> m_own;
};

#endif
