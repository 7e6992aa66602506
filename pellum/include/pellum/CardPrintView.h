// CardPrintView: lays a document's cards out, shows them in a scrolling preview at their real
// size on the screen, and prints them page by page at their real size, by a page layout of
// margins, gaps, grid cells and sides.
#ifndef PELLUM_CARDPRINTVIEW_H
#define PELLUM_CARDPRINTVIEW_H

#include <vector>

#include "lintrel/GScrollView.h"
#include "pellum/CardDrawInfo.h"
#include "pellum/CardPrintInfo.h"

class CardPrintDoc;

class CardPrintView : public GScrollView {
    DECLARE_DYNCREATE(CardPrintView)

public:
    CardPrintView();
    ~CardPrintView() override;

    CardPrintDoc *GetDocument() const;
    // Loads every template and every card's record again, then lays the cards out.
    void Rebuild();
    // Lays the cards out for the screen in the client area less its border.
    virtual void BuildPage();
    // Lays the cards out on the device in rect: their rectangles, pages and the page count.
    void UpdateCardDrawInfo(CDC *dc, const CRect &rect);
    // Draws the cards of a page (-1: the screen preview) at their real size.
    void DrawPage(CDC *dc, const CRect &rect, int page);
    // The printable rectangle inside the margins, relative to the printable area's corner.
    void GetPrintRect(CDC *dc, CRect &rect) const;

    CardPrintInfo &printInfo() { return m_info; }
    const std::vector<CardDrawInfo> &drawInfo() const { return m_draw; }
    int pageCount() const { return m_pageCount; }
    // The preview scrolled over: the cards laid out on the screen and the border around them.
    CSize contentSize() const override;
    // The pages the last print run drew; 0 when it did not start.
    int printedPages() const { return m_printed; }

    using GScrollView::AdjustScrollPosition;
    using GScrollView::GetScrollPosition;
    using GScrollView::ScrollToPosition;
    using GScrollView::SetScrollSizes;

    void OnDraw(CDC *dc) override;
    BOOL OnPreparePrinting(CPrintInfo *info) override;
    void OnBeginPrinting(CDC *dc, CPrintInfo *info) override;
    void OnPrint(CDC *dc, CPrintInfo *info) override;
    void OnEndPrinting(CDC *dc, CPrintInfo *info) override;
    void OnSize(UINT type, int cx, int cy) override;
    using GScrollView::OnHScroll;
    using GScrollView::OnKeyDown;
    using GScrollView::OnVScroll;

protected:
    BOOL OnEraseBkgnd(CDC *dc) override;

    CardPrintInfo m_info;
    std::vector<CardDrawInfo> m_draw;
    // The cards of each page, in document order, so that a page touches only its own.
    std::vector<std::vector<int>> m_pages;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_pageCount = 0;
    bool m_bPrinting = false;
    bool m_bBuilt = false;
    int m_printed = 0;
};

#endif
