// The page view: the page fitted to the window's width and drawn with a border on white,
// scrolled by keys, wheel and scroll bars, and paginated for the printer inside the margins.
#include "lintrel/GPageView.h"

#include <algorithm>

#include "mfc/CPrintInfo.h"

IMPLEMENT_DYNCREATE(GPageView, CView)

namespace {

// The border around the page in the window: left and right, top and bottom.
constexpr int BorderX = 12;
constexpr int BorderY = 6;

} // namespace

GPageView::GPageView() : m_font(zeviq::ZKString(u"Arial"), 10), m_margin(10, 10, 15, 15)
{
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

BOOL GPageView::PreCreateWindow(CREATESTRUCT &cs)
{
    cs.style |= WS_VSCROLL; // always there, so showing it never refits the page
    return CView::PreCreateWindow(cs);
}

CRect GPageView::clientRect() const
{
    CRect r;
    GetClientRect(&r);
    return r;
}

CSize GPageView::blankSize()
{
    CClientDC dc(this);
    CFont *old = m_font.select(&dc);
    const CSize size = dc.GetTextExtent(CString(" "));
    dc.SelectObject(old);
    return size;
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
    SetScrollSizes(MM_TEXT, CSize(m_page.width() + 2 * BorderX, m_page.height() + 2 * BorderY));
    const CPoint scrolled = GetScrollPosition();
    r.left -= scrolled.x;
    r.right -= scrolled.x;
    r.top -= scrolled.y;
    m_page.draw(dc, r);
    SetScrollSizes(MM_TEXT, CSize(m_page.width() + 2 * BorderX, m_page.height() + 2 * BorderY));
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
        SetScrollSizes(MM_TEXT, CSize(m_page.width() + 2 * BorderX, m_page.height() + 2 * BorderY));
        Invalidate(TRUE);
    }
    EnableScrollBarCtrl(SB_HORZ, m_page.width() > client.Width());
}

void GPageView::SetScrollSizes(int, const CSize &size)
{
    const CRect client = clientRect();
    SCROLLINFO horizontal;
    horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    horizontal.nMin = 0;
    horizontal.nMax = size.cx;
    horizontal.nPage = static_cast<UINT>(std::max(0, client.Width()));
    horizontal.nPos = std::min(GetScrollPos(SB_HORZ), size.cx);
    SetScrollInfo(SB_HORZ, &horizontal, TRUE);

    m_nScrollFactor = size.cy < 0 ? 1 : size.cy / 32768 + 1;
    SCROLLINFO vertical;
    vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    vertical.nMin = 0;
    vertical.nMax = size.cy / m_nScrollFactor;
    vertical.nPage = static_cast<UINT>(std::max(0, client.Height() / m_nScrollFactor));
    vertical.nPos = std::min(GetScrollPos(SB_VERT), vertical.nMax);
    SetScrollInfo(SB_VERT, &vertical, TRUE);
}

CPoint GPageView::GetScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT) * m_nScrollFactor);
}

void GPageView::ScrollToPosition(const CPoint &point)
{
    bool moved = false;
    if (point.x != GetScrollPos(SB_HORZ)) {
        SetScrollPos(SB_HORZ, point.x);
        moved = true;
    }
    // Compared in scroll units: a pixel position is not a unit position once the factor is
    // above 1.
    const int y = point.y / m_nScrollFactor;
    if (y != GetScrollPos(SB_VERT)) {
        SetScrollPos(SB_VERT, y);
        moved = true;
    }
    if (moved) {
        Invalidate();
    }
}

void GPageView::AdjustScrollPosition(int dx, int dy)
{
    bool moved = false;
    auto adjust = [this, &moved](int bar, int by) {
        SCROLLINFO info;
        GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE | SIF_POS);
        const int last = std::max(0, info.nMax - static_cast<int>(info.nPage));
        const int position = std::clamp(info.nPos + by, 0, last);
        if (position != info.nPos) {
            SetScrollPos(bar, position);
            moved = true;
        }
    };
    if (dx != 0) {
        adjust(SB_HORZ, dx);
    }
    if (dy != 0) {
        adjust(SB_VERT, dy / m_nScrollFactor);
    }
    if (moved) {
        Invalidate();
    }
}

void GPageView::OnScrollUp() { AdjustScrollPosition(0, -blankSize().cy); }

void GPageView::OnScrollDown() { AdjustScrollPosition(0, blankSize().cy); }

void GPageView::OnScrollLeft() { AdjustScrollPosition(-4 * blankSize().cx, 0); }

void GPageView::OnScrollRight() { AdjustScrollPosition(4 * blankSize().cx, 0); }

void GPageView::OnScrollPageUp()
{
    const int line = blankSize().cy;
    const int step = clientRect().Height() - line;
    AdjustScrollPosition(0, -(step < 0 ? line : step));
}

void GPageView::OnScrollPageDown()
{
    const int line = blankSize().cy;
    const int step = clientRect().Height() - line;
    AdjustScrollPosition(0, step < 0 ? line : step);
}

void GPageView::OnScrollPageLeft()
{
    const int blanks = 4 * blankSize().cx;
    const int step = clientRect().Width() - blanks;
    AdjustScrollPosition(-(step < 0 ? blanks : step), 0);
}

void GPageView::OnScrollPageRight()
{
    const int blanks = 4 * blankSize().cx;
    const int step = clientRect().Width() - blanks;
    AdjustScrollPosition(step < 0 ? blanks : step, 0);
}

void GPageView::OnScrollHome() { ScrollToPosition(CPoint(0, GetScrollPosition().y)); }

void GPageView::OnScrollEnd()
{
    const int right = std::max(0, m_page.width() - clientRect().Width());
    ScrollToPosition(CPoint(right, GetScrollPosition().y));
}

void GPageView::OnScrollPageHome() { ScrollToPosition(CPoint(0, 0)); }

void GPageView::OnScrollPageEnd()
{
    const CRect client = clientRect();
    ScrollToPosition(CPoint(std::max(0, m_page.width() - client.Width()),
                            std::max(0, m_page.height() - client.Height())));
}

void GPageView::OnKeyDown(UINT key, UINT repeat, UINT)
{
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    for (UINT i = 0; i < repeat; ++i) {
        switch (key) {
        case VK_PRIOR: OnScrollPageUp(); break;
        case VK_NEXT: OnScrollPageDown(); break;
        case VK_END: control ? OnScrollPageEnd() : OnScrollEnd(); break;
        case VK_HOME: control ? ScrollToPosition(CPoint(0, 0)) : OnScrollHome(); break;
        case VK_LEFT: shift ? OnScrollPageLeft() : OnScrollLeft(); break;
        case VK_RIGHT: shift ? OnScrollPageRight() : OnScrollRight(); break;
        case VK_UP: OnScrollUp(); break;
        case VK_DOWN: OnScrollDown(); break;
        default: break;
        }
    }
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

void GPageView::OnVScroll(UINT code, UINT position, CScrollBar *)
{
    switch (code) {
    case SB_LINEUP: OnScrollUp(); break;
    case SB_LINEDOWN: OnScrollDown(); break;
    case SB_PAGEUP: OnScrollPageUp(); break;
    case SB_PAGEDOWN: OnScrollPageDown(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        if (static_cast<int>(position) != GetScrollPos(SB_VERT)) {
            SetScrollPos(SB_VERT, static_cast<int>(position));
            Invalidate();
        }
        break;
    case SB_TOP: ScrollToPosition(CPoint(0, 0)); break;
    case SB_BOTTOM: OnScrollPageEnd(); break;
    default: break;
    }
}

void GPageView::OnHScroll(UINT code, UINT position, CScrollBar *)
{
    switch (code) {
    case SB_LINELEFT: OnScrollLeft(); break;
    case SB_LINERIGHT: OnScrollRight(); break;
    case SB_PAGELEFT: OnScrollPageLeft(); break;
    case SB_PAGERIGHT: OnScrollPageRight(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        if (static_cast<int>(position) != GetScrollPos(SB_HORZ)) {
            SetScrollPos(SB_HORZ, static_cast<int>(position));
            Invalidate();
        }
        break;
    case SB_LEFT: OnScrollHome(); break;
    case SB_RIGHT: OnScrollEnd(); break;
    default: break;
    }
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
