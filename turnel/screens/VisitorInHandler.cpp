// The visitor-in screen: its steps, the confirmation, the visitor stored and its entry logged.
#include "screens/VisitorInHandler.h"

#include <algorithm>

#include "CChildView.h"
#include "MainApp.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Member.h"
#include "fennick/Fennick.h"
#include "lintrel/XDC.h"
#include "screens/KioskEvents.h"

using zeviq::ZKString;

VisitorInHandler::VisitorInHandler(CChildView *view, int index) : StateHandler(view, index) {}

bool VisitorInHandler::activate(int param)
{
    showButton(CChildView::ButtonCancel, true);
    m_buttons.clear();
    m_step = param;
    if (param == Start) {
        m_view->m_member.clear();
        m_step = Title;
    }
    if (m_step == Confirm)
        setYesNoButtons();
    return true;
}

bool VisitorInHandler::onInput(const ZKString &line)
{
    Member &m = m_view->m_member;
    m.validateContactInfo();
    switch (m_step) {
    case Title:
        m.contact().title(line);
        enter(FirstNames, 0, 0);
        break;
    case FirstNames:
        m.contact().name(line);
        enter(Surname, 0, 0);
        break;
    case Surname:
        m.contact().surname(line);
        enter(Confirm, 0, 0);
        break;
    case Confirm:
        if (theFennick.isYes(line))
            accept();
        else if (theFennick.isNo(line))
            cancel();
        break;
    default: break;
    }
    return true;
}

bool VisitorInHandler::onChar(UINT ch)
{
    if (ch != 27)
        return false;
    if (m_step <= Title)
        setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
    else
        enter(m_step - 1, 0, 0);
    return true;
}

bool VisitorInHandler::onClick(int x, int y)
{
    if (m_step != Confirm)
        return false;
    TextButton *button = buttonAt(m_buttons, x, y);
    if (!button)
        return false;
    if (button->id() == YesId)
        accept();
    else
        cancel();
    return true;
}

void VisitorInHandler::accept()
{
    const int timeout = theApp.getDisplayTimeout();
    Member &m = m_view->m_member;
    const zeviq::ZKDate today = DabrikClock::today();
    m.organisation(theApp.m_organisation.id());
    m.type(theApp.m_visitorMemberType);
    m.joined(today);
    m.renewed(today);
    m.expires(today);
    m.visitor(true);
    if (!kioskevents::storeMember(m)) {
        setState(CChildView::StateError, 0, "The visitor could not be added - please try again",
                 CChildView::StateScanCard, 0, timeout);
        return;
    }
    if (!kioskevents::logVisit(m.id(), m.type(), kioskevents::Entry)) {
        setState(CChildView::StateError, 0,
                 "Visitor added, but the entry could not be logged - please try again",
                 CChildView::StateScanCard, 0, timeout);
        return;
    }
    kioskevents::announceVisit(m, kioskevents::Entry, "visitorentered");
    m_view->refreshTotals();
    setState(CChildView::StateSuccess, 0, "Visitor Added and Entry Logged",
             CChildView::StateScanCard, 0, timeout);
}

void VisitorInHandler::cancel()
{
    setState(CChildView::StateWarning, 0, "Visitor Cancelled", CChildView::StateScanCard, 0,
             theApp.getDisplayTimeout());
}

int VisitorInHandler::getKeyboard() { return m_step == Confirm ? NoKeyboard : FullKeyboard; }

bool VisitorInHandler::canCancel()
{
    showButton(CChildView::ButtonCancel, false);
    return true;
}

void VisitorInHandler::draw(XDC &dc, CRect &area) { layOut(dc, area, true); }

int VisitorInHandler::contentHeight(XDC &dc, int width)
{
    return layOut(dc, CRect(0, 0, width, 0), false);
}

int VisitorInHandler::layOut(XDC &dc, const CRect &area, bool paint)
{
    const COLORREF ink = m_view->m_textColor;
    GFont fieldName = theApp.m_styles[TextStyle::FieldName].font;
    GFont fieldValue = theApp.m_styles[TextStyle::FieldValue].font;
    fieldName.color(ink);
    fieldValue.color(ink);
    XDCSave save(dc);
    Member &m = m_view->m_member;
    const struct {
        unsigned label;
        const char *field;
    } rows[] = {{20056, "title"}, {20048, "name"}, {20049, "surname"}};

    fieldName.select(dc);
    int labelWidth = 0, labelHeight = 0;
    for (const auto &row : rows) {
        const CSize e = dc.GetTextExtent(ZKString::fromResource(row.label));
        labelWidth = std::max(labelWidth, static_cast<int>(e.cx));
        labelHeight = std::max(labelHeight, static_cast<int>(e.cy));
    }
    const int blank = dc.GetTextExtent(" ").cx;
    const int valueLeft = area.left + labelWidth + blank;
    int y = area.top + labelHeight;
    CRect line(area.left, y, area.right, y + labelHeight);
    if (paint)
        dc.drawText(ZKString::fromResource(20055), line, XDC::CenterH | XDC::SingleLine);
    y += 2 * labelHeight;

    const int shownRows = std::min(m_step, 3);
    for (int i = 0; i < shownRows; ++i, y += labelHeight) {
        if (!paint)
            continue;
        fieldName.select(dc);
        CRect label(area.left, y, area.left + labelWidth, y + labelHeight);
        dc.drawText(ZKString::fromResource(rows[i].label), label, XDC::Right | XDC::SingleLine);
        fieldValue.select(dc);
        const ZKString value = m_step == i + 1 ? m_view->m_input + "|" : m.getString(rows[i].field);
        CRect text(valueLeft, y, area.right, y + labelHeight);
        dc.drawText(value, text, XDC::SingleLine);
    }
    if (m_step == Confirm) {
        fieldName.select(dc);
        CRect label(area.left, y, area.left + labelWidth, y + labelHeight);
        if (paint)
            dc.drawText(ZKString::fromResource(20034), label, XDC::Right | XDC::SingleLine);
        y += std::max(labelHeight,
                      layoutButtons(m_buttons, dc, CRect(valueLeft, y, area.right, area.bottom),
                                    paint ? 0 : MeasureOnly, 4, 4));
    }
    return y - area.top;
}
