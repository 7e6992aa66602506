// GScrollView, the view of content larger than its window, scrolled by keys and scroll bars:
// by a line (the height of a blank in the view font), by four blanks' width sideways, by a
// window less a line, and to the edges. The vertical bar counts in units of a divisor, so that
// its range stays within the 16 bits of a scroll message.
#ifndef LINTREL_GSCROLLVIEW_H
#define LINTREL_GSCROLLVIEW_H

#include "lintrel/GFont.h"
#include "mfc/CView.h"

class GScrollView : public CView {
    DECLARE_DYNAMIC(GScrollView)

public:
    void OnScrollUp();
    void OnScrollDown();
    void OnScrollLeft();
    void OnScrollRight();
    void OnScrollPageUp();
    void OnScrollPageDown();
    void OnScrollPageLeft();
    void OnScrollPageRight();
    void OnScrollHome();
    void OnScrollEnd();
    void OnScrollPageHome();
    void OnScrollPageEnd();

    // The content's size in pixels, whose edges the scrolling reaches.
    virtual CSize contentSize() const = 0;
    int scrollDivisor() const { return m_divisor; }

protected:
    GScrollView();

    BOOL PreCreateWindow(CREATESTRUCT &cs) override;
    void OnVScroll(UINT code, UINT position, CScrollBar *bar) override;
    void OnHScroll(UINT code, UINT position, CScrollBar *bar) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

    // In pixels: the horizontal position, and the vertical one times the divisor.
    CPoint GetScrollPosition() const;
    void ScrollToPosition(const CPoint &point);
    // Moves by pixels, within the scroll range less a page.
    void AdjustScrollPosition(int dx, int dy);
    // The scroll ranges for a window onto size pixels.
    void SetScrollSizes(const CSize &size);

    CRect clientRect() const;

    GFont m_font;

private:
    // One blank in the view font, measured on the window.
    CSize blankSize();

    int m_divisor = 1;
};

#endif
