// GPageView, the view that shows a GPage in a scrolling window, fitted to the window's width,
// and prints it page by page inside the print margins. Derived views fill the page in
// BuildPage. The wheel scrolls it too.
#ifndef LINTREL_GPAGEVIEW_H
#define LINTREL_GPAGEVIEW_H

#include "lintrel/GMargin.h"
#include "lintrel/GPage.h"
#include "lintrel/GScrollView.h"

class GPageView : public GScrollView {
    DECLARE_DYNCREATE(GPageView)

public:
    // Builds the page again and fits it to the window.
    void Rebuild();

    CSize contentSize() const override { return CSize(m_page.width(), m_page.height()); }

protected:
    GPageView();

    // Fills the page and sets m_bPageBuilt; nothing by default.
    virtual void BuildPage() {}

    void OnDraw(CDC *dc) override;
    BOOL OnPreparePrinting(CPrintInfo *info) override;
    void OnBeginPrinting(CDC *dc, CPrintInfo *info) override;
    void OnPrint(CDC *dc, CPrintInfo *info) override;
    void OnEndPrinting(CDC *dc, CPrintInfo *info) override;
    BOOL OnEraseBkgnd(CDC *dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

    // The printable rectangle inside the margins, in the printer's device units.
    void GetPrintRect(CDC *dc, CRect &rect);

    bool m_bPrinting = false;
    bool m_bPageBuilt = false;
    GPage m_page;
    GMargin m_margin;
};

#endif
