// The member record page: the generation frame, the sections, the commands and the file
// links.
#include "members/MemberDoc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "QMX.h"
#include "QuorralResources.h"
#include "dabrik/Address.h"
#include "dabrik/ContactFile.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/History.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsEntry.h"
#include "dabrik/Member.h"
#include "dabrik/Organisation.h"
#include "dabrik/QDXMonitorLog.h"
#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"
#include "dabrik/Vehicle.h"
#include "dorvex/DBGenericDataObject.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CHtmlMessageBox.h"
#include "mfc/CCmdTarget.h"
#include "mfc/Resources.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKRegistryKey.h"
#include "zeviq/ZKTempFile.h"

using zeviq::ZKString;

// Builds the HTML page about one contact and carries out the commands and file links that belong
// to it. setContactId() stores the id and starts a new document; generate() loads the contact into
// m_contact and writes the title and then the body, whose later sections depend on the modules
// enabled in the configuration. The general, address, phone and notes parts read m_contact, while
// the other sections run their own queries by m_contactId. A file link on the page comes back to
// handleProgramLink(), which opens a private copy that lasts until the document is destroyed. The
// edit, delete and points commands test the operator's permission themselves before they act, then
// refresh the page, or notify the views.
IMPLEMENT_DYNCREATE(MemberDoc, ReportDoc)

namespace {

// The Module numbers are passed to module() and switch parts of the page on or off for the
// installation; the Right numbers below are passed to isOperatorEnabled() and depend on the
// operator. The two kinds are not interchangeable although both are plain ints.
constexpr int ModuleContactGroups = 10001;
constexpr int ModuleLoyaltyPoints = 10005;
constexpr int ModuleVisitLog = 10008;
constexpr int ModuleGuests = 10011;
constexpr int ModulePhotos = 10013;
constexpr int ModuleEmergencyContacts = 10014;
constexpr int ModuleVehicles = 10015;
constexpr int ModuleHistory = 10016;
constexpr int ModuleMembership = 10019;
constexpr int ModuleMultiMembership = 10020;
constexpr int ModuleInsurance = 10031;
constexpr int ModuleLicences = 10032;
constexpr int ModuleVisitQuotas = 10033;
constexpr int ModuleContactFiles = 10034;
constexpr int ModuleGuestLogger = 20007;
constexpr int ModuleSpeakerLogger = 20026;
constexpr int ModuleMonitoring = 25000;
constexpr int RightEditContacts = 69;
constexpr int RightPoints = 81;
// Counts visits, not table rows: with guest logging on, one visit can fill several rows, so the
// table may be longer than this.
constexpr int ShownVisits = 20;
// Used twice in htmlLoyaltyPoints(), as the LIMIT of the query and as the bound of the loop that
// prints the rows.
constexpr int ShownPointsEntries = 21;

constexpr COLORREF Green = RGB(0, 128, 0);
constexpr COLORREF Navy = RGB(0, 0, 128);
constexpr COLORREF Maroon = RGB(128, 0, 0);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Orange = RGB(255, 128, 0);
constexpr COLORREF Black = RGB(0, 0, 0);

bool module(int id) { return theAppConfig.isEnabled(id); }

// Counts from 0, so the first row is "even". Vehicles and memberships pass a running counter,
// because their rows are attributes rather than records.
const char *rowClass(int i) { return i % 2 == 0 ? "even" : "odd"; }

// Stored text placed in an attribute or a URL: percent-encoded, so it can never end the
// attribute or change the link's scheme.
ZKString percentEncoded(const ZKString &text, const char *keep)
{
    return ZKString(QUrl::toPercentEncoding(zeviq::toQString(text), QByteArray(keep)).constData());
}

// A ZKDate is formatted with the configured pattern in its FormatStored form, whereas the two time
// helpers below ask for the FormatStrftime form. The form requested has to suit the type whose
// toString() receives it.
ZKString dateText(const zeviq::ZKDate &date)
{
    return date.toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored));
}

ZKString timeDate(const zeviq::ZKLocalTime &time)
{
    return time.toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStrftime));
}

ZKString timeTime(const zeviq::ZKLocalTime &time)
{
    return time.toString(theAppConfig.getTimeFormat(util::ZKAppConfig::FormatStrftime));
}

ZKString hostName()
{
    // The buffer starts zeroed and gethostname() is told it is one byte shorter than it is, so the
    // last byte stays zero and the name is terminated even if the system cuts a long one short. A
    // failed call gives an empty string.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return ZKString();
    return ZKString(name);
}

// A file's own name without any folder part, usable as a name in a folder of ours.
ZKString cleanFileName(const ZKString &name)
{
    ZKString base = name;
    // Names stored with Windows separators are brought to forward slashes first, so that
    // basename() can drop their folders too: "docs\a.txt" becomes "docs/a.txt" and then "a.txt".
    base.replaceAll(u"\\", u"/");
    base = zeviq::ZKFilename::basename(base);
    ZKString clean;
    for (int i = 0; i < base.length(); ++i) {
        const char16_t c = base[i];
        // Drops control characters, that is everything below the space and DEL. All other
        // characters stay, including spaces and letters outside ASCII.
        if (c >= 0x20 && c != 0x7F)
            clean += c;
    }
    // Tested after the cleaning, since a name made up of control characters only becomes empty
    // there. "." and ".." would name the folder itself or its parent instead of a file in it, so
    // these three cases share one fixed name.
    if (clean.isEmpty() || clean == "." || clean == "..")
        return ZKString("attachment");
    return clean;
}

} // namespace

MemberDoc::MemberDoc() : ReportDoc(0, "memberdoc")
{
    // File opening and the amount dialog are reached through these two callables only:
    // handleProgramLink() uses the first and OnEditPointsBalance() the second. Assigning another
    // callable changes what those methods do without touching them.
    m_openFile = [](const ZKString &path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(zeviq::toQString(path)));
    };
    // The value goes in as the proposed amount and comes back as the amount entered. Only IDOK
    // counts as an answer; the caller must treat false as a cancel and not use the value.
    m_askAmount = [](int &value, const ZKString &prompt) {
        return theFennick.dlgEditAmount(value, prompt, AfxGetMainWnd()) == IDOK;
    };
    AddCommand(IdEditCurrentMember, [this] { OnEditMember(); });
    // The update handlers only set whether a command is shown as available. The edit, delete and
    // points handlers repeat the same test when they run, so a change of the condition has to be
    // made in both places.
    AddCommandUpdate(IdEditCurrentMember,
                     [](CCmdUI *ui) { ui->Enable(QMX::IsCommandEnabled(QMX::IdEditMember)); });
    AddCommand(IdDeleteCurrentMember, [this] { OnDeleteMember(); });
    AddCommandUpdate(IdDeleteCurrentMember, [](CCmdUI *ui) {
        ui->Enable(theAppConfig.isOperatorEnabled(RightEditContacts));
    });
    AddCommand(IdEditPointsBalance, [this] { OnEditPointsBalance(); });
    AddCommandUpdate(IdEditPointsBalance,
                     [](CCmdUI *ui) { ui->Enable(theAppConfig.isOperatorEnabled(RightPoints)); });
    AddCommand(IdRefresh, [this] { OnRefresh(); });
    AddCommandUpdate(IdRefresh, [](CCmdUI *ui) { ui->Enable(TRUE); });
}

MemberDoc::~MemberDoc()
{
    // m_openedFolder is empty until privateCopy() has made the folder, so a page from which no
    // file was opened has nothing to remove. The error_code form keeps a file that can't be
    // deleted from raising a filesystem exception, which would end the program if it left a
    // destructor.
    if (!m_openedFolder.isEmpty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_openedFolder.toUtf8(), ec);
    }
}

void MemberDoc::addResources()
{
    // The key names after the tab in the labels are only text. The keys are bound by the
    // accelerator list at the end, where 0x78 is the virtual key F9 and 0x74 is F5, so a label and
    // its entry there must be changed together.
    quorral::addWindowMenu(IdResource,
                           {"&Member",
                            0,
                            {{"Edi&t Current Member\tF9", IdEditCurrentMember},
                             {"&Delete Current Member", IdDeleteCurrentMember},
                             {"Edit &Points Balance", IdEditPointsBalance},
                             {},
                             {"&Refresh\tF5", IdRefresh},
                             {},
                             {"&Print...", ID_FILE_PRINT},
                             {"Print Pre&view", ID_FILE_PRINT_PREVIEW}}},
                           {{FVIRTKEY, 0x78, IdEditCurrentMember}, {FVIRTKEY, 0x74, IdRefresh}});
}

void MemberDoc::setContactId(int id)
{
    // Stored before OnNewDocument(), so that a page generated in the course of that call is
    // already for the new contact. An id of 0 makes generate() write nothing.
    m_contactId = id;
    OnNewDocument();
}

unsigned MemberDoc::generate()
{
    if (m_contactId == 0)
        return 0;
    // Override cursors are stacked by Qt, so each set needs its restore. A new return between here
    // and the end of the method would leave the wait cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts from a fresh Contact, so that no value of the contact shown before can remain on the
    // page if the load finds nothing. The result of the load is not tested here; htmlTitle() copes
    // with a contact whose id is 0.
    m_contact = Contact();
    m_contact.load(m_contactId);
    reportBegin(ZKString::format("Contact ID %d", m_contact.id()), 1);
    bodyBegin();
    htmlTitle();
    htmlBody();
    bodyEnd();
    reportEnd();
    QApplication::restoreOverrideCursor();
    return 0;
}

void MemberDoc::htmlTitle()
{
    // A contact that was not loaded has id 0; the title then shows the id that was asked for, so
    // the page still says which record it was meant to be.
    const int shownId = m_contact.id() != 0 ? m_contact.id() : m_contactId;
    // Stored text is passed through fixString() before markup is joined to it, and the finished
    // string is then handed over with the last argument true. The cells below that contain links
    // or coloured spans follow the same pattern; doing it in the other order would treat the tags
    // as text.
    ZKString text =
        fixString(ZKString::format("Contact ID %d - ", shownId) + m_contact.getString("fullname"));
    text += "<br>";
    text += span(dateText(DabrikClock::today()), "reportSubtitle");
    p(text, "reportTitle", {}, {}, true, true);
}

void MemberDoc::htmlBody()
{
    if (module(ModulePhotos)) {
        const ZKString photo = zeviq::ZKFilename::fix(m_contact.getPhotoFilename(), 2);
        // A photo name on record is not enough: the image is written only if the file exists, so
        // the page shows no broken picture. The slash is kept out of the encoding because it
        // separates the folders of the path.
        if (!photo.isEmpty() && zeviq::ZKFileInfo::isFile(photo))
            htmlPut("<img src=\"file://" + percentEncoded(photo, "/") +
                    "\" border=0 align=right width=320>");
    }
    h2(loadString("title_general", {}));
    tableBegin();
    htmlParamRow(loadString("field_memberid", {}), m_contact.id());
    htmlParamRow(loadString("field_membercode", {}), m_contact.code());
    htmlParamRow(loadString("field_membername", {}), m_contact.fullname(ZKString()));
    tableRowBegin();
    td(loadString("field_status", {}), "reportParam");
    td(spanColor(fixString(m_contact.getString("status")), m_contact.getStatusColor()),
       "reportValue", {}, {}, true, true);
    tableRowEnd();
    htmlParamRow(loadString("field_gender", {}), m_contact.getString("gender"));
    htmlParamRow(loadString("field_birthday", {}), m_contact.getString("birthday"));
    htmlParamRow(ZKString(), ZKString());
    // Writes a row of two blank cells to set a group of parameters apart. The cells hold a
    // non-breaking space as markup, hence the last argument.
    auto spacer = [this] {
        tableRowBegin();
        td("&nbsp;", {}, {}, {}, false, true);
        td("&nbsp;", {}, {}, {}, false, true);
        tableRowEnd();
    };
    if (module(ModuleContactGroups)) {
        spacer();
        // A contact without a primary group gives a null pointer and the two group rows are left
        // out, although the blank row above them has already been written.
        if (ContactGroup *group = m_contact.getPrimaryGroup()) {
            htmlParamRow(loadString("field_cgid", {}), group->id());
            htmlParamRow(loadString("field_cgname", {}), group->name());
        }
    }
    if (module(ModuleSpeakerLogger)) {
        tableRowBegin();
        td(theFennick.loadString("Param", "wzqhome", {}) + ":", "reportParam");
        td(m_contact.homefacility() != 0 ? theDabrik.getFacilityName(m_contact.homefacility())
                                         : theFennick.loadString("Values", "none", {}),
           "colorDarkGreen");
        tableRowEnd();
    }
    zeviq::ZKArray<ContactUDF> fields;
    ContactUDF::loadRecords(fields, ZKString(), ZKString());
    if (!fields.isEmpty()) {
        spacer();
        // The field definitions and the contact's own values are loaded separately, and a contact
        // may have no values at all. Its data pointer is then null and every defined field still
        // gets its row, with an empty value.
        ContactData *data = m_contact.getData();
        for (const ContactUDF &field : fields) {
            tableRowBegin();
            td(field.fielddesc() + ":", "reportParam");
            td(data ? data->getString(field.fieldname()) : ZKString(), "colorDarkGreen");
            tableRowEnd();
        }
    }
    tableEnd();

    h3(loadString("title_contactinfo", {}));
    htmlAddresses();
    htmlPhonesAndEmails();
    const ZKString notes = m_contact.getString("notes");
    if (!notes.isEmpty()) {
        h3("Notes");
        p(notes);
    }
    if (module(ModuleEmergencyContacts))
        htmlEmergencyContacts();
    if (module(ModuleHistory))
        htmlHistory();
    if (module(ModuleContactFiles))
        htmlFiles();
    if (module(ModuleMembership)) {
        // Visits are nested under the membership module: with ModuleVisitLog on but
        // ModuleMembership off, no visit table appears.
        htmlMemberships();
        if (module(ModuleVisitLog))
            htmlRecentVisits();
    }
    if (module(ModuleLoyaltyPoints))
        htmlLoyaltyPoints();
    if (module(ModuleVehicles))
        htmlVehicles();
    if (module(ModuleMonitoring))
        htmlMonitoring();
    if (module(ModuleInsurance))
        htmlInsurance();
    if (module(ModuleLicences))
        htmlLicences();
}

void MemberDoc::htmlAddresses()
{
    h4("Address");
    // The addresses are gathered first because the table runs sideways, with one row of kinds
    // above one row of texts. Both loops walk the same list, so each heading stands over its own
    // address and kinds without an address take no column.
    std::vector<Address *> kept;
    for (int kind = 0; kind <= 4; ++kind) {
        if (Address *address = m_contact.getAddress(kind, true, true))
            kept.push_back(address);
    }
    if (kept.empty()) {
        p("No addresses on file for this contact");
        return;
    }
    tableBegin("leftTable");
    tableRowBegin("header");
    for (Address *address : kept)
        th(address->typeAsString());
    tableRowEnd();
    tableRowBegin();
    for (Address *address : kept)
        td(address->toString("\n"));
    tableRowEnd();
    tableEnd();
}

void MemberDoc::htmlPhonesAndEmails()
{
    h4("Phone");
    // Pairs of kind name and number, collected before any markup is written, so that the heading
    // row and the value row have the same columns in the same order.
    std::vector<std::pair<ZKString, ZKString>> phones;
    for (int kind = 0; kind <= 3; ++kind) {
        const ZKString number = m_contact.phone(kind, false);
        if (!number.isEmpty())
            phones.emplace_back(Contact::phoneTypeAsString(kind), number);
    }
    // No return here, unlike the address and e-mail branches: the e-mail part below must be
    // written even for a contact without a phone number.
    if (phones.empty()) {
        p("No phone numbers on file for this contact");
    } else {
        tableBegin("leftTable");
        tableRowBegin("header");
        for (const auto &phone : phones)
            th(phone.first);
        tableRowEnd();
        tableRowBegin();
        for (const auto &phone : phones)
            td(phone.second);
        tableRowEnd();
        tableEnd();
    }

    h4("E-Mail");
    std::vector<std::pair<ZKString, ZKString>> emails;
    for (int kind = 0; kind <= 2; ++kind) {
        const ZKString address = m_contact.email(kind, false);
        if (!address.isEmpty())
            emails.emplace_back(Contact::emailTypeAsString(kind), address);
    }
    if (emails.empty()) {
        p("No email addresses on file for this contact");
        return;
    }
    tableBegin("leftTable");
    tableRowBegin("header");
    for (const auto &email : emails)
        th(email.first);
    tableRowEnd();
    tableRowBegin();
    // The address is needed in two forms: percent-encoded inside the href, with @ and + left as
    // they are, and passed through fixString() as the visible text.
    for (const auto &email : emails)
        td("<a href=\"mailto:" + percentEncoded(email.second, "@+") + "\">" +
               fixString(email.second) + "</a>",
           {}, {}, {}, true, true);
    tableRowEnd();
    tableEnd();
}

void MemberDoc::htmlEmergencyContacts()
{
    h2("Emergency Contacts");
    zeviq::ZKArray<EmergencyContact> links;
    EmergencyContact::loadRecordsContactFor(links, m_contactId);
    if (links.isEmpty()) {
        p(loadString("NoEmergencyContact", {}));
        return;
    }
    tableBegin("leftTable");
    tableRowBegin("header");
    for (const char *title : {"ID", "Name", "Relationship", "Home", "Mobile", "Business"})
        th(title);
    tableRowEnd();
    for (EmergencyContact &link : links) {
        // The linked person can be missing. The row is still written with its id and relationship,
        // and the name and phone cells stay blank, so the link remains visible on the page.
        Contact *person = link.getContact();
        tableRowBegin();
        td(ZKString::format("%d", link.id()));
        td(person ? person->fullname(ZKString()) : ZKString());
        td(link.relationship());
        // The order 0, 2, 1 follows the headings Home, Mobile, Business; changing one list without
        // the other would put numbers under the wrong heading.
        for (int kind : {0, 2, 1})
            td(person ? person->phone(kind, false) : ZKString());
        tableRowEnd();
    }
    tableEnd();
}

void MemberDoc::htmlHistory()
{
    zeviq::ZKArray<History> entries;
    History::loadRecordsForMember(m_contactId, 2, entries, ZKString());
    // Returns before the heading is written, so a contact without history gets no section at all,
    // where vehicles or emergency contacts would show a sentence saying there are none.
    if (entries.isEmpty())
        return;
    h2("History Entries");
    tableBegin("leftTable");
    tableRowBegin("header");
    td("Date", "reportParam");
    td("Notes", "reportParam");
    tableRowEnd();
    for (int i = 0; i < entries.size(); ++i) {
        const History entry = entries.get(i);
        tableRowBegin(rowClass(i));
        td(dateText(entry.date()));
        td(entry.text());
        tableRowEnd();
    }
    tableEnd();
}

void MemberDoc::htmlFiles()
{
    zeviq::ZKArray<ContactFile> files;
    ContactFile::loadRecordsForContact(files, m_contactId, false);
    if (files.isEmpty())
        return;
    h2("File Entries");
    tableBegin("leftTable");
    tableRowBegin("header");
    for (const char *key : {"id", "filename", "size", "modified", "action"})
        td(theFennick.loadString("Title", key, {}), "reportParam");
    tableRowEnd();
    const ZKString stamp = theAppConfig.getTimestampFormat(util::ZKAppConfig::FormatStrftime);
    for (int i = 0; i < files.size(); ++i) {
        const ContactFile file = files.get(i);
        tableRowBegin(rowClass(i));
        td(ZKString::format("%d", file.fileno()));
        td(file.filename());
        td(ZKString::format("%k", file.filesize()));
        td(file.getTime("updated").toString(stamp));
        // The link carries the file number only, never the stored name. handleProgramLink() looks
        // for exactly these parameter names and this action, so the text here and the checks there
        // must stay in step.
        td(ZKString::format("<a href=\"program:action=openfile&fileno=%d\">open</a>",
                            file.fileno()),
           {}, {}, {}, true, true);
        tableRowEnd();
    }
    tableEnd();
}

void MemberDoc::htmlVehicles()
{
    h2("Customer Vehicles");
    zeviq::ZKArray<Vehicle> vehicles;
    Vehicle::loadRecordsForOwner(m_contactId, vehicles, ZKString());
    zeviq::ZKArray<VehicleUDF> fields;
    VehicleUDF::loadRecords(fields, ZKString(), ZKString());
    if (vehicles.isEmpty()) {
        p("No vehicles registered for this member");
        return;
    }
    tableBegin("leftTable");
    int row = 0;
    // The table is turned on its side: each call writes one attribute as a row, with one column
    // for each vehicle. The row counter is captured by reference, so the striping runs on from the
    // fixed attributes into the defined fields.
    auto attribute = [&](const ZKString &label, const std::function<ZKString(Vehicle &)> &value) {
        tableRowBegin(rowClass(row++));
        td(label, "reportParam");
        for (Vehicle &vehicle : vehicles)
            td(value(vehicle));
        tableRowEnd();
    };
    attribute("ID", [](Vehicle &v) { return ZKString::format("%d", v.id()); });
    attribute("Make", [](Vehicle &v) { return v.make(); });
    attribute("Model", [](Vehicle &v) { return v.model(); });
    attribute("Plate", [](Vehicle &v) { return v.plate(); });
    attribute("VIN", [](Vehicle &v) { return v.vin(); });
    for (const VehicleUDF &field : fields) {
        const ZKString name = field.fieldname();
        // The name is captured by reference, which holds because attribute() calls the function
        // before it returns, while the name is still in scope. Keeping the function for later
        // would need a copy. A vehicle without data shows an empty cell.
        attribute(field.fielddesc(), [&name](Vehicle &v) {
            VehicleData *data = v.getData();
            return data ? data->getString(name) : ZKString();
        });
    }
    tableEnd();
}

// Shared by insurance and licences. The statement is a format with a single %d for the contact id
// and has to return the columns name, validfrom and validto. Because it passes through format(), a
// literal percent sign in it would be taken as a placeholder.
void MemberDoc::htmlCategoryRecords(const char *sql, const char *heading, const char *first)
{
    zeviq::ZKArray<db::DBGenericDataObject> rows;
    // A failed query and an empty result are treated alike: neither the heading nor a table is
    // written.
    if (theAppDB.execute(ZKString::format(sql, m_contactId), rows) != 0 || rows.isEmpty())
        return;
    h2(heading);
    tableBegin("leftTable");
    tableRowBegin("header");
    for (const char *title : {first, "Valid From", "Valid To"})
        td(title, "reportParam");
    tableRowEnd();
    const ZKString pattern = theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored);
    for (int i = 0; i < rows.size(); ++i) {
        const db::DBGenericDataObject row = rows.get(i);
        tableRowBegin(rowClass(i));
        td(row.getString("name"));
        td(row.getDate("validfrom").toString(pattern));
        td(row.getDate("validto").toString(pattern));
        tableRowEnd();
    }
    tableEnd();
}

void MemberDoc::htmlInsurance()
{
    // The left join keeps a record whose category row no longer exists; an inner join would drop
    // it from the page. Within one category the record that runs longest comes first.
    htmlCategoryRecords("select memberinsurance.*, insurancecategory.name from memberinsurance "
                        "left join insurancecategory on insurancecategory.id = "
                        "memberinsurance.category where memberinsurance.member = %d order by "
                        "insurancecategory.name, memberinsurance.validto desc",
                        "Member Insurance", "Insurance");
}

void MemberDoc::htmlLicences()
{
    htmlCategoryRecords("select memberlicence.*, licencecategory.name from memberlicence left "
                        "join licencecategory on licencecategory.id = memberlicence.category "
                        "where memberlicence.member = %d order by licencecategory.name, "
                        "memberlicence.validto desc",
                        "Member Licences", "Licence");
}

void MemberDoc::htmlMemberships()
{
    h2("Membership");
    // Cancelled memberships are left out in the query itself. The database supplies its own
    // spelling of true, so the condition is not tied to one SQL dialect.
    ZKString where = ZKString::format("where id = %d and cancelled <> ", m_contactId) +
                     theAppDB.sqlBooleanString(true);
    // Without multiple memberships the page is limited to the default organisation; with them,
    // each organisation the contact belongs to gets a column.
    if (!module(ModuleMultiMembership))
        where +=
            ZKString::format(" and organisation = %d", theAppConfig.getDefaultOrganisationID());
    zeviq::ZKArray<Member> members;
    Member::loadRecords(members, where, ZKString());
    if (members.isEmpty()) {
        p("Not a member of any organisation");
        return;
    }
    tableBegin("leftTable");
    tableRowBegin("header");
    td(ZKString(), {}, {}, {}, true, true);
    for (const Member &member : members) {
        // Created anew for each column, so one organisation's name can't carry over to the next.
        // If the record can't be loaded the heading falls back to its number, such as
        // "Organisation #7".
        Organisation organisation;
        td(organisation.load(member.organisation())
               ? organisation.name()
               : ZKString::format("Organisation #%d", member.organisation()),
           "reportParam");
    }
    tableRowEnd();
    int row = 0;
    // Each pair is a caption key and the column it describes. One row is written per pair and one
    // cell per membership, always in the order of members, which keeps the cells under the right
    // organisation.
    const std::pair<const char *, const char *> fields[] = {{"MEMBER_TYPE", "type"},
                                                            {"JOINED", "joined"},
                                                            {"EXPIRES", "expires"},
                                                            {"LAST_RENEWED", "renewed"}};
    for (const auto &[key, field] : fields) {
        tableRowBegin(rowClass(row++));
        td(theFennick.loadString("FieldTitle", key, {}), "reportParam");
        for (const Member &member : members)
            td(member.getString(field));
        tableRowEnd();
    }
    if (module(ModuleVisitQuotas)) {
        tableRowBegin(rowClass(row++));
        td("Visit Quota:", "reportParam");
        for (const Member &member : members) {
            // A negative quota means unlimited and is shown as a green word. Otherwise the number
            // is shown, in red for 0, orange for 1 and black from 2 upwards.
            const int quota = member.visitquota();
            const ZKString cell =
                quota < 0
                    ? spanColor(fixString(theFennick.loadString("Values", "unlimited", {})), Green)
                    : spanColor(ZKString::format("%d", quota), quota == 0   ? Red
                                                               : quota == 1 ? Orange
                                                                            : Black);
            td(cell, {}, {}, {}, true, true);
        }
        tableRowEnd();
    }
    tableRowBegin(rowClass(row++));
    td("Membership Status:", "reportParam");
    for (const Member &member : members)
        td(spanColor(fixString(member.getString("memberstatus")), member.getStatusColor()), {}, {},
           {}, true, true);
    tableRowEnd();
    tableEnd();
}

zeviq::ZKDate MemberDoc::weekBefore(const zeviq::ZKDate &day)
{
    // Works on a copy, so the caller's date stays as it was even if addDays() changes the object
    // it is called on.
    zeviq::ZKDate d = day;
    return d.addDays(-7);
}

zeviq::ZKDate MemberDoc::monthBefore(const zeviq::ZKDate &day)
{
    int month = day.month() - 1;
    int year = day.year();
    // January steps back to December of the year before: 15 January 2024 gives 15 December 2023.
    if (month == 0) {
        month = 12;
        --year;
    }
    int d = day.day();
    // Shortens the day until it exists in the earlier month: from 31 March 2023 the days 31, 30
    // and 29 of February are refused and the result is 28 February. The test d > 1 makes sure the
    // loop ends.
    while (d > 1 && !zeviq::ZKDate::isValid(d, month, year))
        --d;
    return zeviq::ZKDate(d, month, year);
}

zeviq::ZKDate MemberDoc::yearBefore(const zeviq::ZKDate &day)
{
    int d = day.day();
    // The year before a leap year is never a leap year, so 29 February always has to move: 29
    // February 2024 gives 28 February 2023. Every other day exists in both years.
    if (day.month() == 2 && d == 29)
        d = 28;
    return zeviq::ZKDate(d, day.month(), day.year() - 1);
}

void MemberDoc::htmlRecentVisits()
{
    const bool guests = module(ModuleGuests) && module(ModuleGuestLogger);
    h3("Recent Visit Activity");
    ZKString where = ZKString::format(" WHERE visitlog.member = %d", m_contactId);
    if (!module(ModuleMultiMembership))
        where += ZKString::format(" AND visitlog.organisation = %d",
                                  theAppConfig.getDefaultOrganisationID());
    const ZKString join =
        guests ? ZKString(" LEFT JOIN visitguestlog ON visitlog.id = visitguestlog.id")
               : ZKString();
    // The table reads only the newest visits with their guest rows; the database counts the
    // rest, so the page costs the same two statements however long the member's history.
    ZKString shown = "SELECT visitlog.*";
    if (guests)
        shown += ", visitguestlog.name as partyname, visitguestlog.town as partytown, "
                 "visitguestlog.guests as partysize";
    // The limit sits in the inner query, before guests are joined, so a visit with many guests
    // can't push other visits out. The inner result takes the name visitlog again, which lets the
    // join and the outer ordering refer to it. The order is repeated outside because a join does
    // not promise to keep the inner one, and the id as second key keeps all rows of one visit
    // together.
    shown += ZKString::format(" FROM (SELECT * FROM visitlog%s ORDER BY visitlog.logtime DESC, "
                              "visitlog.id DESC LIMIT %d) visitlog",
                              where, ShownVisits) +
             join + " ORDER BY visitlog.logtime DESC, visitlog.id DESC";
    const zeviq::ZKDate today = DabrikClock::today();
    const ZKString week = theAppDB.sqlDateString(weekBefore(today));
    const ZKString month = theAppDB.sqlDateString(monthBefore(today));
    const ZKString year = theAppDB.sqlDateString(yearBefore(today));
    // Builds a sum of ones and zeros over the rows with logcode 1. The condition is appended
    // directly after that test, so it must be empty or start with " AND".
    auto entriesWhere = [](const ZKString &condition) {
        return "SUM(CASE WHEN visitlog.logcode = 1" + condition + " THEN 1 ELSE 0 END)";
    };
    // The four periods don't overlap. For 15 June the bounds are 8 June, 15 May and 15 June of the
    // year before: an entry of 10 June counts as last week, one of 20 May as last month only, one
    // of 10 May as last year only, and anything before the last bound as older.
    const ZKString counted =
        "SELECT COUNT(*) AS total, " + entriesWhere("") + " AS entries, " +
        "SUM(CASE WHEN visitlog.logcode = 2 THEN 1 ELSE 0 END) AS exits, " +
        "SUM(CASE WHEN visitlog.logcode = 3 THEN 1 ELSE 0 END) AS denied, " +
        entriesWhere(" AND visitlog.logtime >= " + week) + " AS lastweek, " +
        entriesWhere(" AND visitlog.logtime < " + week + " AND visitlog.logtime >= " + month) +
        " AS lastmonth, " +
        entriesWhere(" AND visitlog.logtime < " + month + " AND visitlog.logtime >= " + year) +
        " AS lastyear, " + entriesWhere(" AND visitlog.logtime < " + year) + " AS older" +
        " FROM visitlog" + join + where;
    zeviq::ZKArray<db::DBGenericDataObject> rows, counts;
    // The second statement runs only if the first succeeded and returned rows, so a member without
    // visits costs one query. A failure of either one ends in the same sentence as an empty log.
    if (theAppDB.execute(shown, rows) != 0 || rows.isEmpty() ||
        theAppDB.execute(counted, counts) != 0 || counts.isEmpty()) {
        p("No visit activity logged for this member");
        return;
    }
    const db::DBGenericDataObject totals = counts.get(0);

    tableBegin("leftTable");
    tableRowBegin("header");
    th("Date");
    th("Time");
    // The number of origin columns is kept for the blank cells of repeated rows. Headings,
    // alignments and values of these columns come from three separate calls and must agree in
    // number and order.
    const int originCount = htmlOriginColumnHeadings();
    th("Action");
    if (guests)
        for (const char *title : {"Guests", "Party", "From", "Size"})
            th(title);
    tableRowEnd();
    zeviq::ZKArray<ZKString> alignments;
    getOriginColumnAlignments(alignments);
    int previous = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const db::DBGenericDataObject row = rows.get(i);
        const int id = row.getInt32("id");
        // The joined query returns a visit once for each of its guests. A row with the same id as
        // the one before belongs to the same visit, which relies on the ordering of the query. The
        // test i > 0 keeps the first row from matching the starting value of previous.
        const bool repeat = i > 0 && id == previous;
        previous = id;
        const int code = row.getInt32("logcode");
        const COLORREF colour = code == 1 ? Green : code == 2 ? Navy : code == 3 ? Maroon : Black;
        tableRowBegin(rowClass(i));
        if (repeat) {
            // Writes as many blank cells as a full row has before the party columns: date, time,
            // the origin columns, action and guests. One cell fewer would shift the party name
            // under the wrong heading.
            td({});
            td({});
            for (int c = 0; c < originCount; ++c)
                td({}, alignments.get(c));
            td({});
            if (guests)
                td({}, "right");
        } else {
            const zeviq::ZKLocalTime time = row.getTime("logtime");
            td(spanColor(fixString(timeDate(time)), colour), {}, {}, {}, true, true);
            td(spanColor(fixString(timeTime(time)), colour), {}, {}, {}, true, true);
            zeviq::ZKArray<ZKString> values;
            getOriginColumnValues(row, values);
            for (int c = 0; c < values.size(); ++c)
                td(values.get(c), alignments.get(c));
            const char *word = code == 1   ? "entry"
                               : code == 2 ? "exit"
                               : code == 3 ? "denied"
                                           : "other";
            td(spanColor(fixString(theFennick.loadString("VisitType", word, {})), colour), {}, {},
               {}, true, true);
            if (guests)
                td(row.getString("guests"), "right");
        }
        // Outside the branch, since each row, repeated or not, carries its own party. A visit
        // without guests has no joined row and its party columns come back as NULL.
        if (guests) {
            td(row.getString("partyname"));
            td(row.getString("partytown"));
            td(row.getString("partysize"), "right");
        }
        tableRowEnd();
    }
    tableEnd();

    h4("Visit Summary");
    tableBegin();
    const std::pair<const char *, const char *> summary[] = {
        {"Entries in the Last Week", "lastweek"}, {"Entries in the Last Month", "lastmonth"},
        {"Entries in the Last Year", "lastyear"}, {"Older Entries", "older"},
        {"Total entry records", "entries"},       {"Total exit records", "exits"},
        {"Total denied records", "denied"},       {"Total entry/exit records", "total"}};
    // The second string of each pair must be an alias from the counting statement, because it is
    // used as the column name to read from its single row.
    for (const auto &[label, column] : summary) {
        tableRowBegin();
        td(label, "reportParam");
        td(ZKString::format("%d", totals.getInt32(column)));
        tableRowEnd();
    }
    tableEnd();
}

void MemberDoc::htmlLoyaltyPoints()
{
    h2("Loyalty Points");
    zeviq::ZKValue balance;
    // Adds up every balance row with this id, without a condition on the organisation, whereas
    // OnEditPointsBalance() works on the default organisation alone. The two figures can differ
    // for a member of several organisations.
    theAppDB.execute(ZKString::format("SELECT SUM(amount) FROM %s WHERE id = %d",
                                      LoyaltyPoints::TableName, m_contactId),
                     balance);
    p(ZKString::format("Member has %d loyalty points", balance.toInt32()));
    zeviq::ZKArray<LoyaltyPointsEntry> entries;
    LoyaltyPointsEntry::loadRecords(
        entries, ZKString::format("where member = %d", m_contactId),
        ZKString::format("order by logtime desc, id desc limit %d", ShownPointsEntries));
    if (entries.isEmpty()) {
        p("No loyalty points activity logged for this member");
        return;
    }
    h3("Recent Points Activity");
    tableBegin("leftTable");
    tableRowBegin("header");
    th("Date");
    th("Time");
    htmlOriginColumnHeadings();
    for (const char *title : {"Action", "Amount", "Notes"})
        th(title);
    tableRowEnd();
    static const char *const words[] = {"ADD", "REDEEM", "SET", "ADJUST", "DEDUCT"};
    for (int i = 0; i < entries.size() && i < ShownPointsEntries; ++i) {
        const LoyaltyPointsEntry entry = entries.get(i);
        const int action = entry.action();
        const bool known = action >= 1 && action <= 5;
        tableRowBegin(ZKString("reportRow") + (known ? "" : "Error") +
                      (i % 2 == 0 ? "Even" : "Odd"));
        td(entry.logtime().toString("%d/%m/%Y"));
        td(entry.logtime().toString("%H:%M:%S"));
        htmlOriginColumnValues(entry);
        td(known ? words[action - 1] : "????");
        td(ZKString::format("%d", entry.amount()), "right");
        td(entry.info());
        tableRowEnd();
    }
    tableEnd();
}

void MemberDoc::htmlMonitoring()
{
    h2("QDX Monitoring Activity");
    zeviq::ZKArray<QDXMonitorLog> rows;
    QDXMonitorLog::loadRecords(rows, ZKString::format("where member = %d", m_contactId),
                               ZKString());
    if (rows.isEmpty()) {
        p("No QDX monitoring records for this member");
        return;
    }
    const int n = rows.size();
    // Spreads the log over up to eight date and time pairs side by side, rounding the number of
    // lines up so that every record has a place. Ten records give 10 / 4 + 1 = 3 pairs and (10 +
    // 2) / 3 = 4 lines.
    const int pairs = std::min(n / 4 + 1, 8);
    const int lines = (n + pairs - 1) / pairs;
    tableBegin("leftTable");
    tableRowBegin("header");
    for (int j = 0; j < pairs; ++j) {
        td("Date");
        td("Time");
    }
    tableRowEnd();
    for (int k = 0; k < lines; ++k) {
        tableRowBegin();
        for (int j = 0; j < pairs; ++j) {
            const int index = k + j * lines;
            if (index >= n)
                continue;
            const zeviq::ZKLocalTime time = rows.get(index).logtime();
            td(timeDate(time), rowClass(j));
            td(timeTime(time), rowClass(j));
        }
        tableRowEnd();
    }
    tableEnd();
}

// Hands out a copy so that the program opening it never works on the stored file; changes saved in
// the copy are lost when the destructor removes the folder. An empty result means that reading,
// creating a folder or writing failed.
ZKString MemberDoc::privateCopy(ContactFile &file)
{
    const ZKString source = file.getFileFilename(false);
    std::string bytes;
    if (source.isEmpty() || zeviq::ZKFile::readFile(source, bytes) != 0)
        return ZKString();
    // The outer folder is made on the first opening and used again for later ones. mkdtemp()
    // replaces the X characters in the string it is given, which is why the pattern is a
    // modifiable std::string and afterwards holds the real path.
    if (m_openedFolder.isEmpty()) {
        std::string pattern =
            zeviq::ZKTempFile::getTempDirectory().toUtf8() + "/memberfiles.XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return ZKString();
        ::chmod(pattern.c_str(), 0700);
        m_openedFolder = ZKString(pattern.c_str());
    }
    // One folder per opening, so two files of the same name never meet.
    std::string folder = m_openedFolder.toUtf8() + "/XXXXXX";
    if (!::mkdtemp(folder.data()))
        return ZKString();
    // The stored name goes through cleanFileName() first, so the result has no folder part and the
    // file lands directly in the new folder. It keeps its extension, by which the desktop usually
    // picks a program.
    const ZKString path =
        zeviq::ZKFilename::concatPaths(ZKString(folder.c_str()), cleanFileName(file.filename()));
    if (zeviq::ZKFile::writeFileAtomically(path, bytes, 0600) != 0)
        return ZKString();
    return path;
}

int MemberDoc::handleProgramLink(zeviq::ZKStringAssocArray &parameters, ZKString &url)
{
    // Set before any test, so every way out of the method leaves the page where it is instead of
    // following the program link.
    url = "#";
    if (parameters.get("action", ZKString()) != "openfile")
        return 0;
    const ZKString text = parameters.get("fileno", ZKString());
    char *end = nullptr;
    const std::string digits = text.toUtf8();
    // strtol() reports overflow through errno but does not clear it on success, so an old error
    // would otherwise make a good number look bad.
    errno = 0;
    const long number = std::strtol(digits.c_str(), &end, 10);
    // Each test catches a different input. An empty text would pass the end test, "12abc" stops at
    // the a, and 3000000000 fits a 64-bit long without an error but not the int it is cast to
    // below.
    const bool valid =
        !digits.empty() && *end == '\0' && errno == 0 && number > 0 && number <= 2147483647;
    ContactFile file;
    // The file is loaded by the page's contact together with the number from the link, so the
    // number alone does not decide which record is opened. A bad number skips the load and leads
    // to the same message as a record that can't be loaded.
    if (valid && file.load(m_contactId, static_cast<int>(number))) {
        const ZKString copy = privateCopy(file);
        if (!copy.isEmpty())
            m_openFile(copy);
        return 0;
    }
    HtmlMessageBox(theFennick.loadString("Message", "cannotopenfile", {}), MB_ICONEXCLAMATION, 0,
                   10);
    return 0;
}

void MemberDoc::OnEditMember()
{
    if (!QMX::IsCommandEnabled(QMX::IdEditMember))
        return;
    theApp.EditMember(m_contactId, nullptr);
    refresh();
}

void MemberDoc::OnDeleteMember()
{
    if (!theAppConfig.isOperatorEnabled(RightEditContacts))
        return;
    // Only an explicit Yes goes on; No and closing the box both leave the contact as it is.
    if (HtmlMessageBox(theFennick.loadString("Prompt", "DeleteContact", {}),
                       MB_YESNO | MB_ICONQUESTION, 0, 10) != IDYES)
        return;
    Contact::deleteByID(m_contactId);
    // The contact id itself travels in the pointer argument. A view receiving this hint has to
    // cast it back to an integer and must never use it as an object.
    theApp.UpdateAllViews(nullptr, 5,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(m_contactId)));
    // Has to stay last: closing can destroy an MFC document, so no member may be used after this
    // call. The id was needed by both steps above.
    OnCloseDocument();
}

void MemberDoc::OnEditPointsBalance()
{
    if (!theAppConfig.isOperatorEnabled(RightPoints))
        return;
    const int organisation = theAppConfig.getDefaultOrganisationID();
    Member member;
    // The contact must have a membership in the default organisation; without one there is no
    // balance to adjust and the command ends without a prompt.
    if (!member.load(m_contactId, organisation))
        return;
    // Reads the balance from the database on each call instead of keeping it, which is what makes
    // the comparison after the dialog meaningful. No balance record counts as 0.
    auto currentBalance = [&] {
        LoyaltyPoints points;
        return points.load(m_contactId, organisation) ? points.amount() : 0;
    };
    int current = currentBalance();
    const ZKString prompt(AfxLoadString(20077).toUtf8().c_str());
    int balance = current;
    for (;;) {
        if (!m_askAmount(balance, prompt))
            return;
        // A desk or a kiosk may have booked while the dialog was open: the adjustment must be
        // taken from the balance as it is now.
        const int now = currentBalance();
        // Suppose 100 was shown, 120 is entered, and 30 points were redeemed meanwhile. The
        // balance is now 70, and the difference of 20 worked out from 100 would end at 90. So the
        // entry is dropped, the dialog starts again from 70, and the loop is left only when the
        // balance did not move during the last entry.
        if (now == current)
            break;
        HtmlMessageBox(ZKString::format("The points balance of this member changed to %d while "
                                        "the new balance was being entered. Please enter it "
                                        "again.",
                                        now),
                       MB_OK | MB_ICONEXCLAMATION, 0, 10);
        current = now;
        balance = now;
    }
    // What gets logged is the difference, not the new balance: from 70 to 120 is an adjustment of
    // 50, and from 70 to 40 one of -30.
    const int adjustment = balance - current;
    // A balance below zero is allowed but has to be confirmed. Any answer other than Yes leaves
    // before anything is logged.
    if (balance < 0 &&
        HtmlMessageBox(20142, MB_YESNO | MB_ICONEXCLAMATION, static_cast<UINT>(-1), 10) != IDYES)
        return;
    // The entry records where and by whom it was made: facility and location come from the current
    // user's settings, the terminal number from the machine's, and the host name may be empty if
    // it can't be read.
    theFennick.logMemberPoints(m_contactId, organisation,
                               theAppConfig.getRegistryInteger(QMX::OptionsSection, "Facility", 0,
                                                               zeviq::ZKRegistryCurrentUser),
                               theAppConfig.getRegistryString(QMX::OptionsSection, "Location",
                                                              ZKString(),
                                                              zeviq::ZKRegistryCurrentUser),
                               hostName(),
                               theAppConfig.getRegistryInteger("common/info", "TerminalID", 0,
                                                               zeviq::ZKRegistryLocalMachine),
                               theAppConfig.getOperatorID(), 4, adjustment, "Adjustment");
    theApp.UpdateAllViews(nullptr, 4,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(m_contactId)));
}

void MemberDoc::OnRefresh() { refresh(); }
