// The page view: the page fitted to the window's width and drawn with a border on white,
// scrolled by the wheel as well, and paginated for the printer inside the margins.
#include "lintrel/GPageView.h"

#include "mfc/CPrintInfo.h"

IMPLEMENT_DYNCREATE(GPageView, GScrollView)

namespace {

// The border around the page in the window: left and right, top and bottom.
constexpr int BorderX = 12;
constexpr int BorderY = 6;

} // namespace

GPageView::GPageView() : m_margin(10, 10, 15, 15)
{
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

void GPageView::Rebuild()
{
    BuildPage();
    m_page.recalculate(GPage::ChangeContent);
    CClientDC dc(this);
    m_page.fit(&dc, clientRect());
}

void GPageView::OnDraw(CDC *dc)
{
    if (m_bPrinting) {
        return;
    }
    if (!m_bPageBuilt) {
        BuildPage();
    }
    CRect r = clientRect();
    r.DeflateRect(BorderX, BorderY);
    SetScrollSizes(CSize(m_page.width() + 2 * BorderX, m_page.height() + 2 * BorderY));
    const CPoint scrolled = GetScrollPosition();
    r.left -= scrolled.x;
    r.right -= scrolled.x;
    r.top -= scrolled.y;
    m_page.draw(dc, r);
    SetScrollSizes(CSize(m_page.width() + 2 * BorderX, m_page.height() + 2 * BorderY));
    // A page built or refitted here may have become wider than the window since the last
    // resize: its horizontal bar comes with it, not only with the next resize.
    CRect inside = clientRect();
    inside.DeflateRect(BorderX, BorderY);
    EnableScrollBarCtrl(SB_HORZ, m_page.width() > inside.Width());
}

BOOL GPageView::OnEraseBkgnd(CDC *dc)
{
    dc->FillSolidRect(clientRect(), RGB(255, 255, 255));
    return TRUE;
}

void GPageView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    EnableScrollBarCtrl(SB_VERT, TRUE);
    CRect client = clientRect();
    if (cx != 0 && cx != m_page.width() + 2 * BorderX) {
        m_page.recalculate(GPage::ChangeSize);
        client.DeflateRect(BorderX, BorderY);
        CClientDC dc(this);
        m_page.fit(&dc, client);
        SetScrollSizes(CSize(m_page.width() + 2 * BorderX, m_page.height() + 2 * BorderY));
        Invalidate(TRUE);
    }
    EnableScrollBarCtrl(SB_HORZ, m_page.width() > client.Width());
}

BOOL GPageView::OnMouseWheel(UINT, short delta, CPoint)
{
    const int turns = delta / WHEEL_DELTA;
    for (int i = 0; i < turns; ++i) {
        OnScrollUp();
    }
    for (int i = 0; i < -turns; ++i) {
        OnScrollDown();
    }
    return TRUE;
}

void GPageView::GetPrintRect(CDC *dc, CRect &rect) { rect = GetPrintableRect(*dc, m_margin); }

BOOL GPageView::OnPreparePrinting(CPrintInfo *info)
{
    if (!m_bPageBuilt) {
        BuildPage();
    }
    m_page.recalculate(GPage::ChangePrinting);
    return DoPreparePrinting(info);
}

void GPageView::OnBeginPrinting(CDC *dc, CPrintInfo *info)
{
    m_bPrinting = true;
    CRect rect;
    GetPrintRect(dc, rect);
    m_page.recalculate(GPage::ChangePrinting);
    m_page.fit(dc, rect);
    info->SetMaxPage(static_cast<UINT>(m_page.getPageCount()));
}

void GPageView::OnPrint(CDC *dc, CPrintInfo *info)
{
    CRect rect;
    GetPrintRect(dc, rect);
    m_page.draw(dc, rect, static_cast<int>(info->m_nCurPage) - 1);
}

void GPageView::OnEndPrinting(CDC *, CPrintInfo *)
{
    m_page.recalculate(GPage::ChangePrinting); // the next paint fits it for the window again
    m_bPrinting = false;
}
