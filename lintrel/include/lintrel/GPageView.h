// GPageView, the view that shows a GPage in a scrolling window, fitted to the window's width,
// and prints it page by page inside the print margins. Derived views fill the page in
// BuildPage.
#ifndef LINTREL_GPAGEVIEW_H
#define LINTREL_GPAGEVIEW_H

#include "lintrel/GFont.h"
#include "lintrel/GMargin.h"
#include "lintrel/GPage.h"
#include "mfc/CView.h"

class GPageView : public CView {
    DECLARE_DYNCREATE(GPageView)

public:
    // Builds the page again and fits it to the window.
    void Rebuild();

    // Scrolling by a line (the height of a blank in the view font), by four blanks' width
    // sideways, by a window less a line, and to the edges.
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

protected:
    GPageView();

    // Fills the page and sets m_bPageBuilt; nothing by default.
    virtual void BuildPage() {}

    void OnDraw(CDC *dc) override;
    BOOL OnPreparePrinting(CPrintInfo *info) override;
    void OnBeginPrinting(CDC *dc, CPrintInfo *info) override;
    void OnPrint(CDC *dc, CPrintInfo *info) override;
    void OnEndPrinting(CDC *dc, CPrintInfo *info) override;
    BOOL PreCreateWindow(CREATESTRUCT &cs) override;
    BOOL OnEraseBkgnd(CDC *dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnVScroll(UINT code, UINT position, CScrollBar *bar) override;
    void OnHScroll(UINT code, UINT position, CScrollBar *bar) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

    // In pixels: the horizontal position, and the vertical one times the scroll factor.
    CPoint GetScrollPosition() const;
    void ScrollToPosition(const CPoint &point);
    // Moves by pixels, within the scroll range less a page.
    void AdjustScrollPosition(int dx, int dy);
    // The scroll ranges for a page of size pixels; the vertical bar counts in units of the
    // scroll factor, so that its range stays within the 16 bits of a scroll message.
    void SetScrollSizes(int mapMode, const CSize &size);
    // The printable rectangle inside the margins, in the printer's device units.
    void GetPrintRect(CDC *dc, CRect &rect);

    bool m_bPrinting = false;
    bool m_bPageBuilt = false;
    GPage m_page;
    GFont m_font;
    GMargin m_margin;
    int m_nScrollFactor = 1;

private:
    // One blank in the view font, measured on the window.
    CSize blankSize();
    CRect clientRect() const;
};

#endif
