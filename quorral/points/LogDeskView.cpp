/*
 * Common ground for the log desk's form views. It holds the user's choices about what happens to
 * the entry fields after an entry, offers them as check items in a View menu and stores each
 * change at once. It also fills the facility combo box, builds the condition for today's log
 * records, and gives derived views helpers that connect controls by id. Flags are read in the
 * constructor, and the command handler keeps members and stored values in step.
 */
#include "points/LogDeskView.h"

#include <unistd.h>

#include <climits>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "QMX.h"
#include "QuorralResources.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "mfc/CCmdTarget.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKRegistryCurrentUser;
using zeviq::ZKRegistryLocalMachine;
using zeviq::ZKString;

namespace {

constexpr UINT NoneString = 20160;
constexpr int RightViewLoyaltyTransactions = 76;

// Reads from the current user's part of the registry, where toggle also writes, so each user has
// their own choices.
int userValue(const char *section, const char *key, int def)
{
    return theAppConfig.getRegistryInteger(section, key, def, ZKRegistryCurrentUser);
}

} // namespace

void makeUpperCase(QWidget *widget)
{
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (!edit)
        return;
    // textEdited is sent for the user's typing but not for setText, so replacing the text here
    // does not call this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end, so its place is kept and put back; otherwise typing
        // in the middle of a word would jump.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

LogDeskView::LogDeskView(UINT templateId, bool withOrganisation)
    : CFormView(templateId), m_withOrganisation(withOrganisation)
{
    m_clearLocation = userValue(ViewsSection, "ClearLocationAfterEntry", 0) != 0;
    m_defaultLocation = userValue(ViewsSection, "DefaultLocationAfterEntry", 1) != 0;
    m_defaultFacility = userValue(ViewsSection, "DefaultFacilityAfterEntry", 1) != 0;
    m_defaultOrganisation = userValue(ViewsSection, "DefaultOrganisationAfterEntry", 1) != 0;
    m_requireLocation = userValue(ViewsSection, "RequireLocation", 0) != 0;
    // Must follow the flags above, since startLocation decides by m_clearLocation and
    // m_defaultLocation.
    m_location = startLocation();
    m_hostName = hostName();
}

void LogDeskView::addMenu()
{
    // The menu belongs to the program, not to one view, so a later view finds it there and adds
    // nothing.
    if (mfc::ResourceModule::program().menu(IdMenu))
        return;
    quorral::addWindowMenu(IdMenu,
                           {"&View",
                            0,
                            {{"S&et organisation to default after entry", IdSetOrganisationDefault},
                             {"S&et facility to default after entry", IdSetFacilityDefault},
                             {"&Set location to default after entry", IdSetLocationDefault},
                             {"&Clear location after entry", IdClearLocation},
                             {"R&equire a non-blank location", IdRequireLocation},
                             {},
                             {"&Refresh\tF5", QMX::IdRefresh}}});
}

void LogDeskView::toggle(bool &flag, const char *key)
{
    flag = !flag;
    theAppConfig.setRegistryInteger(ViewsSection, key, flag ? 1 : 0, ZKRegistryCurrentUser);
}

// Handles the View menu's commands and leaves the others to the base class. The same call serves
// three purposes: updating a menu item's state, asking whether a command has a handler, and
// carrying the command out.
BOOL LogDeskView::OnCmdMsg(UINT id, int code, CCmdUI *ui)
{
    // A view without an organisation does not claim this command, so it goes on to the base class.
    const bool organisationToggle = id == IdSetOrganisationDefault && m_withOrganisation;
    const bool mine = organisationToggle || id == IdSetFacilityDefault ||
                      id == IdSetLocationDefault || id == IdClearLocation ||
                      id == IdRequireLocation || id == QMX::IdRefresh;
    if (!mine)
        return CFormView::OnCmdMsg(id, code, ui);
    if (code == CN_UPDATE_COMMAND_UI) {
        if (!ui)
            return TRUE;
        switch (id) {
        case IdSetOrganisationDefault: ui->SetCheck(m_defaultOrganisation ? 1 : 0); break;
        case IdSetFacilityDefault: ui->SetCheck(m_defaultFacility ? 1 : 0); break;
        case IdSetLocationDefault:
            // Clearing the location wins over setting it to the default. While it is on, this item
            // is greyed and unticked, but m_defaultLocation keeps its value and shows again once
            // clearing is off.
            ui->Enable(!m_clearLocation);
            ui->SetCheck(m_defaultLocation && !m_clearLocation ? 1 : 0);
            break;
        case IdClearLocation:
            ui->Enable(TRUE);
            ui->SetCheck(m_clearLocation ? 1 : 0);
            break;
        case IdRequireLocation:
            ui->Enable(TRUE);
            ui->SetCheck(m_requireLocation ? 1 : 0);
            break;
        default: ui->Enable(TRUE); break;
        }
        return TRUE;
    }
    if (code != CN_COMMAND)
        return FALSE;
    if (ui)
        return TRUE; // only asked whether the command has a handler
    switch (id) {
    case IdSetOrganisationDefault:
        toggle(m_defaultOrganisation, "DefaultOrganisationAfterEntry");
        break;
    case IdSetFacilityDefault: toggle(m_defaultFacility, "DefaultFacilityAfterEntry"); break;
    case IdSetLocationDefault:
        // The same rule as for the menu state, for a command that arrives without the menu.
        if (!m_clearLocation)
            toggle(m_defaultLocation, "DefaultLocationAfterEntry");
        break;
    case IdClearLocation: toggle(m_clearLocation, "ClearLocationAfterEntry"); break;
    case IdRequireLocation:
        toggle(m_requireLocation, "RequireLocation");
        // Whether a blank location is accepted has just changed, so the buttons are brought up to
        // date at once.
        updateButtons();
        break;
    // Only the refresh command is left here, because other ids were turned away by the test of
    // mine.
    default: OnRefresh(); break;
    }
    return TRUE;
}

// A failed exchange ends in a CUserException, which is turned into FALSE here. Fields exchanged
// before the failure keep their new values.
BOOL LogDeskView::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException &) {
        return FALSE;
    }
    return TRUE;
}

void LogDeskView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    CWnd *list = GetDlgItem(IDC_LIST);
    // A size message can arrive before the form's controls exist.
    if (!list || !list->m_hWnd)
        return;
    const QPoint at = list->m_hWnd->pos();
    // The list reaches to 10 pixels from the right edge and down to the bottom, but is never
    // smaller than 100 by 100. With the list at (10, 200) in an area of 800 by 600, it becomes 780
    // wide and 400 high.
    const int width = std::max(100, cx - 10 - at.x());
    const int height = std::max(100, cy - at.y());
    list->MoveWindow(at.x(), at.y(), width, height);
}

// The location an entry starts with: blank if it is to be cleared, else the workstation's default
// from the options, else the one used last.
ZKString LogDeskView::startLocation() const
{
    if (m_clearLocation)
        return ZKString();
    if (m_defaultLocation)
        return theAppConfig.getRegistryString("options", "Location", ZKString(),
                                              ZKRegistryCurrentUser);
    return m_location;
}

// Reloads the facilities and resets the selection to the user's default. The form must already
// have its facility combo box.
void LogDeskView::loadFacilities()
{
    m_facilities.clear();
    Facility::loadRecords(m_facilities, ZKString(), ZKString());
    const int wanted = userValue("options", "Facility", 0);
    m_defaultFacilityIndex = 0;
    auto *combo = qobject_cast<QComboBox *>(GetDlgItem(IDC_FACILITY)->m_hWnd);
    combo->clear();
    combo->addItem(zeviq::toQString(AfxLoadString(NoneString)));
    for (int i = 0; i < m_facilities.size(); ++i) {
        combo->addItem(zeviq::toQString(m_facilities[i].name()));
        // Row 0 is the "none" entry, so m_facilities[2] sits in row 3. If the wanted facility is
        // not found, the default stays at row 0.
        if (m_facilities[i].id() == wanted)
            m_defaultFacilityIndex = i + 1;
    }
    m_facilityIndex = m_defaultFacilityIndex;
}

// Takes the "none" row off again: index 3 gives the id of m_facilities[2], and 0 or an index past
// the list gives 0.
int LogDeskView::facilityId() const
{
    return m_facilityIndex > 0 && m_facilityIndex <= m_facilities.size()
               ? m_facilities[m_facilityIndex - 1].id()
               : 0;
}

ZKString LogDeskView::facilityName(int id) const
{
    if (id == 0)
        return ZKString();
    for (const Facility &facility : m_facilities)
        if (facility.id() == id)
            return facility.name();
    // An id that is not in the loaded list still gets a readable name, such as "Facility 7".
    return ZKString::format("Facility %d", id);
}

ZKString LogDeskView::todayCondition()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    const zeviq::ZKDate today = DabrikClock::today();
    // From the start of today up to, but not including, the start of tomorrow, so an entry at
    // 23:59:59 counts and one at midnight belongs to the next day.
    ZKString where = "where logtime >= " + db->sqlDateString(today) + " and logtime < " +
                     db->sqlDateString(today + 1);
    // An operator without this right gets only their own records.
    if (!theAppConfig.isOperatorEnabled(RightViewLoyaltyTransactions))
        where += ZKString::format(" and operator = %d", theAppConfig.getOperatorID());
    return where;
}

int LogDeskView::terminalId()
{
    // Read from the machine's part of the registry, not the user's, so it is the same for whoever
    // is signed in; 0 if none is set.
    return theAppConfig.getRegistryInteger("common/info", "TerminalID", 0, ZKRegistryLocalMachine);
}

ZKString LogDeskView::hostName()
{
    // The buffer is zeroed and its last byte is kept from gethostname, so the name is terminated
    // even if it was cut.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0)
        return ZKString();
    return ZKString::fromUtf8(name);
}

void LogDeskView::onClicked(int id, const std::function<void()> &handler)
{
    CWnd *wnd = GetDlgItem(id);
    // With m_hWnd as the context object, the connection ends with the view's widget, so the
    // handler is not called after that. A missing control or one of another kind is passed over.
    if (auto *button = wnd ? qobject_cast<QAbstractButton *>(wnd->m_hWnd) : nullptr)
        QObject::connect(button, &QAbstractButton::clicked, m_hWnd, handler);
}

void LogDeskView::onEdited(int id, const std::function<void()> &handler)
{
    CWnd *wnd = GetDlgItem(id);
    if (auto *edit = wnd ? qobject_cast<QLineEdit *>(wnd->m_hWnd) : nullptr)
        QObject::connect(edit, &QLineEdit::textEdited, m_hWnd, handler);
}

void LogDeskView::onPicked(int id, const std::function<void()> &handler)
{
    CWnd *wnd = GetDlgItem(id);
    // activated is sent for the user's choice only, so filling the combo box in loadFacilities
    // does not call the handler.
    if (auto *combo = wnd ? qobject_cast<QComboBox *>(wnd->m_hWnd) : nullptr)
        QObject::connect(combo, &QComboBox::activated, m_hWnd, handler);
}

void LogDeskView::setDefaultButton(int id)
{
    // Remembered because pressDefaultOnReturn looks it up at each key press.
    m_defaultButton = id;
    for (int button : {IDC_VERIFY_MEMBER, IDC_BOOK, 1637}) {
        CWnd *wnd = GetDlgItem(button);
        if (auto *push = wnd ? qobject_cast<QPushButton *>(wnd->m_hWnd) : nullptr)
            push->setDefault(button == id);
    }
}

void LogDeskView::pressDefaultOnReturn(int id)
{
    CWnd *wnd = GetDlgItem(id);
    auto *edit = wnd ? qobject_cast<QLineEdit *>(wnd->m_hWnd) : nullptr;
    if (!edit)
        return;
    // The button is looked up when Return is pressed, not when the connection is made, so a later
    // setDefaultButton takes effect. A disabled button is not pressed.
    QObject::connect(edit, &QLineEdit::returnPressed, m_hWnd, [this] {
        CWnd *button = GetDlgItem(m_defaultButton);
        auto *push = button ? qobject_cast<QAbstractButton *>(button->m_hWnd) : nullptr;
        if (push && push->isEnabled())
            push->click();
    });
}

void LogDeskView::enable(int id, bool on)
{
    // Views differ in their controls, so an id that the form lacks is ignored.
    if (CWnd *wnd = GetDlgItem(id))
        wnd->EnableWindow(on);
}

void LogDeskView::focus(int id)
{
    if (CWnd *wnd = GetDlgItem(id))
        wnd->SetFocus();
}

void LogDeskView::showMessage(const ZKString &html)
{
    Fennick::messageBox(html, MB_OK | MB_ICONEXCLAMATION);
}
