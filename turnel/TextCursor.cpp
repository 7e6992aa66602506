// TextCursor: the blinking text cursor window of the kiosk view.
#include "TextCursor.h"

#include "mfc/CDC.h"

// Draws a one-pixel-wide cursor whose timer flips m_blink every 500 ms and has it repainted in
// black or white; the first paint starts the timer and OnClose kills it.
void TextCursor::place(int x, int y, int height, bool show)
{
    if (!IsWindow()) {
        return;
    }
    MoveWindow(x, y, 1, height);
    ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void TextCursor::hide()
{
    if (IsWindow()) {
        ShowWindow(SW_HIDE);
    }
}

void TextCursor::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, m_blink ? 0x000000 : 0xFFFFFF);
    if (!m_timer) {
        m_timer = SetTimer(BlinkTimer, BlinkMs);
    }
}

// OnPaint fills the whole client area, so a separate erase would only add flicker.
BOOL TextCursor::OnEraseBkgnd(CDC *) { return TRUE; }

void TextCursor::OnTimer(UINT_PTR id)
{
    if (id == BlinkTimer) {
        m_blink = !m_blink;
        Invalidate(TRUE);
    }
}

void TextCursor::OnClose()
{
    if (m_timer) {
        KillTimer(BlinkTimer);
        m_timer = 0;
    }
    CWnd::OnClose();
}
