// The confirming control screens' common part: their Yes and No, their answers and drawing.
#include "screens/ConfirmationHandler.h"

#include "CChildView.h"
#include "MainApp.h"
#include "fennick/Fennick.h"
#include "lintrel/XDC.h"
#include "screens/ScreenText.h"

using zeviq::ZKString;

// Asks a yes or no question and acts on the answer, whichever way it comes. activate() keeps the
// parameter and sets up the buttons; a typed line, a click or Escape then leads either to
// confirm(), which the derived screen supplies, or to goHome(). A derived screen reports its
// outcome through showResult().
bool ConfirmationHandler::activate(int param)
{
    m_param = param;
    setYesNoButtons();
    return true;
}

void ConfirmationHandler::draw(XDC &dc, CRect &area)
{
    const GFont heading = ScreenText::font(TextStyle::Heading, m_view->m_textColor);
    const int line = ScreenText::lineHeight(dc, heading);
    // With area.top at 0 and a line height of 30, the prompt fills 30 to 60 and the buttons start
    // at 90.
    CRect band(area.left, area.top + line, area.right, area.top + 2 * line);
    dc.drawText(prompt(), band, XDC::CenterH | XDC::CenterV, heading, XDC::KeepTextColor);
    const CRect below(area.left, area.top + 3 * line, area.right, area.bottom);
    const int buttons = layoutButtons(m_buttons, dc, below, CenterH, 20, 20);
    // What is typed as the answer shows as it is typed, a line below the buttons.
    const GFont value = ScreenText::font(TextStyle::FieldValue, m_view->m_textColor);
    ScreenText::drawCentred(dc, value, m_view->m_input, area, below.top + buttons + line);
}

bool ConfirmationHandler::onInput(const ZKString &line)
{
    // Anything not recognised as yes counts as a no.
    if (theFennick.isYes(line))
        confirm();
    else
        goHome();
    return true;
}

bool ConfirmationHandler::onChar(UINT ch)
{
    // 27 is Escape; other characters are reported as not handled.
    if (ch != 27)
        return false;
    goHome();
    return true;
}

bool ConfirmationHandler::onClick(int x, int y)
{
    if (const TextButton *button = buttonAt(m_buttons, x, y)) {
        if (button->id() == YesId)
            confirm();
        else if (button->id() == NoId)
            goHome();
    }
    return false;
}

void ConfirmationHandler::goHome() { setState(6, 0, ZKString(), 0, 0, 0); }

void ConfirmationHandler::showResult(int state, const ZKString &text)
{
    setState(state, 0, text, 6, 0, theApp.getDisplayTimeout());
}
