// The waiting indicator: its bounds, its glow and its painting.
#include "fennick/WaitingStatic.h"

#include "mfc/CDC.h"

#include <algorithm>
#include <cstdlib>

namespace {
// A message the indicator swallows, as the control it stands for did.
constexpr UINT SwallowedMessage = WM_USER + 55;
} // namespace

void WaitingStatic::SetMaximum(int maximum)
{
    m_maximum = std::max(maximum, 1);
    m_position = std::clamp(m_position, 0, m_maximum);
}

void WaitingStatic::SetPosition(int position) { m_position = std::clamp(position, 0, m_maximum); }

std::vector<WaitingStatic::Strip> WaitingStatic::glow(int width) const
{
    std::vector<Strip> strips;
    const int centre = width * m_position / m_maximum;
    for (int i = -10; i <= 9; ++i) {
        const int left = centre - 22 + StripWidth * (i + 10);
        if (left < 0 || left + StripWidth > width)
            continue;
        // Brightest (250) at the centre, down to 0 on the left and 25 on the right.
        const int green = ((-25 * std::abs(i) - 6) % 256 + 256) % 256;
        strips.push_back({left, RGB(0, green, 0)});
    }
    return strips;
}

LRESULT WaitingStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SwallowedMessage)
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL WaitingStatic::OnEraseBkgnd(CDC *dc)
{
    CRect rect;
    GetClientRect(&rect);
    dc->FillSolidRect(rect, m_background);
    return TRUE;
}

void WaitingStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    for (const Strip &strip : glow(rect.Width()))
        dc.FillSolidRect(rect.left + strip.left, rect.top, StripWidth, rect.Height(), strip.color);
}
