// The visitor-out screen: its steps and buttons, the name search and the list of visitors, the
// list paged by buttons and navigation keys, the chosen visitor and the exit logged.
#include "screens/VisitorOutHandler.h"

#include <algorithm>

#include "CChildView.h"
#include "MainApp.h"
#include "dabrik/Dabrik.h"
#include "lintrel/XDC.h"
#include "screens/KioskEvents.h"

using zeviq::ZKString;

namespace {

constexpr COLORREF White = 0xFFFFFF;

// The column table of the list and of the chosen visitor.
const struct Column {
    unsigned label;
    const char *field;
} Columns[] = {{20073, "id"}, {20074, "type"}, {20075, "fullname"}};
constexpr int ColumnCount = 3;

GFont styleFont(int style, COLORREF colour)
{
    GFont font = theApp.m_styles[style].font;
    font.color(colour);
    return font;
}

ZKString visitorCondition()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    return "where visitor = " + (db ? db->sqlBooleanString(true) : ZKString("1"));
}

} // namespace

VisitorOutHandler::VisitorOutHandler(CChildView *view, int index) : StateHandler(view, index) {}

bool VisitorOutHandler::activate(int param)
{
    showButton(CChildView::ButtonCancel, true);
    m_buttons.clear();
    m_step = param == Start ? Menu : param;
    const GFont general = styleFont(TextStyle::GeneralButton, White);
    const auto add = [&](unsigned text, int value, int fill, int frame, const GFont &font) {
        m_buttons.add(TextButton(ZKString::fromResource(text), value, fill, frame, font));
    };
    switch (m_step) {
    case Menu:
        add(20108, SearchByName, 0xC800, 0x6400, general);
        add(20107, SelectFromList, 0xC800, 0x6400, general);
        add(20105, CancelButton, 0x804020, 0x646464, general);
        break;
    case List:
        add(20101, FirstRow, 0x804020, 0x646464, general);
        add(20102, LastRow, 0x804020, 0x646464, general);
        add(20103, PageDown, 0x804020, 0x646464, general);
        add(20104, PageUp, 0x804020, 0x646464, general);
        add(20105, Escape, 0x804020, 0x646464, general);
        m_columnWidths.clear();
        break;
    case Chosen: {
        const TextStyle &action = theApp.m_styles[TextStyle::ActionButton];
        add(20106, LogExit, action.background, action.border, action.font);
        add(20105, CancelButton, action.background, action.border, action.font);
        break;
    }
    default: break;
    }
    return true;
}

ZKString VisitorOutHandler::searchCondition(const ZKString &line)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return ZKString();
    ZKString words = line;
    words.replaceAll("\t", " ");
    words.replaceAll("\n", " ");
    ZKString condition;
    for (const ZKString &word : words.split(u' ', false)) {
        const ZKString pattern = db->sqlQuote(db->sqlLikeWildcard() + word + db->sqlLikeWildcard());
        condition += condition.isEmpty()
                         ? visitorCondition() + " and id in (select id from contact where "
                         : ZKString(" or ");
        condition += "name like " + pattern + " or surname like " + pattern;
    }
    return condition.isEmpty() ? condition : condition + ")";
}

void VisitorOutHandler::find(const ZKString &where, const ZKString &noneText, int nextState,
                             int nextParam, int timeoutMs)
{
    Member::loadRecords(m_visitors, where, ZKString());
    m_visitorCount = m_visitors.size();
    m_selectedVisitor = 0;
    m_firstRow = 0;
    if (m_visitorCount == 1)
        enter(Chosen, 0, 0);
    else if (m_visitorCount > 1)
        enter(List, 0, 0);
    else
        setState(CChildView::StateError, 0, noneText, nextState, nextParam, timeoutMs);
}

bool VisitorOutHandler::onInput(const ZKString &line)
{
    if (m_step != Search)
        return false;
    const ZKString where = searchCondition(line);
    if (!where.isEmpty())
        find(where, "No names found that match any of your search terms",
             CChildView::StateVisitorOut, Search, 2 * theApp.getDisplayTimeout());
    return true;
}

bool VisitorOutHandler::page(int key)
{
    const int before = m_firstRow, selected = m_selectedVisitor;
    switch (key) {
    case PageUp:
        if (m_firstRow >= 1) {
            m_firstRow = std::max(0, m_firstRow - m_rowsShown);
            m_selectedVisitor = m_firstRow;
        }
        break;
    case PageDown:
        if (m_firstRow + m_rowsShown <= m_visitorCount) {
            m_firstRow = std::min(m_firstRow + m_rowsShown, m_visitorCount - m_rowsShown);
            m_selectedVisitor = m_firstRow;
        }
        break;
    case LastRow:
        if (m_selectedVisitor < m_visitorCount - 1) {
            m_selectedVisitor = m_visitorCount - 1;
            if (m_selectedVisitor > m_lastRow)
                m_firstRow = m_selectedVisitor - m_rowsShown + 1;
        }
        break;
    case FirstRow:
        if (m_selectedVisitor > 0) {
            m_selectedVisitor = 0;
            m_firstRow = 0;
        }
        break;
    case RowUp:
        if (m_selectedVisitor > 0) {
            --m_selectedVisitor;
            m_firstRow = std::min(m_firstRow, m_selectedVisitor);
        }
        break;
    case RowDown:
        if (m_selectedVisitor < m_visitorCount - 1) {
            ++m_selectedVisitor;
            if (m_selectedVisitor > m_lastRow)
                m_firstRow = m_selectedVisitor - m_rowsShown + 1;
        }
        break;
    default: break;
    }
    return m_firstRow != before || m_selectedVisitor != selected;
}

bool VisitorOutHandler::onChar(UINT ch)
{
    if (ch == 27) {
        if (m_step == Menu)
            setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
        else if (m_step == Chosen && m_visitorCount > 1)
            enter(List, 0, 0);
        else
            enter(Menu, 0, 0);
        return true;
    }
    // Typed characters never page the list; it keeps them all from the input line.
    return m_step == List;
}

bool VisitorOutHandler::onKeyDown(UINT vk)
{
    if (m_step != List)
        return false;
    if (page(static_cast<int>(vk)))
        m_view->Invalidate(FALSE);
    return true;
}

bool VisitorOutHandler::onClick(int x, int y)
{
    if (m_step == List) {
        for (size_t i = 0; i < m_rowRects.size(); ++i) {
            if (m_rowRects[i].PtInRect(CPoint(x, y))) {
                m_selectedVisitor = m_firstRow + static_cast<int>(i);
                enter(Chosen, 0, 0);
                return true;
            }
        }
    }
    TextButton *button = buttonAt(m_buttons, x, y);
    if (!button)
        return false;
    const int value = button->id();
    if (value == CancelButton || value == Escape) {
        onChar(27);
    } else if (m_step == Menu && value == SearchByName) {
        enter(Search, 0, 0);
    } else if (m_step == Menu && value == SelectFromList) {
        find(visitorCondition(), "There are no visitors present", CChildView::StateScanCard, 0,
             theApp.getDisplayTimeout());
    } else if (m_step == List) {
        if (page(value))
            m_view->Invalidate(FALSE);
    } else if (m_step == Chosen && value == LogExit) {
        logExit();
    }
    return true;
}

void VisitorOutHandler::logExit()
{
    const int timeout = theApp.getDisplayTimeout();
    if (m_selectedVisitor < 0 || m_selectedVisitor >= m_visitorCount)
        return;
    Member &visitor = m_visitors[m_selectedVisitor];
    if (!kioskevents::logVisit(visitor.id(), visitor.type(), kioskevents::Exit)) {
        setState(CChildView::StateError, 0, "The exit could not be logged - please try again",
                 CChildView::StateVisitorOut, Chosen, timeout);
        return;
    }
    kioskevents::announceVisit(visitor, kioskevents::Exit, "visitorexited");
    m_view->refreshTotals();
    setState(CChildView::StateSuccess, 0, "Visitor Exit Logged", CChildView::StateScanCard, 0,
             timeout);
}

int VisitorOutHandler::getKeyboard() { return m_step == Search ? FullKeyboard : NoKeyboard; }

bool VisitorOutHandler::canCancel()
{
    showButton(CChildView::ButtonCancel, false);
    return true;
}

void VisitorOutHandler::draw(XDC &dc, CRect &area)
{
    const COLORREF ink = m_view->m_textColor;
    GFont heading = styleFont(TextStyle::Heading, ink);
    GFont fieldName = styleFont(TextStyle::FieldName, ink);
    GFont fieldValue = styleFont(TextStyle::FieldValue, ink);
    XDCSave save(dc);
    heading.select(dc);
    const int headingHeight = dc.GetTextExtent(" ").cy;
    CRect line(area.left, area.top, area.right, area.top + headingHeight);
    dc.drawText(m_step == Chosen ? "Selected Member" : "Find Member", line,
                XDC::CenterH | XDC::CenterV | XDC::SingleLine);
    const CRect below(area.left, line.bottom, area.right, area.bottom);
    switch (m_step) {
    case Menu:
        layoutButtons(m_buttons, dc,
                      CRect(area.left, area.top + 2 * headingHeight, area.right, area.bottom),
                      ByColumn | CenterH, 4, 20);
        break;
    case Search: {
        fieldName.select(dc);
        const ZKString prompt = ZKString::fromResource(20079);
        const CSize label = dc.GetTextExtent(prompt);
        const int blank = dc.GetTextExtent(" ").cx;
        const int y = below.top + label.cy;
        CRect text(area.left, y, area.right, y + label.cy);
        dc.drawText(prompt, text, XDC::SingleLine);
        fieldValue.select(dc);
        text.left += label.cx + blank;
        dc.drawText(m_view->m_input + "|", text, XDC::SingleLine);
        break;
    }
    case List: {
        const int buttons =
            layoutButtons(m_buttons, dc, below, CenterH | AlignBottom | MeasureOnly, 10, 20);
        layoutButtons(m_buttons, dc, below, CenterH | AlignBottom, 10, 20);
        drawList(dc, CRect(below.left, below.top, below.right, below.bottom - buttons - 10));
        break;
    }
    case Chosen: {
        int bottom = below.top;
        drawChosen(dc, below, bottom);
        layoutButtons(m_buttons, dc, CRect(area.left, bottom, area.right, area.bottom), CenterH, 4,
                      20);
        break;
    }
    default: break;
    }
}

void VisitorOutHandler::drawChosen(XDC &dc, const CRect &area, int &bottom)
{
    GFont fieldName = styleFont(TextStyle::FieldName, m_view->m_textColor);
    GFont fieldValue = styleFont(TextStyle::FieldValue, m_view->m_textColor);
    XDCSave save(dc);
    fieldName.select(dc);
    int labelWidth = 0, labelHeight = 0;
    for (const Column &c : Columns) {
        const CSize e = dc.GetTextExtent(ZKString::fromResource(c.label));
        labelWidth = std::max(labelWidth, static_cast<int>(e.cx));
        labelHeight = std::max(labelHeight, static_cast<int>(e.cy));
    }
    const int blank = dc.GetTextExtent(" ").cx;
    int y = area.top + labelHeight;
    if (m_selectedVisitor >= 0 && m_selectedVisitor < m_visitorCount) {
        const Member &visitor = m_visitors[m_selectedVisitor];
        for (const Column &c : Columns) {
            fieldName.select(dc);
            CRect label(area.left, y, area.left + labelWidth, y + labelHeight);
            dc.drawText(ZKString::fromResource(c.label), label, XDC::Right | XDC::SingleLine);
            fieldValue.select(dc);
            CRect value(label.right + blank, y, area.right, y + labelHeight);
            dc.drawText(visitor.getString(c.field), value, XDC::SingleLine);
            y += labelHeight;
        }
    }
    bottom = y;
}

void VisitorOutHandler::drawList(XDC &dc, const CRect &area)
{
    GFont fieldName = styleFont(TextStyle::FieldName, m_view->m_textColor);
    XDCSave save(dc);
    fieldName.select(dc);
    if (m_columnWidths.empty()) {
        for (const Column &c : Columns) {
            int width = dc.GetTextExtent(ZKString::fromResource(c.label)).cx;
            for (int i = 0; i < m_visitorCount; ++i)
                width = std::max(
                    width, static_cast<int>(dc.GetTextExtent(m_visitors[i].getString(c.field)).cx));
            m_columnWidths.push_back(width);
        }
    }
    const CSize blank = dc.GetTextExtent(" ");
    const int rowHeight = blank.cy * 3 / 2;
    const auto drawColumns = [&](int top, const auto &textOf) {
        int x = area.left + blank.cx;
        for (int c = 0; c < ColumnCount; ++c) {
            CRect cell(x, top, x + m_columnWidths[c], top + rowHeight);
            dc.drawText(textOf(c), cell, XDC::CenterV | XDC::SingleLine);
            x += m_columnWidths[c] + blank.cx;
        }
    };
    int y = area.top + rowHeight;
    drawColumns(y, [](int c) { return ZKString::fromResource(Columns[c].label); });
    m_rowRects.clear();
    for (int i = m_firstRow; i < m_visitorCount; ++i) {
        const int top = y + rowHeight;
        if (!m_rowRects.empty() && top + 3 * rowHeight > area.bottom)
            break;
        y = top;
        CRect row(area.left, y, area.right, y + rowHeight);
        const bool odd = i % 2 != 0;
        dc.FillRect(&row, odd ? 0xFFE6E6 : 0xFFF5F5);
        dc.SetTextColor(odd ? 0xB40000 : 0xA00000);
        const Member &visitor = m_visitors[i];
        drawColumns(y, [&](int c) { return visitor.getString(Columns[c].field); });
        m_rowRects.push_back(row);
    }
    m_rowsShown = static_cast<int>(m_rowRects.size());
    m_lastRow = m_firstRow + m_rowsShown - 1;
    dc.SetTextColor(m_view->m_textColor);
    CRect footer(area.left, y + 2 * rowHeight, area.right, y + 3 * rowHeight);
    dc.drawText(ZKString::format("Displaying records %d - %d of %d\n", m_firstRow + 1,
                                 m_firstRow + m_rowsShown, m_visitorCount),
                footer, XDC::CenterH);
}
