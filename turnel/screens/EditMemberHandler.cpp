// The on-screen member form: activation and its steps, the field editors and their choices,
// typed values, touches and keys, the drawing of the paged field list, and the save.
#include "screens/EditMemberHandler.h"

#include <algorithm>

#include "CChildView.h"
#include "MainApp.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Member.h"
#include "dabrik/TextInfo.h"
#include "fennick/AppConfig.h"
#include "lintrel/XDC.h"
#include "screens/KioskEvents.h"

using zeviq::ZKString;

namespace {

// A COLORREF holds blue, green and red from its high byte down, so EditFrame, 0xC80000, is blue at
// 200 with no green or red.
constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF ListFill = 0xFFE6DC;
constexpr COLORREF EditFill = 0xFFF0DC;
constexpr COLORREF EditFrame = 0xC80000;
constexpr COLORREF PromptBox = 0xC8C8C8;
constexpr COLORREF MarkedFill = 0xC83200;
constexpr COLORREF MarkedFrame = 0xFF0000;
constexpr COLORREF ChoiceFill = 0xC8C8C8;
constexpr COLORREF ChoiceFrame = 0x646464;
constexpr int GenderList = 2;
// The space under each row; the page size in drawFieldList and the least height in layOut both
// count it.
constexpr int RowGap = 5;

// The colour goes on the local font object, not on the application's style entry, so each caller
// can ask for its own. The style is used as an index without a check.
GFont styleFont(int style, COLORREF colour)
{
    GFont font = theApp.m_styles[style].font;
    font.color(colour);
    return font;
}

// Measures whichever font is selected in dc, so the caller selects its style first, as layOut and
// measureRows do with FieldValue.
int averageCharWidth(XDC &dc)
{
    TEXTMETRIC tm{};
    dc.GetTextMetricsW(&tm);
    return tm.tmAveCharWidth;
}

// The height of one line of the selected font.
int lineHeight(XDC &dc) { return dc.GetTextExtent(" ").cy; }

// A field of the member by name, as the member answers it (its contact's fields included).
zeviq::ZKValue valueOf(const Member &m, const ZKString &key)
{
    zeviq::ZKValue value;
    m.get(key, value);
    return value;
}

// Without a database the default stands, so the form then takes member ids as not pre-assigned and
// advances from field to field.
int databaseOption(const char *key, int defaultValue)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    return db ? db->getOptionInteger("options", key, defaultValue) : defaultValue;
}

} // namespace

EditMemberHandler::EditMemberHandler(CChildView *view, int index, bool editExisting)
    : StateHandler(view, index), m_editExisting(editExisting)
{
}

EditMemberHandler::~EditMemberHandler() = default;

// The form works directly on the view's member: storeInput and chooseOption change it at once, and
// onSaved passes the same object to storeMember.
Member &EditMemberHandler::member() const { return m_view->m_member; }

COLORREF EditMemberHandler::getBackgroundColor() { return DefaultColor; }

COLORREF EditMemberHandler::getTextColor() { return DefaultColor; }

int EditMemberHandler::getReturnState() { return CChildView::StateScanCard; }

void EditMemberHandler::buildFields() {}

// Keeps m_fieldCount equal to the array's size. Paging, drawing and the step to the next field all
// go by the count, so a field put into m_fields by another way would not be seen by them.
void EditMemberHandler::addField(const EditMemberField &field)
{
    m_fields.add(field);
    m_fieldCount = m_fields.size();
}

ZKString EditMemberHandler::getTitle() { return m_editExisting ? "Edit Member" : "Add Member"; }

ZKString EditMemberHandler::getButtonText(int n)
{
    if (n == SaveButton)
        return ZKString::fromResource(20057); // "Save Changes"
    if (n == CancelButton)
        return ZKString::fromResource(20058); // "Cancel Changes"
    return ZKString();
}

// Kinds below MemberTypeChoice (3) are typed, so Typed (0) brings up the keyboard, while member
// type, gender and flags are chosen by touch and do not. The index is checked before the field is
// read.
int EditMemberHandler::getKeyboard()
{
    if (m_step == IdEntry)
        return FullKeyboard;
    if (m_step == FieldEditor && m_currentField < m_fieldCount &&
        m_fields[m_currentField].kind < EditMemberField::MemberTypeChoice)
        return FullKeyboard;
    return NoKeyboard;
}

// Sets up the step given by param. Only Initialise reloads the options and fields, so coming back
// with another step, as from the error screen, finds the same fields, page and current field.
bool EditMemberHandler::activate(int param)
{
    m_buttons.clear();
    m_view->textCursor().hide();
    m_step = param;
    if (param == Initialise) {
        // The types must be loaded before applyMemberTypeExpiry below, which searches this array
        // for the member's type.
        MemberType::loadRecords(m_memberTypes, ZKString(), ZKString());
        m_usePreAssignedIds = databaseOption("UsePreAssignedMemberIds", 0) != 0;
        m_autoAdvance = databaseOption("EditAutoAdvanceField", 1) != 0;
        // Editing always starts by asking for the id; adding does so only with pre-assigned ids,
        // and otherwise opens the field list directly.
        m_step = m_editExisting || m_usePreAssignedIds ? IdEntry : FieldList;
        m_firstShown = 0;
        m_currentField = 0;
        applyMemberTypeExpiry();
        m_fields.clear();
        m_fieldCount = 0;
        buildFields();
    }
    const GFont button = styleFont(TextStyle::GeneralButton, White);
    // The id step gets no buttons and the editor only Finish, which is why layOut has to allow for
    // findButton answering null.
    if (m_step == FieldList) {
        m_buttons.add(TextButton(getButtonText(SaveButton), SaveButton, 0xC800, 0x6400, button));
        m_buttons.add(TextButton(getButtonText(CancelButton), CancelButton, 0xC8, 0x64, button));
        m_buttons.add(TextButton(ZKString::fromResource(20104), PrevPage, 0xC80000, 0x64, button));
        m_buttons.add(TextButton(ZKString::fromResource(20103), NextPage, 0xC80000, 0x64, button));
    } else if (m_step == FieldEditor && m_currentField < m_fieldCount) {
        setUpEditor();
        m_buttons.add(TextButton(ZKString::fromResource(20109), Finish, 0xC800, 0x6400, button));
    }
    return true;
}

// Prepares the current field for editing: a typed field fills the view's input line and its
// limits, the other kinds fill m_optionButtons. Whether that array is empty is what later tells
// the two ways of editing apart, so it is cleared first. The caller makes sure that m_currentField
// is in range.
void EditMemberHandler::setUpEditor()
{
    m_optionButtons.clear();
    m_selectedOption = -1;
    const EditMemberField &field = m_fields[m_currentField];
    Member &m = member();
    const GFont choice = styleFont(TextStyle::EditButton, White);
    const auto addChoice = [&](const ZKString &text, int value, bool marked) {
        // Taken before the button is added, the array's size is the index the marked button will
        // get.
        if (marked)
            m_selectedOption = m_optionButtons.size();
        m_optionButtons.add(TextButton(text, value, marked ? MarkedFill : ChoiceFill,
                                       marked ? MarkedFrame : ChoiceFrame, choice));
    };
    switch (field.kind) {
    case EditMemberField::Typed:
        if (field.valueType == EditMemberField::Date) {
            // An empty date starts as an empty input line instead of the member's display text for
            // it.
            m_view->m_input =
                valueOf(m, field.key).toDate().isEmpty() ? ZKString() : m.getString(field.key);
            m_view->m_maxInputLength = field.size;
            m_view->m_allowedChars = "0123456789/-.";
        } else if (field.valueType == EditMemberField::WholeNumber ||
                   field.valueType == EditMemberField::Text) {
            m_view->m_input = m.getString(field.key);
            m_view->m_inputMode = field.valueType == EditMemberField::WholeNumber
                                      ? CChildView::InputDigits
                                      : CChildView::InputText;
            m_view->m_maxInputLength = field.size;
            m_view->m_caseFolding = field.inputFlags;
            m_view->m_allowedChars = field.allowedChars;
        }
        break;
    case EditMemberField::MemberTypeChoice:
        MemberType::loadRecords(m_memberTypes, ZKString(), ZKString());
        // The button's value is the type's id, which chooseOption writes to the member unchanged.
        for (int i = 0; i < m_memberTypes.size(); ++i)
            addChoice(m_memberTypes[i].name(), m_memberTypes[i].id(),
                      m_memberTypes[i].id() == m.type());
        break;
    case EditMemberField::GenderChoice: {
        zeviq::ZKArray<TextInfo> genders;
        TextInfo::loadRecordsOfType(GenderList, genders, ZKString());
        const int current = valueOf(m, field.key).toInt32();
        for (int i = 0; i < genders.size(); ++i)
            addChoice(genders[i].text(), genders[i].id(), genders[i].id() == current);
        break;
    }
    case EditMemberField::Flags: {
        // Fixed flags are stored in fields of their own, named by their keys; contact flags share
        // the bits of the one field "flags". The button values keep them apart: bit numbers below
        // FixedFlagBase, fixed flags from it upwards.
        theDabrik.getFixedFlags(m_fixedFlags, 1);
        theDabrik.getContactFlags(m_contactFlags);
        GFont face = theApp.m_styles[TextStyle::EditButton].font;
        const auto addFlag = [&](const ContactFlag &flag, int value, bool set) {
            // A set flag is white text on the flag's colour, a clear one the flag's colour on
            // white; the frame has the flag's colour in both cases.
            const COLORREF colour = flag.typeColor();
            face.color(set ? White : colour);
            m_optionButtons.add(TextButton(flag.text(), value, set ? colour : White, colour, face));
        };
        for (int i = 0; i < m_fixedFlags.size(); ++i)
            addFlag(m_fixedFlags[i], FixedFlagBase + i,
                    valueOf(m, m_fixedFlags[i].key()).toBoolean());
        const unsigned bits = valueOf(m, "flags").toUInt32();
        // The limit of 32 keeps the shift within the 32 bits and the values clear of the fixed
        // flags. A flag without text gets no button, but still uses up its position: with flag 1
        // blank, flag 2 is still bit 2.
        for (int j = 0; j < m_contactFlags.size() && j < FixedFlagBase; ++j)
            if (!m_contactFlags[j].text().isEmpty())
                addFlag(m_contactFlags[j], j, (bits >> j) & 1u);
        break;
    }
    default: break;
    }
}

// The step is checked too, because the buttons of the last editor stay in m_optionButtons after
// the form returns to the list.
bool EditMemberHandler::currentHasChoices() const
{
    return m_step == FieldEditor && m_optionButtons.size() > 0;
}

// The first type whose id matches decides. When none does, the member's expiry stays as it was.
void EditMemberHandler::applyMemberTypeExpiry()
{
    Member &m = member();
    for (int i = 0; i < m_memberTypes.size(); ++i) {
        if (m_memberTypes[i].id() == m.type()) {
            m.expires(m_memberTypes[i].getExpiryDate());
            return;
        }
    }
}

// Goes by the value type, not by the field's kind, and answers false for a type it does not know.
// Callers test currentHasChoices first, so a field with option buttons does not come here.
bool EditMemberHandler::storeInput(const ZKString &text)
{
    if (m_currentField >= m_fieldCount)
        return false;
    const EditMemberField &field = m_fields[m_currentField];
    switch (field.valueType) {
    case EditMemberField::WholeNumber:
    case EditMemberField::Text: member().set(field.key, text); return true;
    case EditMemberField::Date: {
        // The conversion works on a copy, so the error message can show the text exactly as it was
        // entered.
        ZKString typed = text;
        zeviq::ZKDate date;
        if (theAppConfig.convertStringToDate(typed, date, util::ZKAppConfig::DateNearest)) {
            member().set(field.key, date);
            return true;
        }
        // The error screen is given this form and FieldEditor to come back to. That step leaves
        // m_currentField alone, so the same field opens again, refilled from the member's stored
        // value.
        setState(CChildView::StateError, 0, text + " - invalid date", m_index, FieldEditor,
                 2 * theApp.getDisplayTimeout());
        return false;
    }
    default: return false;
    }
}

// A submitted line means a code in the id step and a value in the editor; in the field list it has
// no effect. The test for a count above zero also protects the modulo below.
bool EditMemberHandler::onInput(const ZKString &line)
{
    if (m_step == IdEntry) {
        checkMemberCode(line);
    } else if (m_step == FieldEditor && m_fieldCount > 0) {
        // A choice was already written to the member when it was touched, so for such a field the
        // line is ignored and only the move to the next field remains.
        if (currentHasChoices() || storeInput(line)) {
            if (m_autoAdvance) {
                // Wraps from the last field to the first: with 8 fields, index 7 is followed by 0.
                m_currentField = (m_currentField + 1) % m_fieldCount;
                activate(FieldEditor);
                m_view->Invalidate(FALSE);
            } else {
                enter(FieldList, 0, 0);
            }
        }
    }
    return true;
}

// An empty message stands for success. An existing member is loaded straight into the form; for a
// new one the code is only written to the contact. Success opens the list at its first field,
// failure returns to the id step after the display time-out.
void EditMemberHandler::checkMemberCode(const ZKString &code)
{
    const int organisation = theApp.m_organisation.id();
    ZKString message;
    if (m_editExisting) {
        if (!member().load(code, organisation, false))
            message = "Invalid member ID/Code " + code;
    } else {
        // Looked up aside, so that a taken code never puts its member into the form. A code
        // any contact holds is taken, whichever organisation its memberships are in.
        Member holder;
        if (holder.load(code, organisation, false) || Contact().load(code, false)) {
            message = "The ID/Code " + code + " has already been used";
        } else {
            member().validateContactInfo();
            member().contact().code(code);
        }
    }
    if (message.isEmpty()) {
        m_firstShown = 0;
        enter(FieldList, 0, 0);
    } else {
        setState(CChildView::StateError, 0, message, m_index, IdEntry, theApp.getDisplayTimeout());
    }
}

// Escape (27) leaves the form from the id step and closes the editor from the editor step. In the
// field list it is taken as handled but does nothing, so the form can be left there only by its
// buttons.
bool EditMemberHandler::onChar(UINT ch)
{
    if (ch == 27) {
        if (m_step == IdEntry)
            setState(getReturnState(), 0, ZKString(), 0, 0, 0);
        else if (m_step == FieldEditor)
            enter(FieldList, 0, 0);
        return true;
    }
    if (m_step != FieldEditor)
        return false;
    // Tab submits the input line in the editor.
    if (ch == 9) {
        m_view->submitInput();
        return true;
    }
    if (ch == 32 && m_currentField < m_fieldCount &&
        m_fields[m_currentField].kind == EditMemberField::GenderChoice &&
        m_optionButtons.size() > 0) {
        // With nothing marked the index is -1, so the first space picks option 0; after the last
        // option it starts again at 0.
        m_selectedOption = (m_selectedOption + 1) % m_optionButtons.size();
        const CRect &r = m_optionButtons[m_selectedOption].m_rect;
        // The step is made as a touch on the option's top left corner, so it takes the same path
        // as a real one. The rectangle is the one given to the button by the last layout.
        onClick(r.left, r.top);
        return true;
    }
    return false;
}

// Writes the choice to the member only; the caller must run setUpEditor again, through activate,
// to show the new marks.
bool EditMemberHandler::chooseOption(const TextButton &choice)
{
    Member &m = member();
    const EditMemberField &field = m_fields[m_currentField];
    const int value = choice.id();
    if (field.kind == EditMemberField::Flags) {
        if (value < FixedFlagBase) {
            // Flips one bit and keeps the others: value 3 turns flags 1 into 1 ^ 8 = 9, and a
            // second touch turns 9 back into 1.
            m.set("flags", static_cast<int>(valueOf(m, "flags").toUInt32() ^ (1u << value)));
        } else if (value - FixedFlagBase < m_fixedFlags.size()) {
            // Value 34 stands for the fixed flag at index 34 - 32 = 2.
            const ZKString &name = m_fixedFlags[value - FixedFlagBase].key();
            m.set(name, !valueOf(m, name).toBoolean());
        }
    } else {
        m.set(field.key, value);
        // A new type brings its own expiry, which replaces the one the member had.
        if (field.kind == EditMemberField::MemberTypeChoice)
            applyMemberTypeExpiry();
    }
    return true;
}

// Tests options first, then rows, then buttons. The options of the open field are laid out from
// the corner of its value box, so testing the rows first would take a touch on an option for one
// on the field.
bool EditMemberHandler::onClick(int x, int y)
{
    if (m_step == FieldEditor) {
        for (int i = 0; i < m_optionButtons.size(); ++i) {
            TextButton &choice = m_optionButtons[i];
            if (choice.m_enabled && choice.contains(x, y)) {
                // The choice must be stored before activate, which clears m_optionButtons and so
                // ends the life of the button that the reference names.
                chooseOption(choice);
                activate(FieldEditor);
                m_view->Invalidate(FALSE);
                return true;
            }
        }
    }
    if (m_step == FieldList || m_step == FieldEditor) {
        // Only rows on the current page are tested, since fields on other pages may still hold
        // boxes from an earlier draw. Before the first draw m_rowsPerPage is 0 and no row is
        // tested.
        const int last = std::min(m_firstShown + m_rowsPerPage, m_fieldCount);
        for (int row = m_firstShown; row < last; ++row) {
            if (!m_fields[row].valueBox.PtInRect(CPoint(x, y)))
                continue;
            if (m_currentField >= 0 && m_currentField < m_fieldCount)
                m_view->submitInput();
            // Set after the submit, because onInput may itself move m_currentField to the next
            // field.
            m_currentField = row;
            enter(FieldEditor, 0, 0);
            return true;
        }
    }
    for (int i = 0; i < m_buttons.size(); ++i) {
        TextButton &button = m_buttons[i];
        if (!button.m_enabled || !button.contains(x, y))
            continue;
        if (m_step == FieldList) {
            switch (button.id()) {
            case SaveButton: onSaved(); break;
            case CancelButton: onNotSaved(); break;
            case NextPage:
                if (m_firstShown + m_rowsPerPage < m_fieldCount) {
                    m_firstShown += m_rowsPerPage;
                    m_view->Invalidate(FALSE);
                }
                break;
            case PrevPage:
                if (m_firstShown >= 1) {
                    // Stops at the first field: from 3 with 7 rows a page it goes to 0, not to -4.
                    m_firstShown = std::max(0, m_firstShown - m_rowsPerPage);
                    m_view->Invalidate(FALSE);
                }
                break;
            default: break;
            }
        } else if (m_step == FieldEditor) {
            // When the text cannot be stored the touch ends here, so that opening the list does
            // not replace the error screen that storeInput set for a bad date.
            if (!currentHasChoices() && !storeInput(m_view->m_input))
                return true;
            if (button.id() == Finish)
                enter(FieldList, 0, 0);
        }
        return true;
    }
    return false;
}

// Success and failure both lead to getReturnState after the time-out; the early return keeps the
// success message from following a failed store.
void EditMemberHandler::onSaved()
{
    Member &m = member();
    const int timeout = theApp.getDisplayTimeout();
    if (!kioskevents::storeMember(m)) {
        setState(CChildView::StateError, 0,
                 m_editExisting
                     ? "The changes to member " + m.getString("id") + " could not be saved"
                     : ZKString("Member was NOT added: it could not be saved"),
                 getReturnState(), 0, timeout);
        return;
    }
    setState(CChildView::StateSuccess, 0,
             m_editExisting ? "Changes to member " + m.getString("id") + " saved"
                            : "Member " + m.getString("id") + " added",
             getReturnState(), 0, timeout);
}

void EditMemberHandler::onNotSaved()
{
    setState(CChildView::StateWarning, 0,
             m_editExisting ? "No changes were made to member " + member().getString("id")
                            : ZKString("Member was NOT added"),
             getReturnState(), 0, theApp.getDisplayTimeout());
}

void EditMemberHandler::draw(XDC &dc, CRect &area) { layOut(dc, area, true); }

// Only the width matters here; the height of 0 is not used for the answer.
int EditMemberHandler::contentHeight(XDC &dc, int width)
{
    return layOut(dc, CRect(0, 0, width, 0), false);
}

// Measuring and painting share this one pass so that their positions cannot drift apart. The id
// step ends early with its prompt and input box; the list steps go on to the fields and buttons.
int EditMemberHandler::layOut(XDC &dc, const CRect &area, bool paint)
{
    const COLORREF ink = m_view->m_textColor;
    GFont heading = styleFont(TextStyle::Heading, ink);
    GFont fieldName = styleFont(TextStyle::FieldName, ink);
    GFont fieldValue = styleFont(TextStyle::FieldValue, ink);
    GFont subtitle = styleFont(TextStyle::Subtitle, ink);
    XDCSave save(dc);
    Member &m = member();

    heading.select(dc);
    ZKString title = getTitle();
    // The id is left out in the id step, where it is still being asked for, and for a new member
    // whose id was not entered there.
    if (m_step != IdEntry && (m_editExisting || m_usePreAssignedIds))
        title += " " + m.getString("id");
    int y = area.top;
    const int headingHeight = lineHeight(dc);
    CRect line(area.left, y, area.right, y + headingHeight);
    if (paint)
        dc.drawText(title, line, XDC::CenterH | XDC::CenterV | XDC::SingleLine);
    y += headingHeight;

    if (m_step == IdEntry) {
        fieldName.select(dc);
        const int h = lineHeight(dc);
        y += 2 * h;
        line = CRect(area.left, y, area.right, y + h);
        if (paint)
            dc.drawText("Please scan membership card or enter id:", line,
                        XDC::CenterH | XDC::SingleLine);
        y += 2 * h;
        fieldValue.select(dc);
        const int w = 20 * averageCharWidth(dc);
        // Centres a box of 20 average characters: at 10 each in a width of 500, it is 200 wide and
        // starts 150 from the left.
        const int x = area.left + (area.Width() - w) / 2;
        CRect box(x, y, x + w, y + lineHeight(dc));
        if (paint) {
            dc.FillRect(&box, PromptBox);
            dc.drawText(m_view->m_input, box, XDC::CenterH | XDC::CenterV | XDC::SingleLine);
        }
        return box.bottom - area.top;
    }

    subtitle.select(dc);
    const int subtitleHeight = lineHeight(dc);
    if (m_editExisting) {
        const unsigned colour = m.getStatusColor();
        line = CRect(area.left, y, area.right, y + subtitleHeight);
        dc.SetTextColor(colour == DefaultColor ? ink : colour);
        if (paint)
            dc.drawText(m.getString("status"), line, XDC::CenterH | XDC::SingleLine);
        dc.SetTextColor(ink);
        y += subtitleHeight;
    }
    y += subtitleHeight;
    if (m_step != FieldList && m_step != FieldEditor)
        return y - area.top;

    // The buttons' block is measured first, so that the list knows its room and the page
    // buttons are enabled by the list as it is drawn now.
    CRect rest(area.left, y, area.right, area.bottom);
    const int buttonsHeight =
        layoutButtons(m_buttons, dc, rest, CenterH | AlignBottom | MeasureOnly, 10, 20);
    if (!paint) {
        // The least list: one row, the empty row and the footer line under it.
        const int row = measureRows(dc, area.Width()).rowHeight;
        // Three rows and two gaps are the field, the empty row and the footer as drawFieldList
        // spaces them; the 10 is the space kept above the buttons.
        return y - area.top + 3 * row + 2 * RowGap + 10 + buttonsHeight;
    }
    // Must come before the page buttons are enabled, because it sets m_rowsPerPage and may move
    // m_firstShown.
    drawFieldList(dc, CRect(area.left, y, area.right, area.bottom - buttonsHeight - 10));
    // Save needs a name or a surname. Since onClick skips disabled buttons, this is also what
    // stops a member without either from being saved.
    if (TextButton *saveButton = findButton(SaveButton))
        saveButton->m_enabled = !m.getString("name").isEmpty() || !m.getString("surname").isEmpty();
    if (TextButton *prev = findButton(PrevPage))
        prev->m_enabled = m_firstShown > 0;
    if (TextButton *next = findButton(NextPage))
        next->m_enabled = m_firstShown + m_rowsPerPage < m_fieldCount;
    layoutButtons(m_buttons, dc, rest, CenterH | AlignBottom, 10, 20);
    return area.Height();
}

// Measures all fields, not just those on the page, so columns and row height stay the same while
// paging. The value texts are kept for drawFieldList to draw.
EditMemberHandler::RowMetrics EditMemberHandler::measureRows(XDC &dc, int width)
{
    const COLORREF ink = m_view->m_textColor;
    GFont fieldName = styleFont(TextStyle::FieldName, ink);
    GFont fieldValue = styleFont(TextStyle::FieldValue, ink);
    XDCSave save(dc);
    Member &m = member();
    RowMetrics r;
    fieldName.select(dc);
    r.blank = dc.GetTextExtent(" ").cx;
    for (int i = 0; i < m_fieldCount; ++i) {
        const CSize e = dc.getTextExtent(m_fields[i].label, width - r.blank, 0);
        r.labelWidth = std::max(r.labelWidth, static_cast<int>(e.cx));
        r.labelHeight = std::max(r.labelHeight, static_cast<int>(e.cy));
    }

    fieldValue.select(dc);
    r.average = averageCharWidth(dc);
    int valueHeight = lineHeight(dc);
    for (int i = 0; i < m_fieldCount; ++i) {
        r.values.add(m.getString(m_fields[i].key));
        const CSize e = dc.GetTextExtent(r.values[i]);
        // The widest of the text plus 4 and one and a half times the field's size: with size 20
        // and an average of 8, a text of 250 gives 254, a shorter one 240.
        r.valueWidth = std::max(
            {r.valueWidth, static_cast<int>(e.cx) + 4, m_fields[i].size * r.average * 3 / 2});
        valueHeight = std::max(valueHeight, static_cast<int>(e.cy));
    }
    r.rowHeight = std::max(r.labelHeight, valueHeight + 4);
    return r;
}

// Draws one page and records what onClick needs from it: the page size and the value box of each
// row drawn.
void EditMemberHandler::drawFieldList(XDC &dc, const CRect &area)
{
    const COLORREF ink = m_view->m_textColor;
    GFont fieldName = styleFont(TextStyle::FieldName, ink);
    GFont fieldValue = styleFont(TextStyle::FieldValue, ink);
    XDCSave save(dc);

    const RowMetrics rows = measureRows(dc, area.Width());
    const int blank = rows.blank, labelWidth = rows.labelWidth, valueWidth = rows.valueWidth;
    const int average = rows.average, rowHeight = rows.rowHeight;
    const zeviq::ZKArray<ZKString> &values = rows.values;
    // A block wider than the area starts at its left edge, and its boxes end at its right.
    const int left =
        std::max(area.left, area.left + (area.Width() - (labelWidth + blank + valueWidth)) / 2);
    const int valueLeft = left + labelWidth + blank;
    const auto minimumBox = [&](const EditMemberField &f) {
        return std::min(f.size * average * 3 / 2, area.right - valueLeft);
    };

    // Three rows' worth of height is held back for the empty row and the footer. A height of 300
    // with rows of 25 gives 300 / 30 - 3 = 7 rows; a very low area still gets one.
    m_rowsPerPage = std::max(1, area.Height() / (rowHeight + RowGap) - 3);
    // Brings the field being edited onto the page, as auto-advance can move past its end: field 9
    // with 7 rows moves the start to 9 - 7 + 1 = 3, so that it is the last row.
    if (m_step == FieldEditor) {
        if (m_currentField < m_firstShown)
            m_firstShown = m_currentField;
        else if (m_currentField >= m_firstShown + m_rowsPerPage)
            m_firstShown = std::max(0, m_currentField - m_rowsPerPage + 1);
    }

    int y = area.top;
    int drawn = 0;
    for (int i = m_firstShown; i < m_fieldCount && drawn < m_rowsPerPage; ++i, ++drawn) {
        EditMemberField &field = m_fields[i];
        fieldName.select(dc);
        CRect label(left, y, left + labelWidth, y + rowHeight);
        dc.drawText(field.label, label, XDC::Right | XDC::CenterV);
        fieldValue.select(dc);
        const bool editing = m_step == FieldEditor && i == m_currentField;
        // While typing, the row shows the view's input line, which the member does not have yet.
        const ZKString text = editing && m_optionButtons.size() == 0 ? m_view->m_input : values[i];
        const int textWidth = dc.GetTextExtent(text).cx;
        // The box grows with the text when that is wider than the least box.
        field.valueBox =
            CRect(valueLeft, y, valueLeft + std::max(textWidth, minimumBox(field)), y + rowHeight);
        CRect box = field.valueBox;
        int height = rowHeight;
        if (!editing) {
            dc.FillRect(&box, ListFill);
            dc.drawText(text, box, XDC::CenterV | XDC::SingleLine);
        } else if (m_optionButtons.size() > 0) {
            const CRect room(valueLeft, y, area.right, area.bottom);
            // Options may need more height than one row; the rows below move down by the
            // difference.
            height = std::max(height, layoutButtons(m_optionButtons, dc, room, 0, 4, 4));
        } else {
            dc.FillRect(&box, EditFill);
            dc.FrameRect(&box, EditFrame);
            dc.drawText(text, box, XDC::CenterV | XDC::SingleLine);
            // The cursor stands just behind the typed text, so it is placed anew with each draw.
            m_view->textCursor().place(box.left + textWidth + 1, box.top + 1, box.Height() - 2,
                                       true);
        }
        y += height + RowGap;
    }
    y += rowHeight + RowGap;
    fieldValue.select(dc);
    CRect footer(area.left, y, area.right, y + rowHeight);
    // Counted from one for the reader: start 3 with 7 rows drawn out of 12 reads "Showing fields 4
    // to 10 of 12".
    dc.drawText(ZKString::format("Showing fields %d to %d of %d", m_firstShown + 1,
                                 m_firstShown + drawn, m_fieldCount),
                footer, XDC::CenterH | XDC::SingleLine);
}
