// CDC, the device context that drawing handlers receive, over a QPainter, and CPaintDC, the
// one a paint handler opens on its window.
#ifndef MFC_CDC_H
#define MFC_CDC_H

#include <memory>

#include "mfc/afxtypes.h"

class QPainter;
class CWnd;

class CDC {
public:
    explicit CDC(QPainter *painter = nullptr) : m_painter(painter) {}
    virtual ~CDC() = default;
    CDC(const CDC &) = delete;
    CDC &operator=(const CDC &) = delete;

    QPainter *painter() const { return m_painter; }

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
