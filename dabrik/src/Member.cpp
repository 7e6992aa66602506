// The member record: its table, loads through the contact, storage by id and organisation,
// expiry, the error and warning tests and the status colour, the loyalty balance, and the
// display texts and report fields.
#include "dabrik/Member.h"

#include <unordered_map>

#include "dabrik/ContactFlag.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/MemberType.h"

using zeviq::ZKDate;
using zeviq::ZKString;
using zeviq::ZKValue;

// The id has no auto-increment flag because save() takes it from the contact: a member and its
// contact share one number. The row with the null name ends the table.
db::db_fielddef Member::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"joined", db::DB_TYPE_DATE, 8, 0},       {"renewed", db::DB_TYPE_DATE, 8, 0},
    {"expires", db::DB_TYPE_DATE, 8, 0},      {"memberflags", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},        {"enrollment", db::DB_TYPE_INT32, 4, 0},
    {"banned", db::DB_TYPE_BOOLEAN, 1, 0},    {"suspended", db::DB_TYPE_BOOLEAN, 1, 0},
    {"cancelled", db::DB_TYPE_BOOLEAN, 1, 0}, {"visitor", db::DB_TYPE_BOOLEAN, 1, 0},
    {"visitquota", db::DB_TYPE_INT32, 4, 0},  {nullptr, db::DB_TYPE_END, 0, 0},
};

// The key is the pair, so one contact can be a member of several organisations with a row in each.
// Queries for a single membership must therefore name both columns, as load(), save() and remove()
// do.
db::db_indexdef Member::IndexDefs[] = {
    {"primary", "id,organisation", 1},
    {nullptr, nullptr, 0},
};

const reportfielddef Member::ReportFieldDefs[] = {
    {"joined", "JOINED", 1, 0, 0, 0, 1, 0},       {"renewed", "RENEWED", 1, 0, 0, 0, 1, 0},
    {"expires", "EXPIRES", 1, 0, 0, 0, 1, 0},     {"typeid", "TYPE_ID", 1, 1, 0, 0, 0, 0},
    {"type", "TYPE", 1, 1, 0, 0, 1, 0},           {"status", "STATUS", 1, 1, 1, 0, 0, 0},
    {"temporary", "TEMPORARY", 1, 0, 0, 0, 1, 0}, {"visitentries", "ENTRIES", 3, 0, 0, 0, 0, 0},
    {"visitexits", "EXITS", 3, 0, 0, 0, 0, 0},    {"loyaltypoints", "POINTS", 1, 1, 1, 1, 0, 0},
    {nullptr, nullptr, 0, 0, 0, 0, 0, 0},
};

Member::Member() { setDefaults(); }

// The type name and the loyalty balance aren't copied. The new member looks them up when first
// asked, so a balance changed through points(int) but not stored stays with the original.
Member::Member(const Member &other) : DataRecord(other), m_contact(other.m_contact) {}

Member &Member::operator=(const Member &other)
{
    if (this != &other) {
        DataRecord::operator=(other);
        m_contact = other.m_contact;
        // Both were looked up for the values just replaced. Kept, they would make typeAsString()
        // give the former type's name and points() the former member's balance.
        m_typeName = ZKString();
        m_points.reset();
    }
    return *this;
}

// As with the copy, only the record and the contact move over; the type name and the balance are
// looked up again on demand.
Member::Member(Member &&other) noexcept
    : DataRecord(std::move(other)), m_contact(std::move(other.m_contact))
{
}

Member &Member::operator=(Member &&other)
{
    if (this != &other) {
        DataRecord::operator=(std::move(other));
        m_contact = std::move(other.m_contact);
        // Dropped for the same reason as in the copy assignment: they describe the record this one
        // held before.
        m_typeName = ZKString();
        m_points.reset();
    }
    return *this;
}

Member::~Member() = default;

// For a member just made or just cleared: the defaults replace every value.
void Member::setDefaults()
{
    // A quota of -1 stands outside the 0 to 5 range that getStatusColor() and statusLine() test,
    // so a new member shows no shortage of visits.
    static const Defaults defaults = {{"banned", false},
                                      {"suspended", false},
                                      {"cancelled", false},
                                      {"visitor", false},
                                      {"visitquota", -1}};
    takeDefaults(defaults);
    // Filling in defaults isn't an edit, so the record must not count as changed afterwards.
    setChanged(false);
}

void Member::clear()
{
    // A load empties the record before it fills the row's columns; the contact it has just
    // read stays.
    if (m_loading)
        return;
    // The defaults come last, since emptying the record takes away the values they set. The
    // contact, type name and balance belong to the old member and go too.
    DataRecord::clear();
    m_contact.clear();
    m_typeName = ZKString();
    m_points.reset();
    setDefaults();
}

// The common end of both loads. The contact's id and the organisation set beforehand pick the row;
// if the contact wasn't found, no query is made. The m_loading mark is taken down either way, or
// later calls of clear() would do nothing.
bool Member::finishLoad(bool contactLoaded)
{
    const bool found =
        contactLoaded && loadWhere(ZKString::format("where id = %d and organisation = %d",
                                                    m_contact.id(), organisation()));
    m_loading = false;
    setLoaded(found);
    return found;
}

bool Member::load(int id, int organisation)
{
    // The order matters. clear() must run while m_loading is still false, or it returns at once;
    // the organisation is set after it, or it would be wiped; and the mark goes up before the row
    // is read, so that the load's own clearing spares the contact.
    clear();
    this->organisation(organisation);
    m_loading = true;
    return finishLoad(m_contact.load(id));
}

bool Member::load(const ZKString &code, int organisation, bool byNumber)
{
    clear();
    this->organisation(organisation);
    m_loading = true;
    // The code only finds the contact. The membership row is then sought by that contact's id,
    // just as in the load by id.
    return finishLoad(m_contact.load(code, byNumber));
}

// The argument is ignored: a save always writes. It goes straight to the database instead of
// through saveRecord(), because the id comes from the contact and not from a counter. Both
// database calls report success as 0.
bool Member::save(bool)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const zeviq::ZKLocalTime now = DabrikClock::now();
    set("updated", now);
    // A loaded member updates its own row and returns here, so changes made to its contact are not
    // stored by this call.
    if (isLoaded())
        return db->updateRecord(*this, ZKString::format("where id = %d and organisation = %d", id(),
                                                        organisation())) == 0;
    // A new contact must be stored first, since its id becomes the member's. If the contact is
    // already loaded this step is skipped and the member's id is used as it stands, so it must
    // have been set before.
    if (!m_contact.isLoaded()) {
        if (!m_contact.save(false))
            return false;
        id(m_contact.id());
    }
    set("created", now);
    return db->insertRecord(*this) == 0;
}

bool Member::remove()
{
    // Without a loaded row the id and organisation may name nothing, so the call fails before it
    // reaches the database.
    if (!isLoaded())
        return false;
    return removeRecord(RemoveKeepRecord, ZKString::format("where id = %d and organisation = %d",
                                                           id(), organisation()));
}

bool Member::loadRecords(zeviq::ZKArray<Member> &records, const ZKString &where,
                         const ZKString &order)
{
    if (!DataRecord::loadRecords(records, where, order.isEmpty() ? ZKString("order by id") : order))
        return false;
    // Their contacts come from the cache, read now in batches rather than one by one later.
    zeviq::ZKArray<int> ids(records.size());
    for (int i = 0; i < records.size(); ++i)
        ids.add(records[i].id());
    theDabrik.updateContactMap(ids);
    return true;
}

bool Member::loadRecords(zeviq::ZKList<Member> &records, const ZKString &where,
                         const ZKString &order)
{
    // The rows go through the array overload so that their contacts are fetched in batches here as
    // well, and are then moved, not copied, into the list. After a failed load the list is left
    // empty.
    records.clear();
    zeviq::ZKArray<Member> rows;
    if (!loadRecords(rows, where, order))
        return false;
    for (int i = 0; i < rows.size(); ++i)
        records.add(std::move(rows[i]));
    return true;
}

bool Member::loadRecordsForContact(zeviq::ZKArray<Member> &records, int contactId)
{
    // The organisation is left out on purpose: the result holds the contact's memberships in all
    // organisations.
    return loadRecords(records, ZKString::format("where id = %d", contactId), ZKString());
}

void Member::type(int value)
{
    set("type", value);
    // The kept name belongs to the old type; emptying it makes typeAsString() look up the new one.
    m_typeName = ZKString();
}

ZKString Member::expiresAsString() const { return getDateString("expires", 20131, ZKString()); }

void Member::validateContactInfo() const
{
    // Reads the contact on first need, even from const methods. A member that isn't loaded keeps
    // the contact it has, which may be a new one still being filled in, and a contact already read
    // is not fetched again, so edits to it survive.
    if (!isLoaded() || m_contact.isLoaded())
        return;
    m_contact = *theDabrik.findContact(id(), true);
}

Contact &Member::contact()
{
    // The reference leads to the member's own contact, so it must be filled before it is handed
    // out; otherwise a later check would write the stored contact over the caller's edits.
    validateContactInfo();
    return m_contact;
}

int Member::gender() const
{
    validateContactInfo();
    return m_contact.gender();
}

ZKString Member::getPhotoFilename() const
{
    validateContactInfo();
    return m_contact.getPhotoFilename();
}

int Member::points() const
{
    // The balance is read once and then kept. If no row exists, the new object gets the member's
    // id and organisation, so it is ready to be stored for this member. With id 0 there is nobody
    // to look up, and the object stays as constructed.
    if (!m_points) {
        m_points = std::make_unique<LoyaltyPoints>();
        if (id() != 0 && !m_points->load(id(), organisation())) {
            m_points->id(id());
            m_points->organisation(organisation());
        }
    }
    return m_points->amount();
}

void Member::points(int amount)
{
    // Called for its effect, not its result: it makes sure m_points exists and is keyed to this
    // member. The new amount is then held in memory only; nothing here stores it.
    points();
    m_points->amount(amount);
}

bool Member::expiredOnDate(const ZKDate &date) const
{
    const ZKDate end = expires();
    // The expiry date itself is still valid: with an end of 31 March, 31 March is not expired and
    // 1 April is. A member without an end date never expires.
    return !end.isEmpty() && date > end;
}

bool Member::expired() const { return expiredOnDate(DabrikClock::today()); }

// Gives -1 when there is no end date and 0 both for today and for any past date. A caller that
// must tell the last day from an expired membership has to ask expired() too, as statusLine()
// does.
int Member::daysToExpiry() const
{
    const ZKDate end = expires();
    if (end.isEmpty())
        return -1;
    const int days = end - DabrikClock::today();
    return days < 0 ? 0 : days;
}

// The mirror of daysToExpiry(): -1 without an end date, and 0 while the end date is today or still
// ahead. An end three days ago gives 3.
int Member::daysSinceExpiry() const
{
    const ZKDate end = expires();
    if (end.isEmpty())
        return -1;
    const int days = DabrikClock::today() - end;
    return days < 0 ? 0 : days;
}

// The member's own columns are tested first, so the contact is read only when none of them settles
// the answer. ignoreExpiry leaves out the date test alone; cancelled, banned and suspended still
// count.
bool Member::hasErrorFlag(bool ignoreExpiry) const
{
    if (cancelled())
        return true;
    if (!ignoreExpiry && expired())
        return true;
    if (banned() || suspended())
        return true;
    validateContactInfo();
    return m_contact.hasErrorFlag();
}

bool Member::hasWarningFlag() const
{
    validateContactInfo();
    return m_contact.hasWarningFlag();
}

// The colour of the first plain flag of the bits that has one; 0 when none has.
unsigned Member::flagColor(unsigned bits) const
{
    // Spares fetching the definitions for the common case of no flags.
    if (bits == 0)
        return 0;
    zeviq::ZKArray<ContactFlag> definitions;
    theDabrik.getContactFlags(definitions);
    // Bit n belongs to the definition at position n, so the order of the definitions matters. With
    // bits 5, positions 0 and 2 are tried in that order, and position 2 counts only if 0 has a
    // type other than 0 or no colour.
    for (int n = 0; n < definitions.size() && n < ContactFlag::MaxFlags; ++n)
        if ((bits & (1u << n)) && definitions[n].type() == 0 && definitions[n].color() != 0)
            return definitions[n].color();
    return 0;
}

unsigned Member::getStatusColor() const
{
    // The tests run from gravest to mildest and the first hit decides, so a banned member with few
    // visits left shows ErrorColor. Changing the order changes what staff see.
    if (hasErrorFlag(false))
        return ErrorColor;
    validateContactInfo();
    if (m_contact.hasWarningFlag())
        return WarningColor;
    const int quota = visitquota();
    const int days = daysToExpiry();
    // Expired members have already left above, so 0 days here means the last day. The lower bounds
    // keep out -1, which stands for no end date or no quota. A quota of 3 is enough by itself,
    // even when the end is a year away.
    if ((quota >= 0 && quota <= 5) || (days >= 0 && days <= 14))
        return ExpiringColor;
    // The member's own flags go before the contact's; the contact's colour shows only when no
    // member flag supplies one.
    if (const unsigned color = flagColor(memberflags()))
        return color;
    return flagColor(m_contact.flags());
}

ZKString Member::typeAsString() const
{
    // An empty m_typeName means not looked up yet. It is filled once and kept until type(int), a
    // clear or an assignment empties it.
    if (m_typeName.isEmpty())
        m_typeName = MemberType::findOrCreate(type())->name();
    return m_typeName;
}

namespace {

// The contact's details that the member answers under keys of their own.
enum class ContactKey { None, Street1, Street2, Town, County, Postcode, Email, Phone, Mobile };

// Turns a key into its enum value. None is the normal answer for other names and tells the callers
// to go on with their next rule.
ContactKey contactKey(const ZKString &name)
{
    static const struct {
        const char *name;
        ContactKey key;
    } keys[] = {
        {"m_addr1", ContactKey::Street1},     {"m_addr2", ContactKey::Street2},
        {"m_town", ContactKey::Town},         {"m_county", ContactKey::County},
        {"m_postcode", ContactKey::Postcode}, {"m_email", ContactKey::Email},
        {"m_phone", ContactKey::Phone},       {"m_mobile", ContactKey::Mobile},
    };
    for (const auto &k : keys)
        if (name == k.name)
            return k.key;
    return ContactKey::None;
}

// The street's first line, and the lines after it.
void splitStreet(const ZKString &street, ZKString &first, ZKString &rest)
{
    // The line break between the two parts is dropped, while later ones stay in rest: a street of
    // lines A, B and C gives A, and B and C still on separate lines. Without a break, rest is
    // empty.
    const int end = street.find(u'\n');
    first = end < 0 ? street : street.left(end);
    rest = end < 0 ? ZKString() : street.mid(end + 1);
}

ZKString contactText(const Contact &contact, ContactKey key)
{
    // Email and the two phone numbers don't need an address, so they are answered before one is
    // sought. The positions 0, 0 and 2 must match those in setContactText(), or a text would be
    // written to one place and read from another.
    if (key == ContactKey::Email)
        return contact.email(0, false);
    if (key == ContactKey::Phone)
        return contact.phone(0, false);
    if (key == ContactKey::Mobile)
        return contact.phone(2, false);
    const Address *home = contact.getAddress(Address::Home, true, false);
    // A contact without a home address answers with empty text for each address key.
    if (!home)
        return ZKString();
    ZKString first, rest;
    switch (key) {
    case ContactKey::Street1: splitStreet(home->street(), first, rest); return first;
    case ContactKey::Street2: splitStreet(home->street(), first, rest); return rest;
    case ContactKey::Town: return home->town();
    case ContactKey::County: return home->county();
    case ContactKey::Postcode: return home->postcode();
    default: return ZKString();
    }
}

void setContactText(Contact &contact, ContactKey key, const ZKString &text)
{
    if (key == ContactKey::Email)
        return contact.email(0, text);
    if (key == ContactKey::Phone)
        return contact.phone(0, text);
    if (key == ContactKey::Mobile)
        return contact.phone(2, text);
    Address *home = contact.getAddress(Address::Home, false, false);
    // With no address to write to, the call ends here and the text is not kept.
    if (!home)
        return;
    ZKString first, rest;
    // Both keys live in the one street field, so it is split, one part is replaced and the whole
    // is joined again. Setting m_addr2 to C on a street of lines A and B gives A and C; setting it
    // to empty text gives A with no trailing break.
    splitStreet(home->street(), first, rest);
    switch (key) {
    case ContactKey::Street1: first = text; break;
    case ContactKey::Street2: rest = text; break;
    case ContactKey::Town: return home->town(text);
    case ContactKey::County: return home->county(text);
    case ContactKey::Postcode: return home->postcode(text);
    default: return;
    }
    home->street(rest.isEmpty() ? first : first + "\n" + rest);
}

} // namespace

void Member::set(const ZKString &name, const ZKValue &value)
{
    // The member's own columns come first because names such as id can exist in the contact's
    // table too; asked the other way round, a membership value could end up in the contact.
    if (isTableField(name))
        return DataRecord::set(name, value);
    if (const ContactKey key = contactKey(name); key != ContactKey::None) {
        // The contact must be read before it is changed. A text set on an unread contact would be
        // lost when the next check fills it from the stored one.
        validateContactInfo();
        return setContactText(m_contact, key, value.toString());
    }
    if (m_contact.isTableField(name)) {
        validateContactInfo();
        return m_contact.set(name, value);
    }
    DataRecord::set(name, value);
}

bool Member::get(const ZKString &name, ZKValue &value) const
{
    // Own columns win here just as in set(), so a name is read from the record it was written to.
    // DataObject::get() gives the raw value, for example the number of the type, where getString()
    // gives its name.
    if (isTableField(name))
        return DataObject::get(name, value);
    if (const ContactKey key = contactKey(name); key != ContactKey::None) {
        validateContactInfo();
        value = contactText(m_contact, key);
        return true;
    }
    // The CARD keys let a member answer as a card: its type is the fixed CardType and its name is
    // the member type's name.
    if (name == "CARDTYPE") {
        value = CardType;
        return true;
    }
    if (name == "CARDNAME") {
        value = typeAsString();
        return true;
    }
    if (name == "CARDPHOTO" || m_contact.isTableField(name))
        return m_contact.get(name, value);
    return DataObject::get(name, value);
}

// Joins the texts in a fixed order: expiry, the fixed flags, the member's user flags, then the
// contact's own if asked for. An empty result means that nothing is flagged.
ZKString Member::flagList(bool withContactFlags) const
{
    ZKString text;
    const auto add = [&](const ZKString &item) {
        if (!text.isEmpty())
            text += ", ";
        text += item;
    };
    validateContactInfo();
    if (expired())
        add(ZKString::fromResource(20119)); // "Expired"
    const zeviq::ZKStringArray fixed =
        fixedFlagTexts(2, [this](const ZKString &name) { return getBoolean(name, false); });
    for (int i = 0; i < fixed.size(); ++i)
        add(fixed[i]);
    ZKValue bits;
    // Asks DataObject directly, as getString("memberflags") would come back to this method. A
    // missing value or one with no bits set skips fetching the definitions.
    if (DataObject::get("memberflags", bits) && bits.toUInt32() != 0) {
        zeviq::ZKArray<ContactFlag> definitions;
        theDabrik.getContactFlags(definitions);
        // As in flagColor(), bit n goes with position n. A definition without text still shows:
        // bit 3 then reads UserFlag3.
        for (int n = 0; n < definitions.size() && n < ContactFlag::MaxFlags; ++n)
            if (bits.toUInt32() & (1u << n))
                add(definitions[n].text().isEmpty() ? ZKString::format("UserFlag%d", n)
                                                    : definitions[n].text());
    }
    if (withContactFlags) {
        const ZKString own = m_contact.flagsText(); // the contact's "flags" text
        if (!own.isEmpty())
            add(own);
    }
    return text;
}

// Puts what will soon matter before the flags. A member with one day and three visits left reads
// "Expires in 1 day, Only 3 visits remaining", followed by any flags.
ZKString Member::statusLine(bool withContactFlags) const
{
    ZKString text;
    const auto add = [&](const ZKString &item) {
        if (!text.isEmpty())
            text += ", ";
        text += item;
    };
    const int days = daysToExpiry();
    // daysToExpiry() gives 0 for past dates as well, so "Expires Today" also needs expired() to be
    // false. A past date adds nothing here; flagList() supplies its text.
    if (days >= 1 && days <= 14)
        add(ZKString::format("Expires in %d day%s", days, days == 1 ? "" : "s"));
    else if (days == 0 && !expired())
        add("Expires Today");
    const int quota = visitquota();
    // A negative quota adds nothing, and neither does one above 5.
    if (quota == 0)
        add("No visits remaining");
    else if (quota >= 1 && quota <= 5)
        add(ZKString::format("Only %d visits remaining", quota));
    const ZKString flags = flagList(withContactFlags);
    if (!flags.isEmpty())
        add(flags);
    return text;
}

ZKString Member::getString(const ZKString &name) const
{
    // The names answered here, found at once: lists ask for several of them on every row.
    enum Text {
        Points,
        Joined,
        Expires,
        Flags,
        MemberFlags,
        Status,
        MemberStatus,
        TypeId,
        Type,
        Enrollment
    };
    // These names are looked up before the columns because several are columns too: type would
    // otherwise give its number, and memberflags its bits. The map is built once, on the first
    // call.
    static const std::unordered_map<ZKString, Text> texts = {
        {"points", Points},
        {"loyaltypoints", Points},
        {"joined", Joined},
        {"expires", Expires},
        {"renewed", Expires},
        {"flags", Flags},
        {"memberflags", MemberFlags},
        {"status", Status},
        {"memberstatus", MemberStatus},
        {"typeid", TypeId},
        {"type", Type},
        {"enrollment", Enrollment},
    };
    if (const auto found = texts.find(name); found != texts.end()) {
        switch (found->second) {
        case Points: return ZKString::valueOf(points());
        case Joined: return getDateString(name, 20173, ZKString());
        // Uses the name asked for, not a fixed column, because renewed shares this case with
        // expires and must read its own date.
        case Expires: return getDateString(name, 20131, ZKString());
        case Flags: return flagList(true);
        case MemberFlags: return flagList(false);
        case Status: return statusLine(true);
        case MemberStatus: return statusLine(false);
        case TypeId: return ZKString::valueOf(type());
        case Type: return typeAsString();
        case Enrollment: return ZKString::valueOf(enrollment());
        }
    }
    // The membership's own columns are the member's to answer, not the contact's.
    if (isTableField(name))
        return DataObject::getString(name);
    // From here on the contact answers, including for names that neither the map nor the member's
    // table knows.
    validateContactInfo();
    if (const ContactKey key = contactKey(name); key != ContactKey::None)
        return contactText(m_contact, key);
    return m_contact.getString(name);
}

bool Member::getReportFields(zeviq::ZKArray<ReportField> &fields, bool selectedOnly)
{
    // Adds to what fields already holds. The table name is set on a copy of each definition, which
    // leaves the shared tables unchanged and shows which record a field comes from. With
    // selectedOnly, just the definitions whose flag4 is 1 are taken.
    const auto append = [&](const reportfielddef *defs, const ZKString &table) {
        for (const reportfielddef *def = defs; def->fieldName; ++def) {
            if (selectedOnly && def->flag4 != 1)
                continue;
            ReportField field(*def);
            field.tableName(table);
            fields.add(field);
        }
    };
    append(Contact::ReportFieldDefs, Contact::TableName);
    append(ReportFieldDefs, TableName);
    return true;
}
