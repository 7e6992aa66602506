// WaitingStatic: the waiting indicator, a green glow that its owner moves along the control.
#ifndef FENNICK_WAITINGSTATIC_H
#define FENNICK_WAITINGSTATIC_H

#include "mfc/CWnd.h"

#include <vector>

class WaitingStatic : public CWnd {
public:
    // One strip of the glow: its left edge in the control and its colour.
    struct Strip {
        int left;
        COLORREF color;
        bool operator==(const Strip &) const = default;
    };
    static constexpr int StripWidth = 2;

    WaitingStatic() = default;

    // Below 1 the maximum is 1; the position is held to 0 up to the maximum.
    void SetMaximum(int maximum);
    int GetMaximum() const { return m_maximum; }
    void SetPosition(int position);
    int GetPosition() const { return m_position; }
    COLORREF m_background = 0;

    // The strips drawn in a control of that width: twenty round the place the position
    // stands for, brightest in the middle, without those that would leave the control.
    std::vector<Strip> glow(int width) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnEraseBkgnd(CDC *dc) override;
    void OnPaint() override;

private:
    int m_position = 0;
    int m_maximum = 100;
};

#endif
