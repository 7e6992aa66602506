// StateHandler: the default behaviour of a kiosk screen, its forwarding to the view and the
// layout of its text buttons.
#include "screens/StateHandler.h"

#include <algorithm>

#include "CChildView.h"
#include "MainApp.h"
#include "fennick/AppConfig.h"
#include "lintrel/XDC.h"

using zeviq::ZKString;

namespace {

// A string of the program's table, or its English text when the table lacks it.
ZKString programString(unsigned id, const char *fallback)
{
    ZKString text = ZKString::fromResource(id);
    return text.isEmpty() ? ZKString(fallback) : text;
}

} // namespace

StateHandler::StateHandler(CChildView *view, int index) : m_view(view), m_index(index) {}

StateHandler::~StateHandler() = default;

bool StateHandler::onInput(const ZKString &) { return false; }

bool StateHandler::onChar(UINT) { return false; }

bool StateHandler::onKeyDown(UINT) { return false; }

COLORREF StateHandler::getBackgroundColor() { return DefaultColor; }

COLORREF StateHandler::getTextColor() { return DefaultColor; }

bool StateHandler::activate(int)
{
    if (theAppConfig.isEnabled(MainApp::ModuleGuests)) {
        showButton(CChildView::ButtonGuestIn, true);
        showButton(CChildView::ButtonGuestOut, true);
    }
    if (theAppConfig.isEnabled(MainApp::ModuleVisitors)) {
        const bool visitors = theApp.m_visitorMode != 0;
        showButton(CChildView::ButtonVisitorIn, visitors);
        showButton(CChildView::ButtonVisitorOut, visitors);
    }
    showButton(CChildView::ButtonCancel, false);
    return true;
}

bool StateHandler::onClick(int, int) { return false; }

int StateHandler::getKeyboard() { return NoKeyboard; }

int StateHandler::contentHeight(XDC &, int) { return 0; }

bool StateHandler::canCancel() { return true; }

bool StateHandler::enter(int param, int nextParam, int timeoutMs)
{
    setState(m_index, param, ZKString(), m_index, nextParam, timeoutMs);
    return true;
}

void StateHandler::setState(int state, int param, const ZKString &text, int nextState,
                            int nextParam, int timeoutMs)
{
    if (m_view) {
        m_view->setState(state, param, text, nextState, nextParam, timeoutMs);
    }
}

void StateHandler::showButton(int id, bool enabled)
{
    if (m_view) {
        m_view->showButton(id, enabled);
    }
}

TextButton *StateHandler::findButton(int id)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].id() == id) {
            return &m_buttons[i];
        }
    }
    return nullptr;
}

TextButton *StateHandler::buttonAt(zeviq::ZKArray<TextButton> &buttons, int x, int y)
{
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i].contains(x, y)) {
            return &buttons[i];
        }
    }
    return nullptr;
}

int StateHandler::layoutButtons(zeviq::ZKArray<TextButton> &buttons, XDC &dc, const CRect &area,
                                unsigned flags, int hGap, int vGap)
{
    if (buttons.isEmpty()) {
        return 0;
    }
    int widest = 0;
    int highest = 0;
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i].measure(dc);
        widest = std::max(widest, buttons[i].m_width);
        highest = std::max(highest, buttons[i].m_height);
    }
    const int cellWidth = widest + 8;
    const int cellHeight = highest + 8;
    // The cells' places from the area's top-left corner, wrapping at its right (or bottom)
    // edge; every pass walks the same places.
    auto walk = [&](auto &&place) {
        int x = area.left;
        int y = area.top;
        for (int i = 0; i < buttons.size(); ++i) {
            place(i, x, y);
            if (flags & ByColumn) {
                y += cellHeight + vGap;
                if (y + cellHeight > area.bottom) {
                    y = area.top;
                    x += cellWidth + hGap;
                }
            } else {
                x += cellWidth + hGap;
                if (x + cellWidth > area.right) {
                    x = area.left;
                    y += cellHeight + vGap;
                }
            }
        }
    };
    int right = area.left;
    int bottom = area.top;
    walk([&](int, int x, int y) {
        right = std::max(right, x + cellWidth);
        bottom = std::max(bottom, y + cellHeight);
    });
    if (!(flags & MeasureOnly)) {
        int dx = 0;
        int dy = 0;
        if (flags & CenterH) {
            dx = (area.right - right) / 2;
        } else if (flags & AlignRight) {
            dx = area.right - right;
        }
        if (flags & CenterV) {
            dy = (area.bottom - bottom) / 2;
        } else if (flags & AlignBottom) {
            dy = area.bottom - bottom;
        }
        walk([&](int i, int x, int y) {
            buttons[i].draw(dc, CRect(x + dx, y + dy, x + dx + cellWidth, y + dy + cellHeight));
        });
    }
    return bottom - area.top;
}

void StateHandler::setYesNoButtons()
{
    GFont font = theApp.m_styles[TextStyle::FieldValue].font;
    font.color(0xFFFFFF);
    m_buttons.clear();
    m_buttons.add(TextButton(programString(YesId, "Yes"), YesId, 0x00C800, 0x006400, font));
    m_buttons.add(TextButton(programString(NoId, "No"), NoId, 0x0000C8, 0x000064, font));
}
