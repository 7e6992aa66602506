/*
 * Lists the group's members and lets the operator add, edit, remove or mark one as primary
 * contact. m_entries holds the members in the order of the list's rows, and one index serves both,
 * so each change has to keep the two in step. Added and removed members exist only in m_entries
 * until SaveData replaces all the group's links in one transaction. exchange fills the list once
 * per window and afterwards only sets the buttons to suit the selection.
 */
#include "members/ContactGroupWizardMembers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroupMap.h"
#include "dabrik/RecordTransaction.h"
#include "fennick/Fennick.h"
#include "lintrel/CHtmlMessageBox.h"
#include "members/ContactGroupWizard.h"
#include "members/MemberStrings.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

using P = ContactGroupWizardMembers;

struct Button {
    int id;
    int icon;
    UINT tooltip;
};
// The table drives the icons registered in build, the buttons created there and the pictures and
// tooltips set in exchange. Its order is the order of the buttons from top to bottom.
const Button Buttons[] = {{P::IDC_ADD_EXISTING, 306, 20202},
                          {P::IDC_EDIT, 303, 20203},
                          {P::IDC_ADD_NEW, 305, 20204},
                          {P::IDC_SET_PRIMARY, 307, 20206},
                          {P::IDC_REMOVE, 308, 20205}};

// The 16 x 16 button pictures: a person with a plus, a pencil, a new person, a star, a cross.
QIcon drawnIcon(int icon)
{
    QPixmap pixmap(16, 16);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto person = [&painter](const QColor &colour) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRect(3, 1, 6, 6));
        painter.drawRoundedRect(QRect(1, 8, 10, 7), 3, 3);
    };
    const auto plus = [&painter] {
        painter.setPen(QPen(QColor(0, 128, 0), 2));
        painter.drawLine(12, 8, 12, 15);
        painter.drawLine(9, 11, 15, 11);
    };
    switch (icon) {
    case 306:
        person(QColor(0, 0, 160));
        // Drawn after the person, so that the plus lies on top; it sets its own pen because person
        // leaves none.
        plus();
        break;
    case 305:
        person(QColor(200, 140, 0));
        plus();
        break;
    case 303:
        painter.setPen(QPen(QColor(0, 0, 160), 3));
        painter.drawLine(3, 13, 13, 3);
        break;
    case 307: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 180, 0));
        const QPointF star[] = {{8, 1},  {10, 6}, {15, 6}, {11, 9}, {13, 15},
                                {8, 11}, {3, 15}, {5, 9},  {1, 6},  {6, 6}};
        painter.drawPolygon(star, 10);
        break;
    }
    default:
        painter.setPen(QPen(QColor(200, 0, 0), 3));
        painter.drawLine(3, 3, 13, 13);
        painter.drawLine(3, 13, 13, 3);
        break;
    }
    return QIcon(pixmap);
}

void build(QWidget *page, QGridLayout *grid)
{
    // A static initialiser runs once per process, so the icons are registered for the first sheet
    // and not again for later ones.
    static const bool icons = [] {
        for (const Button &b : Buttons)
            mfc::ResourceModule::program().addIcon(b.icon, drawnIcon(b.icon));
        return true;
    }();
    (void)icons;
    auto *text = new QLabel("The following members are part of this group. To change or edit a "
                            "member double-click on them or use the buttons.",
                            page);
    text->setWordWrap(true);
    grid->addWidget(text, 0, 0, 1, 2);
    QTableView *list = CColorListCtrl::createView(page);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    P::place(grid, list, P::IDC_LIST, 1, 0);
    auto *buttons = new QVBoxLayout;
    for (const Button &b : Buttons) {
        auto *button = new QPushButton(page);
        // Otherwise Enter could press one of these buttons in place of the sheet's default button.
        button->setAutoDefault(false);
        button->setIconSize(QSize(16, 16));
        // exchange finds the button again by this id.
        mfc::bindControl(button, b.id);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
}

} // namespace

ContactGroupWizardMembers::ContactGroupWizardMembers(ContactGroupWizard *sheet)
    : MemberWizardPage(sheet, IDD, "Members", build)
{
}

BOOL ContactGroupWizardMembers::OnInitDialog()
{
    // A new window has an empty list, so the next exchange must fill it. The flag is cleared
    // before the base call, which may already run that exchange.
    m_filled = false;
    MemberWizardPage::OnInitDialog();
    if (QTableView *view = m_list.view()) {
        // A click changes no data; UpdateData(FALSE) runs exchange, which enables Edit and Remove
        // for the new selection. With the window as context, both connections end when it is
        // destroyed.
        QObject::connect(view, &QAbstractItemView::clicked, m_hWnd, [this] { UpdateData(FALSE); });
        QObject::connect(view, &QAbstractItemView::doubleClicked, m_hWnd,
                         [this] { editMember(selectedRow()); });
    }
    return TRUE;
}

void ContactGroupWizardMembers::LoadData()
{
    m_entries.clear();
    const int groupId = groupSheet(this)->m_group.id();
    zeviq::ZKArray<ContactGroupMap> links;
    ContactGroupMap::loadRecordsForGroup(links, groupId);
    for (int i = 0; i < links.size(); ++i) {
        // A link whose contact is gone is left out here, and so dropped by the next save.
        Contact contact;
        if (!contact.load(links[i].contact()))
            continue;
        m_entries.add(IDText{contact.id(), contact.fullname(ZKString())});
    }
}

int ContactGroupWizardMembers::selectedRow() const
{
    // Gives -1 while the list has no window or no row is selected; the methods that take a row
    // ignore a negative one.
    return m_list.m_hWnd ? m_list.GetFirstSelectedRow() : -1;
}

void ContactGroupWizardMembers::exchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_LIST, m_list);
    // exchange also runs on every click in the list, so columns, rows and icons are set up only
    // the first time.
    if (!m_filled) {
        m_filled = true;
        zeviq::ZKStringArray columns;
        for (const char *title : {"ID", "*", "Name"})
            columns.add(ZKString(title));
        m_list.SetColumns(columns);
        m_list.SetFlags(CColorListCtrl::FullRowSelect);
        if (groupSheet(this)->m_group.id() > 0)
            for (int row = 0; row < m_entries.size(); ++row)
                showRow(row, false);
        m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
        for (const Button &b : Buttons) {
            auto *button = qobject_cast<QPushButton *>(GetDlgItem(b.id)->m_hWnd);
            button->setIcon(AfxLoadIcon(b.icon));
            button->setToolTip(zeviq::toQString(memberString(b.tooltip)));
        }
    }
    const bool selected = selectedRow() >= 0;
    enable(IDC_REMOVE, selected);
    enable(IDC_EDIT, selected);
}

// Writes one entry into its row and adds blank rows until that row exists: for row 3 in a list of
// 3 rows, one is added. The primary mark is worked out from the group record here, so the record
// must be changed before the row is shown. Callers that show several rows pass refit as false and
// fit the widths once at the end.
void ContactGroupWizardMembers::showRow(int row, bool refit)
{
    if (row < 0 || row >= m_entries.size())
        return;
    while (m_list.GetItemCount() <= row)
        m_list.Add(ZKString());
    const IDText &entry = m_entries[row];
    const bool primary = entry.id == groupSheet(this)->m_group.primarycontact();
    m_list.SetItemText(row, 0, ZKString::format("%d", entry.id));
    m_list.SetItemText(row, 1, primary ? ZKString("*") : ZKString());
    m_list.SetItemText(row, 2, entry.text);
    m_list.SetRowTextColor(row, primary ? PrimaryColour : RGB(0, 0, 0));
    if (refit)
        m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
}

void ContactGroupWizardMembers::onClicked(int id)
{
    switch (id) {
    case IDC_ADD_EXISTING: addMember(false); break;
    case IDC_ADD_NEW: addMember(true); break;
    case IDC_EDIT: editMember(selectedRow()); break;
    case IDC_SET_PRIMARY: setPrimary(selectedRow()); break;
    case IDC_REMOVE: removeMember(selectedRow()); break;
    default: break;
    }
}

void ContactGroupWizardMembers::addMember(bool newMember)
{
    ContactGroupWizard *sheet = groupSheet(this);
    ContactGroup &group = sheet->m_group;
    // The row count is also the index of the row to come; -1 means there is no list to add to.
    const int n = m_list.m_hWnd ? m_list.GetItemCount() : -1;
    // A link needs the id of a stored group, so a group without one is applied first, if the
    // operator agrees.
    if (group.id() == 0 &&
        HtmlMessageBox(memberString(CreateGroupFirstString), MB_YESNO | MB_ICONQUESTION) == IDYES)
        sheet->PressButton(ID_APPLY_NOW);
    // Tested again, because the operator may have declined or applying may have left the group
    // without an id.
    if (group.id() == 0 || n < 0)
        return;
    int contactId = 0;
    if (newMember)
        contactId = theApp.AddMember(&group);
    else if (theFennick.dlgSelectContact(contactId, false, nullptr) != IDOK)
        contactId = 0;
    if (contactId == 0)
        return;
    Contact contact;
    if (!contact.load(contactId))
        return;
    // Inserted at the index that showRow is about to fill, which keeps entries and rows in step.
    m_entries.insert(n, IDText{contact.id(), contact.fullname(ZKString())});
    // The first member of an empty list becomes the primary contact, set before showRow so that
    // its star appears at once.
    if (n == 0)
        group.primarycontact(contact.id());
    showRow(n, true);
    SetModified(true);
}

void ContactGroupWizardMembers::editMember(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    theApp.EditMember(m_entries[row].id, &groupSheet(this)->m_group);
    Contact contact;
    // The name may have been changed in the editor, so it is read again; if the contact no longer
    // loads, the old text stays.
    if (contact.load(m_entries[row].id))
        m_entries[row].text = contact.fullname(ZKString());
    showRow(row, true);
}

void ContactGroupWizardMembers::setPrimary(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    ContactGroup &group = groupSheet(this)->m_group;
    // Kept so that the former primary's row can be redrawn. With contact 7 primary in row 0 and
    // contact 9 chosen in row 2, the group takes 9, row 0 loses its star and row 2 gains it.
    const int before = group.primarycontact();
    if (m_entries[row].id == before)
        return;
    group.primarycontact(m_entries[row].id);
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].id == before)
            showRow(i, false);
    showRow(row, true);
}

void ContactGroupWizardMembers::removeMember(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    // Row and entry go together; otherwise each later row would stand for the wrong contact.
    m_list.DeleteItem(row);
    m_entries.remove(row);
    SetModified(true);
    // The selection may be gone with the row, so the buttons are set again.
    UpdateData(FALSE);
}

BOOL ContactGroupWizardMembers::OnApply()
{
    // OnOK returns nothing, so SaveData reports a failure through this flag. It is cleared first,
    // or an earlier failure would make this attempt fail too.
    m_saveFailed = false;
    OnOK();
    return m_saveFailed ? FALSE : TRUE;
}

void ContactGroupWizardMembers::SaveData()
{
    const int groupId = groupSheet(this)->m_group.id();
    if (groupId == 0)
        return;
    // All the links or none: a failure part way would leave the group with only some of its
    // members.
    bool saved = false;
    {
        // The block ends the transaction before the message box opens, so it is not held while the
        // operator reads.
        RecordTransaction transaction;
        // The old links are all removed and the present entries written anew, which is how a
        // removed member loses its link. The loop stops at the first failed save, and then nothing
        // is committed.
        saved = transaction.isOpen() && ContactGroupMap::removeRecordsForGroup(groupId);
        for (int i = 0; saved && i < m_entries.size(); ++i) {
            ContactGroupMap link;
            link.contact(m_entries[i].id);
            link.group(groupId);
            saved = link.save(false);
            Contact contact;
            // Only a contact without a primary group takes this one: saving group 12 turns 0 into
            // 12 but leaves 5 as it is. A contact that does not load is passed over without
            // failing the save.
            if (saved && contact.load(m_entries[i].id) && contact.primarygroup() == 0) {
                contact.primarygroup(groupId);
                saved = contact.save(false);
            }
        }
        saved = saved && transaction.commit();
    }
    if (!saved) {
        m_saveFailed = true;
        Fennick::messageBox(memberString(NotSavedString), MB_OK | MB_ICONERROR);
        return;
    }
    // Reached only after the commit; it makes the sheet's DoModal save the group record, which
    // holds the primary contact.
    groupSheet(this)->m_changed = true;
}
