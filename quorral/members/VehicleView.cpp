/*
 * Composes the vehicle page from the document's record and handles its commands. BuildPage clears
 * the page and adds header, vehicle grid, owner, history and footer in that order; the body
 * sections get their tables from grid(). Edits and deletions elsewhere arrive as hints in
 * OnUpdate, which compares the id carried in the object pointer with the document's. A change
 * reloads the document and rebuilds the page, while a deletion closes the frame.
 */
#include "members/VehicleView.h"

#include <vector>

#include "QMX.h"
#include "QuorralResources.h"
#include "dabrik/Contact.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/History.h"
#include "dabrik/UDFObject.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "lintrel/CHtmlMessageBox.h"
#include "lintrel/GGrid.h"
#include "lintrel/GParagraph.h"
#include "members/VehicleDoc.h"
#include "mfc/CCmdTarget.h"
#include "mfc/CFrameWnd.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

IMPLEMENT_DYNCREATE(VehicleView, GPageView)

namespace {

constexpr COLORREF Black = 0;
// COLORREF keeps blue in the high byte and red in the low one, so 0xFF0000 is blue, and the
// 0x800000 of the headings is dark blue.
constexpr COLORREF NotesBlue = 0xFF0000;
constexpr COLORREF UserGreen = 0x008000;
constexpr int Left = GObject::AlignLeft;
constexpr int Right = GObject::AlignRight;

// One side's entry of the vehicle grid: no label is a blank entry.
struct Entry {
    const char *label;
    const char *column;
    COLORREF colour;
};

// The order here is the order of rows on the page; a null label leaves that side of the row empty.
const std::vector<Entry> &leftEntries()
{
    static const std::vector<Entry> entries = {
        {"VEHICLE_ID", "id", Black},
        {"VEHICLE_NAME", "NAME", Black},
        {"VEHICLE_MANUFACTURED", "manufactured", Black},
        {"VEHICLE_VIN", "vin", Black},
        {"VEHICLE_PLATE", "plate", Black},
        {nullptr, nullptr, Black},
        {"VEHICLE_ENGINE_SIZE", "engine_size", Black},
        {"VEHICLE_ENGINE_CYLINDERS", "engine_cylinders", Black},
        {"VEHICLE_FUEL", "engine_fuel", Black},
    };
    return entries;
}

// The notes stand last, so their extra lines run down the column without pushing other right-hand
// entries further down.
const std::vector<Entry> &rightEntries()
{
    static const std::vector<Entry> entries = {
        {"VEHICLE_LS_DATE", "lastservice_date", Black},
        {"VEHICLE_LS_MILEAGE", "lastservice_mileage", Black},
        {nullptr, nullptr, Black},
        {"VEHICLE_NS_DATE", "nextservice_date", Black},
        {"VEHICLE_NS_MILEAGE", "nextservice_mileage", Black},
        {nullptr, nullptr, Black},
        {"NOTES", "notes", NotesBlue},
    };
    return entries;
}

// The owner's texts the page shows: the record's own names for the member's details, the
// phones and the e-mail address as the member record shows them (home first).
ZKString ownerText(const Contact &c, const ZKString &column)
{
    if (column == "id")
        return ZKString::valueOf(c.id());
    if (column == "fullname")
        return c.fullname(true);
    // The names starting with m_ are keys of this page's table, mapped here to the contact's
    // accessors.
    if (column == "m_address")
        return c.getAddressAsString(c.primaryaddress());
    if (column == "m_phone")
        return c.phone(0, true);
    if (column == "m_mobile")
        return c.phone(2, true);
    if (column == "m_email")
        return c.email(0, true);
    return c.getString(column);
}

ZKString pattern() { return theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored); }

// A side of the vehicle grid: its next entry, and the lines of a value still to come.
struct Side {
    size_t next = 0;
    ZKString rest;
    bool waiting = false;
    COLORREF colour = Black;

    // The first line of a value into the cell; what follows the first line feed waits.
    void start(GGridCell *valueCell, const ZKString &value)
    {
        // For "a\nb\nc" the cell gets "a" and "b\nc" waits; two carryOn calls then give "b" and
        // "c", and waiting ends false. A value ending in a line feed takes one more, empty, line.
        const int end = value.find(u'\n');
        valueCell->setText(end < 0 ? value : value.left(end));
        waiting = end >= 0;
        // When called from carryOn, value refers to rest itself, so value must not be read after
        // this assignment.
        rest = end < 0 ? ZKString() : value.mid(end + 1);
        valueCell->fgColor(colour);
    }
    void carryOn(GGridCell *valueCell) { start(valueCell, rest); }
};

} // namespace

VehicleView::VehicleView()
{
    // Read once per view and off unless the option is set, so a changed option takes effect in
    // views opened later.
    m_deleteAllowed = theAppDB.getOptionInteger("flags", "EnableDeleteVehicle", 0) != 0;
    AddCommand(IdEdit, [this] { OnEdit(); });
    AddCommand(IdRefresh, [this] { OnRefresh(); });
    AddCommandUpdate(IdRefresh, [](CCmdUI *ui) { ui->Enable(TRUE); });
    AddCommand(IdDelete, [this] { OnDelete(); });
    AddCommandUpdate(IdDelete, [this](CCmdUI *ui) { ui->Enable(m_deleteAllowed); });
}

void VehicleView::addResources()
{
    // The accelerator 0x74 is the virtual key code of F5, matching the text shown beside Refresh.
    // The constructor binds the edit, refresh and delete ids to their handlers.
    quorral::addWindowMenu(IdResource,
                           {"&Vehicle",
                            0,
                            {{"&Edit Vehicle", IdEdit},
                             {"&Delete Vehicle", IdDelete},
                             {},
                             {"&Refresh\tF5", IdRefresh},
                             {},
                             {"&Print...", ID_FILE_PRINT},
                             {"Print Pre&view", ID_FILE_PRINT_PREVIEW}}},
                           {{FVIRTKEY, 0x74, IdRefresh}});
}

VehicleDoc *VehicleView::GetDocument() const
{
    // Null when there is no document or it is of another type, so the handlers check the result.
    // The build methods for the sections do not: BuildPage checks once for them.
    return dynamic_cast<VehicleDoc *>(CView::GetDocument());
}

void VehicleView::OnUpdate(CView *, LPARAM hint, CObject *object)
{
    VehicleDoc *doc = GetDocument();
    // The pointer is not an object but the vehicle id cast to one, as OnDelete sends it; it must
    // never be dereferenced.
    const auto id = static_cast<int>(reinterpret_cast<intptr_t>(object));
    if (!doc || id != doc->vehicleId())
        return;
    if (hint == HintChanged) {
        OnRefresh();
    } else if (hint == HintDeleted) {
        // Keeps the close from asking whether to save a record that is gone.
        doc->SetModifiedFlag(FALSE);
        // Closed once the broadcast is over: it still walks this document's views.
        if (CFrameWnd *frame = GetParentFrame())
            frame->PostMessage(WM_CLOSE);
    }
}

void VehicleView::OnEdit()
{
    if (VehicleDoc *doc = GetDocument())
        theApp.EditVehicle(doc->vehicleId());
}

void VehicleView::OnRefresh()
{
    VehicleDoc *doc = GetDocument();
    if (!doc)
        return;
    // The document is reloaded before the rebuild, because the sections read their values from its
    // record.
    doc->setVehicle(doc->vehicleId());
    Rebuild();
    Invalidate(TRUE);
}

void VehicleView::OnDelete()
{
    VehicleDoc *doc = GetDocument();
    if (!m_deleteAllowed || !doc)
        return;
    // Any answer but yes leaves the vehicle as it is.
    if (HtmlMessageBox(ZKString(AfxLoadString(DeleteQuestion)), MB_YESNO | MB_ICONEXCLAMATION, 0,
                       10) != IDYES)
        return;
    const int id = doc->vehicleId();
    VehicleDoc::deleteVehicle(id);
    // The broadcast reaches this view too, so it closes through OnUpdate like other views of the
    // same vehicle.
    theApp.UpdateAllViews(nullptr, HintDeleted,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(id)));
}

void VehicleView::BuildPage()
{
    // The fonts are made once, before the sections, because grid() uses both of them.
    if (!m_fontsReady) {
        m_normal = GFont("Arial", 10, 0, Black);
        m_bold = GFont("Arial", 10, GFont::Bold, Black);
        m_fontsReady = true;
    }
    // The sections append to the page, so without clearing it a rebuild would show the contents
    // twice.
    m_page.clear();
    if (GetDocument()) {
        buildHeader();
        buildVehicle();
        buildOwner();
        buildHistory();
        buildFooter();
    }
    // Set even without a document; the page then counts as built and stays empty.
    m_bPageBuilt = true;
}

void VehicleView::buildHeader()
{
    const Vehicle &v = GetDocument()->vehicle();
    GParagraph *header = m_page.header();
    header->setHAlign(GObject::AlignCentre);
    // Id 7 with the name "Blue Van" and plate "AB1" gives "Vehicle 7 - Blue Van (AB1)"; without a
    // plate the brackets are left out.
    ZKString title = ZKString::format("Vehicle %d - ", v.id()) + v.getString("NAME");
    if (!v.plate().isEmpty())
        title += " (" + v.plate() + ")";
    header->addString(title + "\n", GFont("Arial", 18, GFont::Bold, Black));
    header->addString(DabrikClock::today().toString(pattern()) + "\n\n",
                      GFont("Arial", 14, GFont::Bold, 0x800000));
}

// Creates the columns and adds the grid to the page body at once, so the order of calls decides
// the order on the page. The caller fills the returned grid with rows and does not delete it.
GGrid *VehicleView::grid(std::initializer_list<Column> columns)
{
    auto *g = new GGrid;
    g->setMinWidthPercent(100);
    g->setFont(m_normal);
    g->fgColor(m_normal.color());
    for (const Column &c : columns) {
        GGridColumn *column = g->addColumn();
        column->setHAlign(c.align);
        column->setShrink(c.shrink);
        column->setExpand(c.expand);
        if (c.bold)
            column->setFont(m_bold);
    }
    m_page.addParagraph(g, GPage::SectionBody);
    return g;
}

// Fills both sides in one pass, a row at a time: cells 0 and 1 hold the left label and value,
// cells 3 and 4 the right ones, and cell 2 stays empty as a gap.
void VehicleView::buildVehicle()
{
    const Vehicle &v = GetDocument()->vehicle();
    zeviq::ZKArray<VehicleUDF> fields;
    VehicleUDF::loadRecords(fields, ZKString(), ZKString());
    GGrid *g = grid({{Right, false, false, true},
                     {Left, true, false, true},
                     {Left, true, false, false},
                     {Left, true, true, true},
                     {Left, true, true, false}});
    const std::vector<Entry> &left = leftEntries();
    const std::vector<Entry> &right = rightEntries();
    Side l, r;
    int field = 0;
    const auto leftToCome = [&] { return l.next < left.size() || field < fields.size(); };
    // Runs until both sides have no entries and no waiting lines. With no user-defined fields and
    // single-line values, the 9 left entries give 9 rows; notes of 4 lines start in the seventh
    // row and stretch the grid to 10.
    while (leftToCome() || r.next < right.size() || l.waiting || r.waiting) {
        GGridRow *row = g->addRow();
        // Waiting lines go before the next entry, so a long value delays the labels below it on
        // its own side only.
        if (l.waiting) {
            l.carryOn(row->cell(1));
        } else if (l.next < left.size()) {
            const Entry &e = left[l.next++];
            if (e.label) {
                row->cell(0)->setText(ZKString(e.label));
                l.colour = e.colour;
                l.start(row->cell(1), v.getString(e.column));
            }
        } else if (field < fields.size()) {
            const VehicleUDF &f = fields[field++];
            row->cell(0)->setText(f.fielddesc() + ":");
            l.colour = UserGreen;
            l.start(row->cell(1), v.getData()->getString(f.fieldname()));
        }
        if (r.waiting) {
            r.carryOn(row->cell(4));
        } else if (r.next < right.size()) {
            const Entry &e = right[r.next++];
            if (e.label) {
                row->cell(3)->setText(ZKString(e.label));
                r.colour = e.colour;
                r.start(row->cell(4), v.getString(e.column));
            }
        }
    }
}

void VehicleView::buildOwner()
{
    const Vehicle &v = GetDocument()->vehicle();
    // Owner 0 means the vehicle has none, and the section is left out. An owner that fails to load
    // is cleared instead, so the labels still appear.
    if (v.owner() == 0)
        return;
    Contact owner;
    if (!owner.load(v.owner()))
        owner.clear();
    GParagraph *title = m_page.body(true);
    title->addString("\n\nOwner Details", GFont("Arial", 14, GFont::Bold, 0x800000));
    GGrid *g =
        grid({{Right, false, false, true}, {Left, true, false, false}, {Left, true, true, false}});
    const Entry entries[] = {
        {"MEMBER_ID", "id", Black},
        {"MEMBER_NAME", "fullname", Black},
        {"MEMBER_ADDRESS", "m_address", Black},
        {nullptr, nullptr, Black},
        {"MEMBER_PHONE", "m_phone", Black},
        {"MOBILE", "m_mobile", Black},
        {nullptr, nullptr, Black},
        {"MEMBER_EMAIL", "m_email", Black},
    };
    for (const Entry &e : entries) {
        GGridRow *row = g->addRow();
        // The row has already been added, so a blank entry leaves an empty line between groups.
        if (!e.label)
            continue;
        row->cell(0)->setText(ZKString(e.label));
        row->cell(1)->setText(ownerText(owner, ZKString(e.column)));
        row->cell(1)->fgColor(e.colour);
    }
}

void VehicleView::buildHistory()
{
    zeviq::ZKArray<History> entries;
    History::loadRecordsForVehicle(GetDocument()->vehicleId(), entries, ZKString());
    // Returning before the title is added avoids a heading with nothing below it.
    if (entries.size() == 0)
        return;
    GParagraph *title = m_page.body(true);
    title->addString("\n\nVehicle History", GFont("Arial", 14, GFont::Bold, 0x800000));
    GGrid *g = grid({{Right, false, false, true}, {Left, true, true, false}});
    GGridRow *head = g->addRow();
    head->setFont(m_bold);
    head->cell(0)->setText(ZKString("Date"));
    head->cell(1)->setText(ZKString("Notes"));
    for (const History &entry : entries) {
        GGridRow *row = g->addRow();
        row->cell(0)->setText(entry.date().toString(pattern()));
        row->cell(1)->setText(entry.text());
    }
}

void VehicleView::buildFooter()
{
    GParagraph *footer = m_page.footer();
    footer->setHAlign(GObject::AlignCentre);
    footer->addString("\n\n" + theAppConfig.getReportFooterText(), GFont("Arial", 8, 0, 0xFF0000));
}
