// TextCursor: the blinking one-pixel text cursor that the kiosk view's on-screen forms place
// beside the character being typed.
#ifndef TURNEL_TEXTCURSOR_H
#define TURNEL_TEXTCURSOR_H

#include "mfc/CWnd.h"

class TextCursor : public CWnd {
public:
    static constexpr UINT_PTR BlinkTimer = 99;
    static constexpr UINT BlinkMs = 500;

    // Moves the cursor, when its window exists, to x, y, one pixel wide and height high, and
    // shows or hides it.
    void place(int x, int y, int height, bool show);
    void hide();
    bool blinkOn() const { return m_blink; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC *dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;

private:
    bool m_blink = false;
    UINT_PTR m_timer = 0;
};

#endif
