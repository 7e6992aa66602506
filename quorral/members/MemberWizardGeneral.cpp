#include "members/MemberWizardGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/DataObject.h"
#include "dabrik/PendingPrint.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"
#include "mfc/Resources.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

using P = MemberWizardGeneral;

constexpr int GenderWords = 2;
constexpr int TitleWords = 3;
constexpr int PrintCards = 2;
constexpr int DateLength = 10;
constexpr UINT BadDateString = 20141;
constexpr UINT AssignedIdString = 20137;
constexpr UINT AssignedIdCodeString = 20138;

ZKString datePattern() { return theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored); }

void build(QWidget *page, QGridLayout *grid)
{
    int row = 0;
    P::place(grid, new QLabel("Member ID / Code:", page), -1, row, 0);
    P::place(grid, new QLabel(page), P::IDC_IDCODE, row, 1, 2);
    P::place(grid, new QPushButton("Set Code", page), P::IDC_SETCODE, row++, 3);
    P::place(grid, new QLabel("Contact Group:", page), P::IDC_GROUPLABEL, row, 0);
    P::place(grid, new QLabel(page), P::IDC_GROUP, row, 1, 2);
    P::place(grid, new QPushButton("Assign Group", page), P::IDC_ASSIGNGROUP, row++, 3);
    P::place(grid, new QLabel("Contact Status:", page), -1, row, 0);
    P::place(grid, new QCheckBox("Hidden", page), P::IDC_HIDDEN, row, 1);
    P::place(grid, new QCheckBox("Cancelled", page), P::IDC_CANCELLED, row, 2);
    P::place(grid, new QCheckBox("Added to pending card print queue", page), P::IDC_PRINTQUEUE,
             row++, 3);
    auto *title = new QComboBox(page);
    title->setEditable(true);
    title->setInsertPolicy(QComboBox::NoInsert);
    P::place(grid, new QLabel("Name:", page), -1, row, 0);
    P::place(grid, title, P::IDC_TITLE, row, 1);
    P::place(grid, new QLineEdit(page), P::IDC_FORENAMES, row, 2);
    P::place(grid, new QLineEdit(page), P::IDC_SURNAME, row++, 3);
    P::place(grid, new QLabel("Date of Birth:", page), -1, row, 0);
    P::place(grid, new QLineEdit(page), P::IDC_BIRTHDAY, row, 1);
    P::place(grid, new QLabel("Age", page), P::IDC_AGE, row++, 2, 2);
    P::place(grid, new QLabel("Gender:", page), -1, row, 0);
    P::place(grid, new QComboBox(page), P::IDC_GENDER, row++, 1);
    P::place(grid, new QLabel("Company:", page), -1, row, 0);
    P::place(grid, new QLineEdit(page), P::IDC_COMPANY, row++, 1, 3);
    auto *info = new QLabel(page);
    info->setAlignment(Qt::AlignCenter);
    P::place(grid, info, P::IDC_INFO, row++, 0, 4);
}

bool groupsOn() { return theAppConfig.isEnabled(MemberWizard::ModuleContactGroups); }

} // namespace

MemberWizardGeneral::MemberWizardGeneral(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Personal", build)
{
}

MemberWizardGeneral::~MemberWizardGeneral()
{
    if (m_locked != 0)
        theAppDB.unlockRecord(m_locked, 1);
}

void MemberWizardGeneral::idText(int id)
{
    m_idText = ZKString::valueOf(id);
    if (m_code != m_idText)
        m_idText += ZKString(" / ") + m_code;
}

void MemberWizardGeneral::LoadData()
{
    TextInfo::loadRecordsOfType(GenderWords, m_genders, ZKString());
    TextInfo::loadRecordsOfType(TitleWords, m_titles, ZKString());
    m_gender = 0;
    Contact &c = contact();
    m_code = c.code();
    if (c.id() != 0) {
        m_idText = ZKString::valueOf(c.id());
        m_birthday = c.birthday().toString(datePattern());
        m_title = c.title();
        m_forenames = c.name();
        m_surname = c.surname();
        m_company = c.company();
        for (int i = 0; i < m_genders.size(); ++i) {
            if (m_genders[i].id() == c.gender()) {
                m_gender = i;
                break;
            }
        }
    } else {
        m_idText = memberString(MemberWizard::UnassignedString);
    }
    if (m_code != m_idText)
        m_idText += ZKString(" / ") + m_code;
    m_hidden = c.hidden() ? 1 : 0;
    m_cancelled = c.cancelled() ? 1 : 0;
    if (groupsOn()) {
        ContactGroup *group = wizard()->getContactGroup();
        if (group->id() == 0)
            wizard()->loadContactGroup(c.primarygroup());
        m_groupName = group->name();
        m_groupId = group->id();
    } else {
        m_groupId = 0;
        m_groupName = memberString(MemberWizard::UnassignedString);
    }
    if (c.id() != 0)
        m_printQueue = PendingPrint::isPending(c.id(), PrintCards) ? 1 : 0;
    m_age = ageText(m_birthday);
    if (m_hWnd) {
        UpdateData(FALSE);
        UpdateData(TRUE);
    }
    wizard()->EnableOKButton(hasName());
}

ZKString MemberWizardGeneral::ageText(const ZKString &birthday)
{
    ZKDate born;
    born.set(birthday, datePattern(), false);
    const ZKDate today = ZKDate::today();
    if (born.isEmpty() || born > today)
        return theFennick.loadString("Values", "ageunknown", ZKString());
    int years = 0, months = 0, days = 0;
    ZKDate::compareDates(born, today, years, months, days);
    ZKString text;
    if (years != 0)
        text = ZKString::valueOf(years) + ZKString(" ") +
               theFennick.loadString("Units", years == 1 ? "year" : "years", ZKString());
    if (months != 0) {
        if (!text.isEmpty())
            text += ZKString(" ");
        text += ZKString::valueOf(months) + ZKString(" ") +
                theFennick.loadString("Units", months == 1 ? "month" : "months", ZKString());
    }
    return text;
}

void MemberWizardGeneral::exchange(CDataExchange *dx)
{
    const Contact &c = contact();
    if (!dx->m_bSaveAndValidate) {
        m_idStatic.SetTextColor(ValueColor);
        m_groupStatic.SetTextColor(ValueColor);
        m_infoStatic.SetTextColor(InfoColor);
        m_infoStatic.SetWeight(700, FALSE);
        m_info = c.getString("flags");
        auto *gender = qobject_cast<QComboBox *>(GetDlgItem(IDC_GENDER)->m_hWnd);
        if (gender->count() == 0)
            for (const TextInfo &word : m_genders)
                gender->addItem(zeviq::toQString(word.text()));
        auto *title = qobject_cast<QComboBox *>(GetDlgItem(IDC_TITLE)->m_hWnd);
        if (title->count() == 0) {
            const QString typed = title->currentText();
            for (const TextInfo &word : m_titles)
                title->addItem(zeviq::toQString(word.text()));
            title->setEditText(typed);
        }
        title->lineEdit()->setMaxLength(MemberWizardPage::columnLimit(c, "title"));
    }
    DDX_Control(dx, IDC_IDCODE, m_idStatic);
    DDX_Control(dx, IDC_GROUP, m_groupStatic);
    DDX_Control(dx, IDC_INFO, m_infoStatic);
    CString title(m_title);
    DDX_CBString(dx, IDC_TITLE, title);
    m_title = ZKString(title);
    DDX_Text(dx, IDC_FORENAMES, m_forenames, columnLimit(c, "name"));
    DDX_Text(dx, IDC_SURNAME, m_surname, columnLimit(c, "surname"));
    DDX_Text(dx, IDC_IDCODE, m_idText);
    DDX_Text(dx, IDC_BIRTHDAY, m_birthday, DateLength);
    DDX_Text(dx, IDC_AGE, m_age);
    DDX_Text(dx, IDC_GROUP, m_groupName);
    DDX_Text(dx, IDC_COMPANY, m_company, columnLimit(c, "company"));
    DDX_Check(dx, IDC_HIDDEN, m_hidden);
    DDX_Check(dx, IDC_CANCELLED, m_cancelled);
    DDX_Check(dx, IDC_PRINTQUEUE, m_printQueue);
    DDX_CBIndex(dx, IDC_GENDER, m_gender);
    DDX_Text(dx, IDC_INFO, m_info);
    // A title typed or pasted is cut at its column's size too.
    if (dx->m_bSaveAndValidate)
        m_title = m_title.left(columnLimit(c, "title"));
    enable(IDC_GROUPLABEL, groupsOn());
    enable(IDC_GROUP, groupsOn());
    enable(IDC_ASSIGNGROUP, groupsOn() && !wizard()->m_groupGiven);
    enable(IDC_PRINTQUEUE, c.id() != 0);
}

void MemberWizardGeneral::changed()
{
    SetModified(true);
    UpdateData(TRUE);
    wizard()->EnableOKButton(hasName());
}

void MemberWizardGeneral::onClicked(int id)
{
    if (id == IDC_ASSIGNGROUP)
        assignGroup();
    else if (id == IDC_SETCODE)
        setCode();
    else
        changed();
}

void MemberWizardGeneral::onEditChange(int) { changed(); }

void MemberWizardGeneral::onSelChange(int) { changed(); }

void MemberWizardGeneral::onKillFocus(int id)
{
    if (id == IDC_BIRTHDAY)
        checkBirthday();
}

void MemberWizardGeneral::checkBirthday()
{
    if (wizard()->IsCancelled())
        return;
    UpdateData(TRUE);
    ZKString text = m_birthday;
    ZKDate date;
    // A birth date after today is as wrong as one that is no date.
    if (!theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNotFuture) ||
        date > ZKDate::today()) {
        if (wizard()->m_hWnd && wizard()->m_hWnd->isVisible()) {
            // The typed text is shown as it stands, never as markup.
            Fennick::messageBox(
                fillIn(memberString(BadDateString), {Fennick::plainTextToHtml(m_birthday),
                                                     Fennick::plainTextToHtml(datePattern())}),
                MB_OK | MB_ICONERROR);
            wizard()->SetActivePage(this);
            if (CWnd *edit = GetDlgItem(IDC_BIRTHDAY))
                edit->SetFocus();
        }
        text = ZKString();
    }
    m_birthday = text;
    m_age = ageText(m_birthday);
    UpdateData(FALSE);
}

void MemberWizardGeneral::setCode()
{
    UpdateData(TRUE);
    if (theFennick.dlgEditScanCode(m_code, nullptr) != IDOK)
        return;
    idText(contact().id());
    UpdateData(FALSE);
}

void MemberWizardGeneral::assignGroup()
{
    UpdateData(TRUE);
    if (!groupsOn() || wizard()->m_groupGiven)
        return;
    int id = 0;
    if (theFennick.dlgSelectContactGroup(id, nullptr) != IDOK)
        return;
    wizard()->loadContactGroup(id);
    m_groupName = wizard()->getContactGroup()->name();
    m_groupId = wizard()->getContactGroup()->id();
    SetModified(true);
    UpdateData(FALSE);
}

void MemberWizardGeneral::SaveData()
{
    Contact &c = contact();
    ZKDate born;
    born.set(m_birthday, datePattern(), false);
    c.birthday(born);
    c.title(m_title);
    c.name(m_forenames);
    c.surname(m_surname);
    c.gender(m_gender >= 0 && m_gender < m_genders.size() ? m_genders[m_gender].id() : 0);
    c.code(m_code);
    c.hidden(m_hidden != 0);
    c.cancelled(m_cancelled != 0);
    c.company(m_company);
    if (!wizard()->m_groupGiven)
        c.primarygroup(m_groupId);
    if (c.id() != 0) {
        wizard()->m_changes = true;
    } else {
        const ZKString condition = "name = " + DataObject::quote(m_forenames) +
                                   " and surname = " + DataObject::quote(m_surname);
        if (theAppDB.getRecordCount("contact", "where " + condition) > 0 &&
            theFennick.dlgDuplicateContact(condition, nullptr) != IDOK) {
            wizard()->m_showAgain = true;
            return;
        }
        // A contact whose save fails keeps no id, so that no other page stores anything for
        // it and the next OK tries again.
        if (!wizard()->storeContact()) {
            wizard()->reportNotSaved();
            wizard()->m_showAgain = true;
            return;
        }
        m_code = c.code();
        idText(c.id());
        if (theApp.showMemberIdOnAdd()) {
            const ZKString id = Fennick::plainTextToHtml(ZKString::valueOf(c.id()));
            const ZKString code = Fennick::plainTextToHtml(m_code);
            const bool both = m_code != ZKString::valueOf(c.id());
            Fennick::messageBox(
                fillIn(memberString(both ? AssignedIdCodeString : AssignedIdString), {id, code}),
                MB_OK | MB_ICONINFORMATION);
        }
        if (m_hWnd)
            UpdateData(FALSE);
        wizard()->m_changes = true;
        theAppDB.lockRecord(c.id(), 1, false);
        m_locked = c.id();
    }
    if (c.id() != 0) {
        if (m_printQueue)
            PendingPrint::add(c.id(), PrintCards);
        else
            PendingPrint::remove(c.id(), PrintCards);
    }
}
