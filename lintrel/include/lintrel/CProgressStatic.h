// CProgressStatic, a coloured label whose background is a progress bar and whose text takes
// another colour where the bar covers it.
#ifndef LINTREL_CPROGRESSSTATIC_H
#define LINTREL_CPROGRESSSTATIC_H

#include "lintrel/CColorStatic.h"

class CProgressStatic : public CColorStatic {
public:
    CProgressStatic();

    void SetLeftAlign();
    void SetCentreAlign();
    void SetRightAlign();

    // 0 is kept as 1; neither setter repaints.
    void SetMaximum(unsigned maximum);
    unsigned GetMaximum() const { return m_maximum; }
    // Kept at most the maximum.
    void SetPosition(unsigned position);
    unsigned GetPosition() const { return m_position; }

    void SetProgressBarColour(COLORREF colour, BOOL redraw);
    void SetProgressTextColour(COLORREF colour, BOOL redraw);
    COLORREF GetProgressBarColour() const { return m_barColour; }
    COLORREF GetProgressTextColour() const { return m_barTextColour; }

    // Owners may also write these directly before a repaint, so painting reads a maximum of 0
    // as an empty bar and a position past the maximum as a full one.
    unsigned m_position = 0;
    unsigned m_maximum = 100;

protected:
    void paintBackground(CDC &dc, CRect &rect) override;
    void paintText(CDC &dc, CRect &rect) override;

private:
    // The right edge of the bar inside the given rectangle.
    int splitAt(const CRect &rect) const;
    void repaint(BOOL now);

    COLORREF m_barColour;
    COLORREF m_barTextColour;
};

#endif
