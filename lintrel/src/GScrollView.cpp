// The scrolling view: its scroll ranges, the position in divisor units, and the keys and
// scroll bars that move it.
#include "lintrel/GScrollView.h"

#include <algorithm>

// Keeps the scroll bars of a view in step with its content and turns keys and bar messages into
// new positions. SetScrollSizes sets both ranges and the divisor, on which the vertical
// conversions between pixels and bar units depend. Line and page moves go through
// AdjustScrollPosition, which takes pixel distances and limits the result; jumps to an edge go
// through ScrollToPosition with a pixel target, and thumb drags write the bar position directly.
// The bars themselves hold the position, and a repaint is requested only when it changes.
IMPLEMENT_DYNAMIC(GScrollView, CView)

GScrollView::GScrollView() : m_font(zeviq::ZKString(u"Arial"), 10) {}

BOOL GScrollView::PreCreateWindow(CREATESTRUCT &cs)
{
    cs.style |= WS_VSCROLL; // always there, so showing it never refits the content
    return CView::PreCreateWindow(cs);
}

CRect GScrollView::clientRect() const
{
    CRect r;
    GetClientRect(&r);
    return r;
}

// Gives the step sizes for scrolling: the height of a blank is one line, and four blank widths are
// one sideways step. The old font goes back before the device context is released.
CSize GScrollView::blankSize()
{
    CClientDC dc(this);
    CFont *old = m_font.select(&dc);
    const CSize size = dc.GetTextExtent(CString(" "));
    dc.SelectObject(old);
    return size;
}

// Horizontal bar units are pixels; vertical ones are pixels divided by m_divisor, so the divisor
// has to be set before the vertical range is computed.
void GScrollView::SetScrollSizes(const CSize &size)
{
    const CRect client = clientRect();
    SCROLLINFO horizontal;
    horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    horizontal.nMin = 0;
    horizontal.nMax = static_cast<int>(size.cx);
    horizontal.nPage = static_cast<UINT>(std::max(0, client.Width()));
    horizontal.nPos = std::min(GetScrollPos(SB_HORZ), static_cast<int>(size.cx));
    SetScrollInfo(SB_HORZ, &horizontal, TRUE);

    // Keeps the vertical maximum at 32767 or less, because the scroll messages carry the thumb
    // position in 16 bits. A height of 100000 gives 100000 / 32768 + 1 = 4 and a maximum of 25000;
    // anything below 32768 keeps divisor 1, where units equal pixels.
    m_divisor = size.cy < 0 ? 1 : static_cast<int>(size.cy) / 32768 + 1;
    SCROLLINFO vertical;
    vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    vertical.nMin = 0;
    vertical.nMax = static_cast<int>(size.cy) / m_divisor;
    vertical.nPage = static_cast<UINT>(std::max(0, client.Height() / m_divisor));
    vertical.nPos = std::min(GetScrollPos(SB_VERT), vertical.nMax);
    SetScrollInfo(SB_VERT, &vertical, TRUE);
}

// The vertical result is a multiple of m_divisor, so a pixel position between two units is not
// reported back: with divisor 4, scrolling to 10 stores 2 and reads as 8.
CPoint GScrollView::GetScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT) * m_divisor);
}

void GScrollView::ScrollToPosition(const CPoint &point)
{
    bool moved = false;
    if (point.x != GetScrollPos(SB_HORZ)) {
        SetScrollPos(SB_HORZ, point.x);
        moved = true;
    }
    // Compared in scroll units: a pixel position is not a unit position once the divisor is
    // above 1.
    const int y = point.y / m_divisor;
    if (y != GetScrollPos(SB_VERT)) {
        SetScrollPos(SB_VERT, y);
        moved = true;
    }
    if (moved) {
        // Moving the bar does not move what is on screen, so the whole client area is painted
        // again.
        Invalidate();
    }
}

void GScrollView::AdjustScrollPosition(int dx, int dy)
{
    bool moved = false;
    auto adjust = [this, &moved](int bar, int by) {
        SCROLLINFO info;
        GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE | SIF_POS);
        // The last position still shows a full page. When the page is larger than the range, the
        // difference is negative and becomes 0, which also keeps the bounds of the clamp in order.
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
        // Pixels become bar units here, rounded towards zero: with divisor 4 a step of 18 pixels
        // moves 4 units, which is 16 pixels.
        adjust(SB_VERT, dy / m_divisor);
    }
    if (moved) {
        Invalidate();
    }
}

void GScrollView::OnScrollUp() { AdjustScrollPosition(0, -blankSize().cy); }

void GScrollView::OnScrollDown() { AdjustScrollPosition(0, blankSize().cy); }

void GScrollView::OnScrollLeft() { AdjustScrollPosition(-4 * blankSize().cx, 0); }

void GScrollView::OnScrollRight() { AdjustScrollPosition(4 * blankSize().cx, 0); }

// A page is the client height less one line, so the line at the edge stays visible as a guide: 300
// pixels with lines of 16 move by 284. A window lower than one line moves by a line instead of
// backwards.
void GScrollView::OnScrollPageUp()
{
    const int line = blankSize().cy;
    const int step = clientRect().Height() - line;
    AdjustScrollPosition(0, -(step < 0 ? line : step));
}

void GScrollView::OnScrollPageDown()
{
    const int line = blankSize().cy;
    const int step = clientRect().Height() - line;
    AdjustScrollPosition(0, step < 0 ? line : step);
}

void GScrollView::OnScrollPageLeft()
{
    const int blanks = 4 * blankSize().cx;
    const int step = clientRect().Width() - blanks;
    AdjustScrollPosition(-(step < 0 ? blanks : step), 0);
}

void GScrollView::OnScrollPageRight()
{
    const int blanks = 4 * blankSize().cx;
    const int step = clientRect().Width() - blanks;
    AdjustScrollPosition(step < 0 ? blanks : step, 0);
}

// The vertical position is passed back as it was read; being a multiple of the divisor, it
// converts to the same unit and that bar stays put.
void GScrollView::OnScrollHome() { ScrollToPosition(CPoint(0, GetScrollPosition().y)); }

void GScrollView::OnScrollEnd()
{
    const int right = std::max(0, static_cast<int>(contentSize().cx) - clientRect().Width());
    ScrollToPosition(CPoint(right, GetScrollPosition().y));
}

void GScrollView::OnScrollPageHome() { ScrollToPosition(CPoint(0, 0)); }

void GScrollView::OnScrollPageEnd()
{
    const CRect client = clientRect();
    const CSize content = contentSize();
    ScrollToPosition(CPoint(std::max(0, static_cast<int>(content.cx) - client.Width()),
                            std::max(0, static_cast<int>(content.cy) - client.Height())));
}

// The modifiers are read once and hold for all repeats. Control matters only for Home and End,
// where it selects the corner of the content instead of the row's edge; Shift matters only for
// Left and Right, where it turns a step into a page.
void GScrollView::OnKeyDown(UINT key, UINT repeat, UINT)
{
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    for (UINT i = 0; i < repeat; ++i) {
        switch (key) {
        case VK_PRIOR: OnScrollPageUp(); break;
        case VK_NEXT: OnScrollPageDown(); break;
        case VK_HOME: control ? OnScrollPageHome() : OnScrollHome(); break;
        case VK_END: control ? OnScrollPageEnd() : OnScrollEnd(); break;
        case VK_LEFT: shift ? OnScrollPageLeft() : OnScrollLeft(); break;
        case VK_RIGHT: shift ? OnScrollPageRight() : OnScrollRight(); break;
        case VK_UP: OnScrollUp(); break;
        case VK_DOWN: OnScrollDown(); break;
        default: break;
        }
    }
}

void GScrollView::OnVScroll(UINT code, UINT position, CScrollBar *)
{
    switch (code) {
    case SB_LINEUP: OnScrollUp(); break;
    case SB_LINEDOWN: OnScrollDown(); break;
    case SB_PAGEUP: OnScrollPageUp(); break;
    case SB_PAGEDOWN: OnScrollPageDown(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position arrives in bar units already, so it is stored without applying the
        // divisor.
        if (static_cast<int>(position) != GetScrollPos(SB_VERT)) {
            SetScrollPos(SB_VERT, static_cast<int>(position));
            Invalidate();
        }
        break;
    // Top and bottom also move the horizontal bar, to the left and right edge respectively.
    case SB_TOP: ScrollToPosition(CPoint(0, 0)); break;
    case SB_BOTTOM: OnScrollPageEnd(); break;
    default: break;
    }
}

void GScrollView::OnHScroll(UINT code, UINT position, CScrollBar *)
{
    switch (code) {
    case SB_LINELEFT: OnScrollLeft(); break;
    case SB_LINERIGHT: OnScrollRight(); break;
    case SB_PAGELEFT: OnScrollPageLeft(); break;
    case SB_PAGERIGHT: OnScrollPageRight(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Tracking sends many messages for one place, and the comparison spares a repaint for each
        // of those.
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
