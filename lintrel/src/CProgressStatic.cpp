// The progress label: the bar painted as its background and the text drawn twice, the second
// time in the bar's text colour and clipped to the bar.
#include "lintrel/CProgressStatic.h"

#include <algorithm>

#include "lintrel/CDCSave.h"
#include "src/StaticLook.h"

CProgressStatic::CProgressStatic()
    : CColorStatic(SystemColor, SystemColor, FromWindowStyle),
      m_barColour(GetSysColor(COLOR_HIGHLIGHT)), m_barTextColour(GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

// Left alignment has no bit of its own: it is what remains once the centre and right bits are
// gone. The other two clear both bits as well, so the two are not set together.
void CProgressStatic::SetLeftAlign() { ModifyStyle(SS_CENTER | SS_RIGHT, 0); }
void CProgressStatic::SetCentreAlign() { ModifyStyle(SS_CENTER | SS_RIGHT, SS_CENTER); }
void CProgressStatic::SetRightAlign() { ModifyStyle(SS_CENTER | SS_RIGHT, SS_RIGHT); }

void CProgressStatic::SetMaximum(unsigned maximum)
{
    // At least 1, so that splitAt has a divisor; a position beyond the new maximum is pulled back
    // to it.
    m_maximum = std::max(maximum, 1u);
    m_position = std::min(m_position, m_maximum);
}

// Stores the clamped value without repainting.
void CProgressStatic::SetPosition(unsigned position) { m_position = std::min(position, m_maximum); }

void CProgressStatic::repaint(BOOL now)
{
    if (now && m_hWnd) {
        Invalidate(TRUE);
        // Paints at once instead of waiting for the event loop, so that progress shows during a
        // long task that does not return to it.
        UpdateWindow();
    }
}

void CProgressStatic::SetProgressBarColour(COLORREF colour, BOOL now)
{
    m_barColour = colour;
    repaint(now);
}

void CProgressStatic::SetProgressTextColour(COLORREF colour, BOOL now)
{
    m_barTextColour = colour;
    repaint(now);
}

// The x coordinate where the bar ends, rounded down. A rectangle from 10 with width 200, at
// position 1 of 3, gives 10 + 66 = 76. paintBackground and paintText both use it, which keeps the
// bar and the text colours in step.
int CProgressStatic::splitAt(const CRect &rect) const
{
    if (m_maximum == 0) {
        return rect.left;
    }
    const unsigned position = std::min(m_position, m_maximum);
    return rect.left +
           static_cast<int>(static_cast<long long>(rect.Width()) * position / m_maximum);
}

void CProgressStatic::paintBackground(CDC &dc, CRect &rect)
{
    const int split = splitAt(rect);
    const COLORREF background = GetBackgroundColor();
    if (split > rect.left) {
        COLORREF bar = m_barColour;
        if (!IsWindowEnabled()) {
            // A disabled bar is seven eighths of the background: a component of 240 becomes 210.
            bar = RGB((GetRValue(background) * 7) >> 3, (GetGValue(background) * 7) >> 3,
                      (GetBValue(background) * 7) >> 3);
        }
        dc.FillSolidRect(CRect(rect.left, rect.top, split, rect.bottom), bar);
    }
    // With a transparent background the part beyond the bar is left as it is.
    if (split < rect.right && background != Transparent) {
        dc.FillSolidRect(CRect(split, rect.top, rect.right, rect.bottom), background);
    }
}

void CProgressStatic::paintText(CDC &dc, CRect &rect)
{
    CDCSave save(dc);
    GFont font = usesOwnFont() ? this->font() : lintrel::detail::StaticLook::windowFont(*this);
    font.select(dc);
    dc.SetBkMode(TRANSPARENT);
    const CString text = GetWindowText();
    // The text is placed by its measured width rather than by DrawText's alignment flags. Both
    // passes then start at the same left edge, and the second covers the first exactly although
    // its rectangle is narrower.
    const int width = dc.GetTextExtent(text).cx;
    CRect textRect = rect;
    const DWORD style = GetStyle();
    if (style & SS_RIGHT) {
        textRect.left = rect.right - width;
    } else if (style & SS_CENTER) {
        textRect.left = rect.left + (rect.Width() - width) / 2;
    }
    // The bar is measured on the rectangle the background was painted in, so that the text
    // changes colour exactly at the bar's edge whatever the padding.
    CRect inner;
    GetClientRect(&inner);
    inner.DeflateRect(GetBorderWidth(), GetBorderWidth());
    // With text starting at 20 and the bar ending at 76, the second pass is clipped to 20 to 76.
    // When the bar ends before the text starts, the rectangle is empty and the second pass is left
    // out.
    const CRect covered(textRect.left, textRect.top, std::min(textRect.right, splitAt(inner)),
                        textRect.bottom);
    constexpr UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const auto draw = [&](CRect r, COLORREF colour) {
        if (IsWindowEnabled()) {
            dc.SetTextColor(colour);
            dc.DrawText(text, &r, format);
            return;
        }
        // Disabled text looks engraved: a light copy one pixel down and right, then the grey text
        // over it. The colour passed in is not used here.
        CRect shifted = r;
        shifted.OffsetRect(1, 1);
        dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.DrawText(text, &shifted, format);
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        dc.DrawText(text, &r, format);
    };
    draw(textRect, GetTextColor());
    if (!covered.IsRectEmpty()) {
        draw(covered, m_barTextColour);
    }
}
