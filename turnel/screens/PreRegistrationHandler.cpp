// The pre-registration screen: the code prompt, the look-up without dashes and the copy of the
// web site's details into the new member.
#include "screens/PreRegistrationHandler.h"

#include "CChildView.h"
#include "MainApp.h"
#include "dabrik/Member.h"
#include "dabrik/PreRegMember.h"
#include "dabrik/TextInfo.h"
#include "lintrel/XDC.h"
#include "screens/SelfRegistrationHandler.h"

using zeviq::ZKString;

namespace {

// Takes the code of a web registration, fills the view's member from the record found and passes
// on to the registration form in review mode. activate builds the buttons, layOut serves both
// painting and measuring, and clicks and keys end in the view's submitInput or in cancel. onInput
// does the real work: it leaves the member alone until the record is loaded, then replaces its
// details and hands the record's id to the form.
constexpr int GenderList = 2;

// The id of the gender the web site wrote, as the word in any case or as its number; 0 for
// none.
int genderId(const ZKString &text)
{
    zeviq::ZKArray<TextInfo> genders;
    TextInfo::loadRecordsOfType(GenderList, genders, ZKString());
    bool number = false;
    // The flag tells a real number from a word; without it a word could match a row through
    // whatever toInt32 returned for it. With "2" the row with id 2 matches, with "female" only the
    // row of that text can.
    const int id = text.toInt32(10, &number);
    for (int i = 0; i < genders.size(); ++i)
        if (genders[i].text().equalsIgnoreCase(text) || (number && genders[i].id() == id))
            return genders[i].id();
    return 0;
}

} // namespace

PreRegistrationHandler::PreRegistrationHandler(CChildView *view, int index)
    : StateHandler(view, index)
{
}

bool PreRegistrationHandler::activate(int)
{
    // Emptied first, since each activation adds both buttons again; a second visit would otherwise
    // show four.
    m_buttons.clear();
    GFont font = theApp.m_styles[TextStyle::GeneralButton].font;
    font.color(0xFFFFFF);
    m_buttons.add(TextButton(ZKString::fromResource(20111), CheckCode, 0xC800, 0x6400, font));
    m_buttons.add(TextButton(ZKString::fromResource(20105), CancelButton, 0xC8, 0x64, font));
    return true;
}

void PreRegistrationHandler::draw(XDC &dc, CRect &area) { layOut(dc, area, true); }

// The area starts at 0 and has no height, because the result is how far y has moved; the width
// alone decides how the texts wrap.
int PreRegistrationHandler::contentHeight(XDC &dc, int width)
{
    return layOut(dc, CRect(0, 0, width, 0), false);
}

// Both modes move y by the same steps and paint guards just the output, so that the measured
// height agrees with the drawn one. A new step that moves y belongs outside the paint tests.
int PreRegistrationHandler::layOut(XDC &dc, const CRect &area, bool paint)
{
    const COLORREF ink = m_view->m_textColor;
    GFont heading = theApp.m_styles[TextStyle::Heading].font;
    GFont welcome = theApp.m_styles[TextStyle::Welcome].font;
    GFont fieldName = theApp.m_styles[TextStyle::FieldName].font;
    GFont fieldValue = theApp.m_styles[TextStyle::FieldValue].font;
    heading.color(ink);
    welcome.color(ink);
    fieldName.color(ink);
    fieldValue.color(0);
    XDCSave save(dc);
    // No heading is drawn here: its font is selected only to leave one heading line free at the
    // top.
    heading.select(dc);
    int y = area.top + dc.GetTextExtent(" ").cy;
    if (theApp.m_displayWelcome && !theApp.m_welcome.isEmpty()) {
        welcome.select(dc);
        const int h = dc.getTextHeight(theApp.m_welcome, area.Width(), XDC::CenterH);
        CRect text(area.left, y, area.right, y + h);
        if (paint)
            dc.drawText(theApp.m_welcome, text, XDC::CenterH | XDC::CenterV);
        y += h;
    }
    fieldName.select(dc);
    // Measured while the field name font is selected. The gaps and the box below are all counted
    // in this blank, even after the value font is selected, so the select must stay ahead of it.
    const CSize blank = dc.GetTextExtent(" ");
    y += 2 * blank.cy;
    const ZKString prompt = ZKString::fromResource(20110);
    const int promptHeight = dc.getTextHeight(prompt, area.Width(), XDC::CenterH);
    CRect text(area.left, y, area.right, y + promptHeight);
    if (paint)
        dc.drawText(prompt, text, XDC::CenterH);
    y += promptHeight + blank.cy;
    // Forty blanks wide and centred: with a blank of 8 in an area 800 wide the box is 320 wide and
    // starts 240 from the left edge.
    const int w = 40 * blank.cx;
    const int x = area.left + (area.Width() - w) / 2;
    CRect box(x, y, x + w, y + blank.cy);
    if (paint) {
        dc.FillRect(&box, 0xC8C8C8);
        fieldValue.select(dc);
        dc.drawText(m_view->m_input, box, XDC::CenterH | XDC::CenterV | XDC::SingleLine);
    }
    y = box.bottom + 2 * blank.cy;
    y += layoutButtons(m_buttons, dc, CRect(area.left, y, area.right, area.bottom),
                       paint ? CenterH : MeasureOnly, 10, 20);
    return y - area.top;
}

bool PreRegistrationHandler::onClick(int x, int y)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const TextButton &button = m_buttons[i];
        // A disabled button is passed over, so a touch on it ends in false, just like a touch
        // beside the buttons.
        if (!button.m_enabled || !button.contains(x, y))
            continue;
        if (button.id() == CheckCode)
            m_view->submitInput();
        else
            cancel();
        return true;
    }
    return false;
}

// Escape (27) cancels; false for other keys leaves them to the caller.
bool PreRegistrationHandler::onChar(UINT ch)
{
    if (ch != 27)
        return false;
    cancel();
    return true;
}

void PreRegistrationHandler::cancel()
{
    setState(CChildView::StateInfo, 0, "Registration Cancelled", CChildView::StateScanCard, 0,
             theApp.getDisplayTimeout());
}

bool PreRegistrationHandler::onInput(const ZKString &line)
{
    ZKString code = line;
    // The record is looked up without dashes, so 12-34-56 is searched as 123456, while the error
    // text below repeats the line as it was typed.
    code.replaceAll("-", ZKString());
    PreRegMember web;
    if (!web.load(code)) {
        setState(CChildView::StateError, 0, line + " - " + ZKString::fromResource(20098),
                 CChildView::StatePreRegistration, 0, theApp.getDisplayTimeout());
        return true;
    }
    Member &m = m_view->m_member;
    m.validateContactInfo();
    // The card code that the scan-card screen put into the contact is copied out before clear and
    // put back after it; otherwise the new member would lose the card that was scanned.
    const ZKString scanned = m.contact().code();
    m.clear();
    Contact &contact = m.contact();
    contact.code(scanned);
    const auto text = [&](const char *column) { return web.getString(column, ZKString()); };
    contact.title(text("title"));
    contact.name(text("name"));
    contact.surname(text("surname"));
    contact.phone(0, text("phone"));
    contact.phone(2, text("mobile"));
    contact.email(0, text("email"));
    contact.birthday(web.getDate("birthday"));
    contact.gender(genderId(text("gender")));
    // When there is no home address to fill, the address is skipped and the other details still
    // stand.
    if (Address *home = contact.getAddress(Address::Home, false, false)) {
        home->street(text("street"));
        home->town(text("town"));
        home->county(text("county"));
        home->postcode(text("postcode"));
        home->country(text("country"));
    }
    // The id is handed over before the switch: the form's activate leaves its stored id alone for
    // Review but zeroes it for Initialise. The cast yields null, and no id is passed, if another
    // class sits at that state.
    if (auto *form = dynamic_cast<SelfRegistrationHandler *>(
            m_view->handler(CChildView::StateSelfRegistration)))
        form->setPreRegistration(web.id());
    setState(CChildView::StateSelfRegistration, SelfRegistrationHandler::Review, ZKString(), 0, 0,
             0);
    return true;
}

int PreRegistrationHandler::getKeyboard() { return Keypad; }

bool PreRegistrationHandler::canCancel() { return true; }
