// The message screens: drawing the state text and the colours of each kind.
#include "screens/MessageHandler.h"

#include "CChildView.h"
#include "MainApp.h"
#include "lintrel/XDC.h"

namespace turnel {

namespace {

// Paints the view's current state text and picks the colours behind it. One draw serves all kinds
// of message: a kind differs only in its two colour getters, which read the application object
// anew at each call, so a changed style shows without rebuilding the screen.
const TextStyle &style(int index) { return theApp.m_styles[static_cast<size_t>(index)]; }

} // namespace

void MessageHandler::draw(XDC &dc, CRect &area)
{
    // Without a view or a text nothing is painted and the device context stays untouched.
    if (!m_view || m_view->m_stateText.isEmpty()) {
        return;
    }
    const zeviq::ZKString &text = m_view->m_stateText;
    // A copy, so that setting the view's text colour leaves the shared style as it is.
    GFont font = style(TextStyle::FieldValue).font;
    font.color(m_view->m_textColor);
    XDCSave save(dc);
    font.select(dc);
    const int lineHeight = dc.GetTextExtent(text).cy;
    // Two text lines stay free above: with area.top 100 and a line height of 30 the text starts at
    // 160.
    CRect rect(area.left, area.top + 2 * lineHeight, area.right, area.bottom);
    dc.draw(text, rect, XDC::CenterH);
}

COLORREF ErrorMessageHandler::getBackgroundColor() { return style(TextStyle::Error).background; }

COLORREF ErrorMessageHandler::getTextColor() { return style(TextStyle::Error).font.color(); }

COLORREF WarningMessageHandler::getBackgroundColor()
{
    return style(TextStyle::Warning).background;
}

COLORREF WarningMessageHandler::getTextColor() { return style(TextStyle::Warning).font.color(); }

COLORREF SuccessMessageHandler::getBackgroundColor()
{
    return style(TextStyle::Accepted).background;
}

COLORREF SuccessMessageHandler::getTextColor() { return style(TextStyle::Accepted).font.color(); }

COLORREF ColorMessageHandler::getBackgroundColor() { return theApp.m_colorMessageBackground; }

COLORREF ColorMessageHandler::getTextColor() { return theApp.m_colorMessageText; }

} // namespace turnel
