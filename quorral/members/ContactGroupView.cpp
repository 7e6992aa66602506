/*
 * Builds a contact group's page from the document's record and runs the page's commands. BuildPage
 * clears the page and fills header, body and footer, with the two grids driven by the tables
 * Fields and Columns. Refreshing reloads the record through the document before the page is
 * rebuilt. Deleting runs in one transaction and then tells the program's views through an update
 * hint that carries the group id; OnUpdate closes the page whose document has that id, and reloads
 * it for a change hint.
 */
#include "members/ContactGroupView.h"

#include <QApplication>

#include "QMX.h"
#include "QuorralResources.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroupMap.h"
#include "dabrik/ContactGroupNotes.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/RecordTransaction.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CHtmlMessageBox.h"
#include "lintrel/GGrid.h"
#include "members/ContactGroupDoc.h"
#include "members/MemberStrings.h"
#include "mfc/CFrameWnd.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

IMPLEMENT_DYNCREATE(ContactGroupView, GPageView)

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Navy = RGB(0, 0, 128);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF HeaderBlue = RGB(0, 0, 150);
constexpr COLORREF White = RGB(255, 255, 255);

struct Field {
    const char *key; // null: a spacer row
    const char *field;
    int module; // 0: always
};
// The order here is the order on the page. The spacer above the points row carries the same module
// as that row, so both vanish together and no double gap is left.
const Field Fields[] = {
    {"CONTACTGROUP_ID", "id", 0},
    {"CONTACTGROUP_NAME", "name", 0},
    {"CONTACTGROUP_TYPE", "type", 0},
    {nullptr, nullptr, QMX::ModuleLoyaltyPoints},
    {"LOYALTY_POINTS", "points", QMX::ModuleLoyaltyPoints},
    {nullptr, nullptr, 0},
    {"CREATED", "created", 0},
    {"EXPIRES", "expires", 0},
    {"LAST_RENEWED", "renewed", 0},
    {nullptr, nullptr, 0},
    {"PRIMARY_CONTACT", "contact", 0},
    {"ADDRESS", "address", 0},
    {"PHONE", "phone", 0},
    {"FAX", "fax", 0},
    {"MOBILE", "mobile", 0},
    {"EMAIL", "email", 0},
    {nullptr, nullptr, 0},
};

struct Column {
    const char *key;
    const char *field;
    int align;
};
// An entry's index is its grid column: the alignments, the heading cells and the member cells all
// loop over this table, so a new column needs only a new entry and, if the record names the field
// otherwise, a case in contactText.
const Column Columns[] = {
    {"ID", "id", GObject::AlignRight},
    {"FULLNAME", "fullname", GObject::AlignLeft},
    {"GENDER", "gender", GObject::AlignLeft},
    {"M_PHONE", "m_phone", GObject::AlignLeft},
    {"M_MOBILE", "m_mobile", GObject::AlignLeft},
    {"STATUS", "status", GObject::AlignLeft},
};

// The page's names of the group's and the contacts' texts, in the names the records know.
ZKString groupText(const ContactGroup &group, const ZKString &field)
{
    if (field == "points")
        return group.getString("loyaltypoints");
    if (field == "contact")
        return group.getString("primarycontact");
    return group.getString(field);
}

ZKString contactText(const Contact &contact, const ZKString &field)
{
    if (field == "m_phone")
        return contact.getString("phone_home");
    if (field == "m_mobile")
        return contact.getString("phone_mobile");
    return contact.getString(field);
}

} // namespace

ContactGroupView::ContactGroupView()
{
    // Read once per view, with 0 as the default: without the option the delete command stays
    // disabled, and a changed option shows only in pages opened later.
    m_deleteEnabled = theAppDB.getOptionInteger("flags", "EnableDeleteContactGroup", 0) != 0;
    AddCommand(IdEditGroup, [this] { OnEditGroup(); });
    AddCommandUpdate(IdEditGroup, [](CCmdUI *ui) { ui->Enable(TRUE); });
    AddCommand(IdDeleteGroup, [this] { OnDeleteGroup(); });
    AddCommandUpdate(IdDeleteGroup, [this](CCmdUI *ui) { ui->Enable(m_deleteEnabled); });
    AddCommand(IdRefresh, [this] { OnRefresh(); });
    AddCommandUpdate(IdRefresh, [](CCmdUI *ui) { ui->Enable(TRUE); });
}

ContactGroupView::~ContactGroupView() = default;

void ContactGroupView::addResources()
{
    // The menu texts only display their keys; the accelerator list makes them work. 0x78 is F9 and
    // 0x74 is F5, so a key has to be changed in both places.
    quorral::addWindowMenu(IdResource,
                           {"&Group",
                            0,
                            {{"Edi&t Current Group\tF9", IdEditGroup},
                             {"&Delete Current Group", IdDeleteGroup},
                             {},
                             {"&Refresh\tF5", IdRefresh},
                             {},
                             {"&Print...\tCtrl+P", ID_FILE_PRINT},
                             {"Print Pre&view", ID_FILE_PRINT_PREVIEW}}},
                           {{FVIRTKEY, 0x78, IdEditGroup},
                            {FVIRTKEY, 0x74, IdRefresh},
                            {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT}});
}

ContactGroupDoc *ContactGroupView::GetDocument() const
{
    // Null when there is no document or it is of another class, so callers test the result or run
    // only after a test.
    return dynamic_cast<ContactGroupDoc *>(CView::GetDocument());
}

void ContactGroupView::BuildPage()
{
    if (!m_fontsSet) {
        m_valueFont = GFont("Arial", 10, 0, Black);
        m_labelFont = GFont("Arial", 10, GFont::Bold, Black);
        m_fontsSet = true;
    }
    // Emptied first, or a rebuild would append a second copy of the page to the old one.
    m_page.clear();
    // The build methods use the document without testing it, so they may run only inside this
    // check.
    if (GetDocument()) {
        buildHeader();
        // The body reads the links and one contact per link from the database, which can take a
        // while. Qt stacks override cursors, so each one set needs its own restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        buildBody();
        QApplication::restoreOverrideCursor();
        buildFooter();
    }
    m_bPageBuilt = true;
}

void ContactGroupView::buildHeader()
{
    const ContactGroup &group = GetDocument()->group();
    GParagraph *header = m_page.header();
    header->setHAlign(GObject::AlignCentre);
    header->addString(ZKString::format("ContactGroup %d - ", group.id()) + group.getString("name") +
                          "\n",
                      GFont("Arial", 18, GFont::Bold, Black));
    const ZKString date =
        DabrikClock::today().toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored));
    header->addString(date + "\n\n", GFont("Arial", 14, GFont::Bold, Navy));
}

void ContactGroupView::buildFooter()
{
    GParagraph *footer = m_page.footer();
    footer->setHAlign(GObject::AlignCentre);
    footer->addString("\n\n" + theAppConfig.getProductTitle() + " - " +
                          theAppConfig.getProductString("PRODUCT_COMPANY"),
                      GFont("Arial", 8, 0, Blue));
}

void ContactGroupView::buildBody()
{
    // The paragraphs are added in reading order: fields, heading, members.
    m_page.addParagraph(fieldGrid(), GPage::SectionBody);
    m_page.body(true)->addString("\n\nGroup Members", GFont("Arial", 14, GFont::Bold, Navy));
    m_page.addParagraph(memberGrid(), GPage::SectionBody);
}

GGrid *ContactGroupView::fieldGrid()
{
    const ContactGroup &group = GetDocument()->group();
    auto *grid = new GGrid;
    grid->setMinWidthPercent(100);
    grid->setFont(m_valueFont);
    grid->fgColor(m_valueFont.color());
    grid->setColumnCount(3);
    grid->column(0)->setHAlign(GObject::AlignRight);
    grid->column(0)->setFont(m_labelFont);
    grid->column(1)->setHAlign(GObject::AlignLeft);
    grid->column(1)->setShrink(true);
    grid->column(2)->setHAlign(GObject::AlignLeft);
    grid->column(2)->setShrink(true);
    grid->column(2)->setExpand(true);
    for (const Field &f : Fields) {
        // A row of a disabled module is skipped before addRow and leaves no trace, while a null
        // key is tested after it and leaves an empty row as the gap.
        if (f.module != 0 && !theAppConfig.isEnabled(f.module))
            continue;
        GGridRow *row = grid->addRow();
        if (!f.key)
            continue;
        row->cell(0)->setText(theFennick.loadString("FieldTitle", f.key, ZKString()));
        GGridCell *value = row->cell(1);
        value->setText(groupText(group, f.field));
        value->fgColor(Black);
        // The value covers columns 1 and 2, so a long text also has the expanding last column to
        // use.
        value->spanCols(2);
    }
    return grid;
}

GGrid *ContactGroupView::memberGrid()
{
    auto *grid = new GGrid;
    grid->setFont(GFont("Arial", 9, 0, Black));
    grid->fgColor(Black);
    const int columns = static_cast<int>(std::size(Columns));
    grid->setColumnCount(columns);
    for (int i = 0; i < columns; ++i)
        grid->column(i)->setHAlign(Columns[i].align);
    grid->column(columns - 1)->setShrink(true);
    GGridRow *header = grid->addRow();
    header->fgColor(White);
    header->bgColor(HeaderBlue);
    header->setFont(GFont("Arial", 9, GFont::Bold, White));
    for (int i = 0; i < columns; ++i)
        header->cell(i)->setText(theFennick.loadString("ColumnTitle", Columns[i].key, ZKString()));
    zeviq::ZKArray<ContactGroupMap> links;
    // Uses the id the page was opened for, not the record's own, so the links are looked up by
    // that id even when the group itself did not load.
    ContactGroupMap::loadRecordsForGroup(links, GetDocument()->groupId());
    for (int n = 0; n < links.size(); ++n) {
        // A contact that is gone has nothing to show: its link is left out, as the group's
        // sheet leaves it out.
        Contact contact;
        if (!contact.load(links[n].contact()))
            continue;
        GGridRow *row = grid->addRow();
        row->fgColor(contact.getStatusColor());
        for (int i = 0; i < columns; ++i)
            row->cell(i)->setText(contactText(contact, Columns[i].field));
    }
    return grid;
}

// The object argument is no object but a group id packed into the pointer, so it must never be
// dereferenced. When group 42 is deleted, OnDeleteGroup sends 42 as the pointer value, and only a
// page whose document has group id 42 goes on; the others return here.
void ContactGroupView::OnUpdate(CView *, LPARAM hint, CObject *object)
{
    ContactGroupDoc *doc = GetDocument();
    if (!doc || static_cast<int>(reinterpret_cast<intptr_t>(object)) != doc->groupId())
        return;
    if (hint == HintGroupChanged) {
        OnRefresh();
    } else if (hint == HintGroupDeleted) {
        // The group no longer exists, so its document must not count as modified when the frame
        // goes. Destroying the frame takes the view with it, so nothing of the view may be used
        // afterwards.
        doc->SetModifiedFlag(FALSE);
        if (CFrameWnd *frame = GetParentFrame())
            frame->DestroyWindow();
    }
}

void ContactGroupView::OnBeginPrinting(CDC *dc, CPrintInfo *info)
{
    GPageView::OnBeginPrinting(dc, info);
}

void ContactGroupView::OnEndPrinting(CDC *dc, CPrintInfo *info)
{
    GPageView::OnEndPrinting(dc, info);
}

void ContactGroupView::OnEditGroup()
{
    if (ContactGroupDoc *doc = GetDocument())
        theApp.EditContactGroup(doc->groupId());
}

void ContactGroupView::OnRefresh()
{
    ContactGroupDoc *doc = GetDocument();
    if (!doc)
        return;
    // Loading through the document renews the title too, so a changed name shows there as well as
    // on the page.
    doc->setContactGroup(doc->groupId());
    rebuildAndFit();
}

void ContactGroupView::rebuildAndFit()
{
    Rebuild();
    Invalidate(TRUE);
}

// The steps are chained with &&, so the first failure skips the rest, the commit included, and
// gives false. Rows that refer to the group are dealt with before the group's own row. Views are
// not told here; the caller does that after success.
bool ContactGroupView::deleteGroup(int id)
{
    // For the column "id" and the value 42 this gives " where id = 42", with the name in the form
    // identifier() returns. The leading space matters, because the text is appended straight after
    // a table name or a value.
    const auto where = [](const char *column, int value) {
        return ZKString::format(" where %s = %d", DataObject::identifier(column), value);
    };
    RecordTransaction transaction;
    return transaction.isOpen() && ContactGroupMap::removeRecordsForGroup(id) &&
           DataObject::execute("delete from " +
                               DataObject::identifier(ContactGroupNotes::TableName) +
                               where("id", id)) &&
           DataObject::execute("update " + DataObject::identifier(Contact::TableName) + " set " +
                               DataObject::identifier("primarygroup") + " = 0" +
                               where("primarygroup", id)) &&
           DataObject::execute("delete from " + DataObject::identifier(ContactGroup::TableName) +
                               where("id", id)) &&
           transaction.commit();
}

void ContactGroupView::OnDeleteGroup()
{
    ContactGroupDoc *doc = GetDocument();
    // The option is tested again because this method is public and can be called without the menu
    // command that the option disables.
    if (!m_deleteEnabled || !doc)
        return;
    if (HtmlMessageBox(memberString(DeleteQuestion), MB_YESNO | MB_ICONEXCLAMATION, 0, 10) != IDYES)
        return;
    const int id = doc->groupId();
    if (!deleteGroup(id)) {
        HtmlMessageBox(memberString(DeleteFailed), MB_OK | MB_ICONERROR, 0, 10);
        return;
    }
    // Sent only after the commit, so no page closes for a group that is still stored. It stays the
    // last statement because the hint closes this page too.
    theApp.UpdateAllViews(nullptr, HintGroupDeleted,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(id)));
}
