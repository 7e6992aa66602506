// The contact record: its definitions, companions, loads, the save with its id, code and
// companion rows in one transaction, the soft delete, names, flags and the open job.
#include "dabrik/Contact.h"

#include "dabrik/ContactFlag.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/ContactPhoto.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/ScanCodePrefix.h"
#include "dabrik/StoredCode.h"
#include "dabrik/UDFData.h"
#include "dorvex/DBGenericDataObject.h"

using zeviq::ZKString;

db::db_fielddef Contact::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"title", db::DB_TYPE_TEXT, 8, 0},
    {"name", db::DB_TYPE_TEXT, 32, 0},
    {"middlename", db::DB_TYPE_TEXT, 32, 0},
    {"surname", db::DB_TYPE_TEXT, 32, 0},
    {"gender", db::DB_TYPE_INT32, 4, 0},
    {"birthday", db::DB_TYPE_DATE, 8, 0},
    {"deleted", db::DB_TYPE_BOOLEAN, 1, 0},
    {"cancelled", db::DB_TYPE_BOOLEAN, 1, 0},
    {"hidden", db::DB_TYPE_BOOLEAN, 1, 0},
    {"member", db::DB_TYPE_BOOLEAN, 1, 0},
    {"flags", db::DB_TYPE_INT32, 4, 0},
    {"groupflags", db::DB_TYPE_INT32, 4, 0},
    {"primarygroup", db::DB_TYPE_INT32, 4, 0},
    {"primaryaddress", db::DB_TYPE_INT32, 4, 0},
    {"addresshome", db::DB_TYPE_INT32, 4, 0},
    {"addressbusiness", db::DB_TYPE_INT32, 4, 0},
    {"addressother", db::DB_TYPE_INT32, 4, 0},
    {"addressinvoice", db::DB_TYPE_INT32, 4, 0},
    {"addressdelivery", db::DB_TYPE_INT32, 4, 0},
    {"phonehome", db::DB_TYPE_TEXT, 20, 0},
    {"phonebusiness", db::DB_TYPE_TEXT, 20, 0},
    {"phonemobile", db::DB_TYPE_TEXT, 20, 0},
    {"phonefax", db::DB_TYPE_TEXT, 20, 0},
    {"emailhome", db::DB_TYPE_TEXT, 64, 0},
    {"emailbusiness", db::DB_TYPE_TEXT, 64, 0},
    {"emailother", db::DB_TYPE_TEXT, 64, 0},
    {"mt_emailhome", db::DB_TYPE_BOOLEAN, 1, 0},
    {"mt_emailbusiness", db::DB_TYPE_BOOLEAN, 1, 0},
    {"mt_emailother", db::DB_TYPE_BOOLEAN, 1, 0},
    {"mt_phonemobile", db::DB_TYPE_BOOLEAN, 1, 0},
    {"comms_msg_email", db::DB_TYPE_BOOLEAN, 1, 0},
    {"comms_msg_sms", db::DB_TYPE_BOOLEAN, 1, 0},
    {"comms_stmt_email", db::DB_TYPE_BOOLEAN, 1, 0},
    {"comms_stmt_sms", db::DB_TYPE_BOOLEAN, 1, 0},
    {"comms_stmt_print", db::DB_TYPE_BOOLEAN, 1, 0},
    {"company", db::DB_TYPE_TEXT, 80, 0},
    {"homefacility", db::DB_TYPE_INT32, 4, 0},
    {"bankref", db::DB_TYPE_TEXT, 40, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Contact::IndexDefs[] = {
    {"primary", "id", 1},
    // The member editor's count of people of the same name reads only these rows.
    {"contactname", "name,surname", 0},
    {nullptr, nullptr, 0},
};

namespace {

// Slot n's column; the columns of slots 2 to 4 do not follow their kinds.
const char *const AddressColumns[Address::SlotCount] = {
    "addresshome", "addressbusiness", "addressother", "addressinvoice", "addressdelivery"};
const char *const PhoneColumns[] = {"phonehome", "phonebusiness", "phonemobile", "phonefax"};
const char *const EmailColumns[] = {"emailhome", "emailbusiness", "emailother"};
const char *const TargetColumns[] = {"mt_emailhome", "mt_emailbusiness", "mt_emailother",
                                     "mt_phonemobile"};
const char *const ConsentColumns[] = {"comms_msg_email", "comms_msg_sms", "comms_stmt_email",
                                      "comms_stmt_sms", "comms_stmt_print"};

template <size_t N>
const char *column(const char *const (&columns)[N], int n)
{
    return n >= 0 && n < static_cast<int>(N) ? columns[n] : nullptr;
}

bool groupsModuleOn()
{
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    return config && config->isEnabled(Contact::GroupsModule);
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Whether the text is a positive number written plainly (no sign, blanks or leading zeros).
bool plainNumber(const ZKString &text, int &number)
{
    bool ok = false;
    const int32_t n = text.toInt32(10, &ok);
    if (!ok || n <= 0 || ZKString::valueOf(n) != text)
        return false;
    number = n;
    return true;
}

} // namespace

Contact::Contact() { setDefaults(); }

// The companions and the scan-code link stay the other contact's.
Contact::Contact(const Contact &other) : DataRecord(other) {}

Contact &Contact::operator=(const Contact &other)
{
    if (this != &other) {
        // The values are all replaced: only what they do not hold is dropped.
        dropCompanions();
        DataRecord::operator=(other);
    }
    return *this;
}

Contact::Contact(Contact &&other) noexcept : DataRecord(std::move(other)) {}

Contact &Contact::operator=(Contact &&other)
{
    if (this != &other) {
        dropCompanions();
        DataRecord::operator=(std::move(other));
    }
    return *this;
}

Contact::~Contact() = default;

void Contact::setDefaults()
{
    DataRecord::clear();
    // Made once and shared: a contact is cleared for every row read into it.
    static const Defaults defaults = {
        {"type", 0},
        {"member", false},
        {"hidden", false},
        {"deleted", false},
        {"cancelled", false},
        {"mt_emailhome", true},
        {"mt_emailbusiness", false},
        {"mt_emailother", false},
        {"mt_phonemobile", false},
        {"comms_msg_email", true},
        {"comms_msg_sms", false},
        {"comms_stmt_email", true},
        {"comms_stmt_sms", false},
        {"comms_stmt_print", false},
        {"homefacility", 0},
    };
    takeDefaults(defaults);
    setChanged(false);
}

void Contact::dropCompanions()
{
    m_group.reset();
    m_data.reset();
    m_photo.reset();
    for (auto &address : m_addresses)
        address.reset();
    m_emergency.reset();
    m_emergencyLookedUp = false;
    m_scanCode.clear();
}

void Contact::clear()
{
    dropCompanions();
    setDefaults();
}

bool Contact::get(const ZKString &name, zeviq::ZKValue &value) const
{
    if (name == "CARDTYPE") {
        value = 1;
        return true;
    }
    if (name == "CARDNAME") {
        value = getString("type");
        return true;
    }
    if (name == "CARDPHOTO") {
        value = getPhotoFilename();
        return true;
    }
    if (name.startsWith("udf_")) {
        ContactData *data = getData();
        return data && data->get(name, value);
    }
    return DataRecord::get(name, value);
}

void Contact::set(const ZKString &name, const zeviq::ZKValue &value)
{
    static const ZKString userDefined("udf_");
    if (name.startsWith(userDefined)) {
        if (ContactData *data = getData())
            data->set(name, value);
        return;
    }
    if (name == "code") {
        // The link follows the code: the row this contact has is renamed, not left behind.
        if (isLoaded() && !m_scanCode.isLoaded())
            m_scanCode.load(ScanCode::TypeContact, getInt32("id", 0));
        m_scanCode.code(value.toString());
    }
    DataRecord::set(name, value);
}

bool Contact::load(int contactId)
{
    if (!loadById(contactId))
        return false;
    m_scanCode.setChanged(false);
    return true;
}

bool Contact::load(const ZKString &code, bool byNumber)
{
    int number = 0;
    bool ok = false;
    const int32_t n = code.toInt32(10, &ok);
    if (ok)
        number = n;
    // The contact of a contact code is found in one statement with its code's row.
    const ZKString stored = dabrik::storedCode(code, ScanCode::CodeLength);
    if (!stored.isEmpty() &&
        loadWhere(ZKString::format("where %s = (select %s from %s where %s = ", identifier("id"),
                                   identifier("objid"), identifier(ScanCode::TableName),
                                   identifier("code")) +
                  quote(stored) +
                  ZKString::format(" and %s = %d)", identifier("type"), ScanCode::TypeContact))) {
        m_scanCode.setChanged(false);
        return true;
    }
    if (byNumber && number != 0)
        return load(number);
    setLoaded(false);
    return false;
}

bool Contact::save(bool)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    if (id() == 0) {
        // Taken outside the transaction, so that workstations saving at once do not wait
        // for each other on the counter; an id taken by a save that fails stays unused.
        const int next = takeUnusedId(IdCounter, TableName);
        if (next == 0)
            return false;
        DataRecord::set("id", next);
    }
    if (code().isEmpty())
        code(ScanCodePrefix::generateCode(id(), ScanCode::TypeContact, 0));

    RecordTransaction transaction;
    return transaction.isOpen() && writeRows(*db) && transaction.commit();
}

bool Contact::writeRows(db::DBGeneralDatabase &db)
{
    for (int slot = 0; slot < Address::SlotCount; ++slot) {
        Address *a = m_addresses[slot].get();
        if (!a || !a->isChanged())
            continue;
        a->type(slot);
        if (!a->save(false))
            return false;
        DataRecord::set(AddressColumns[slot], a->id());
    }
    const zeviq::ZKLocalTime now = DabrikClock::now();
    DataRecord::set("updated", now);
    if (isLoaded()) {
        if (db.updateRecord(*this, whereId()) != 0)
            return false;
    } else {
        DataRecord::set("created", now);
        if (db.insertRecord(*this) != 0)
            return false;
    }
    if (m_data && m_data->isChanged()) {
        m_data->id(id());
        if (!m_data->save())
            return false;
    }
    if (m_photo && m_photo->isChanged()) {
        m_photo->id(id());
        if (!m_photo->save(false))
            return false;
    }
    // Written after the row, so that a code never points at a contact that is not there.
    if (m_scanCode.isChanged()) {
        m_scanCode.type(ScanCode::TypeContact);
        m_scanCode.objid(id());
        if (!m_scanCode.save(false))
            return false;
        m_scanCode.setChanged(false);
    }
    return true;
}

bool Contact::deleteByID(int contactId)
{
    RecordTransaction transaction;
    if (!transaction.isOpen())
        return false;
    const ZKString deletedCode = ZKString::format("!DELETED-%d!", contactId);
    return execute(ZKString::format("update %s set %s = %s, %s = %s where %s = %d",
                                    identifier(TableName), identifier("deleted"), sqlBoolean(true),
                                    identifier("code"), quote(deletedCode), identifier("id"),
                                    contactId)) &&
           execute(ZKString::format("delete from %s where %s = %d", identifier("member"),
                                    identifier("id"), contactId)) &&
           execute(ZKString::format("delete from %s where %s = %d and %s = %d",
                                    identifier(ScanCode::TableName), identifier("type"),
                                    static_cast<int>(ScanCode::TypeContact), identifier("objid"),
                                    contactId)) &&
           transaction.commit();
}

int Contact::getNewIDFromCode(const ZKString &code)
{
    if (Contact().load(code, false))
        return 0;
    int number = 0;
    if (plainNumber(code, number))
        return number;
    if (code.length() > 9 && plainNumber(code.right(9), number) &&
        !Contact().load(code.right(9), false))
        return number;
    return 0;
}

ZKString Contact::phone(int kind, bool viaGroup) const
{
    const char *name = column(PhoneColumns, kind);
    if (!name)
        return ZKString();
    if (viaGroup && groupsModuleOn() && primarygroup() != 0 &&
        isGroupFlagSet(PhoneGroupFlag + kind))
        if (ContactGroup *group = getPrimaryGroup())
            return group->phone(kind);
    return getString(name);
}

void Contact::phone(int kind, const ZKString &value)
{
    if (const char *name = column(PhoneColumns, kind))
        set(name, value);
}

ZKString Contact::email(int kind, bool viaGroup) const
{
    const char *name = column(EmailColumns, kind);
    if (!name)
        return ZKString();
    if (viaGroup && groupsModuleOn() && primarygroup() != 0 &&
        isGroupFlagSet(EmailGroupFlag + kind))
        if (ContactGroup *group = getPrimaryGroup())
            return group->email(kind);
    return getString(name);
}

void Contact::email(int kind, const ZKString &value)
{
    if (const char *name = column(EmailColumns, kind))
        set(name, value);
}

bool Contact::isEMailMessageTarget(int kind) const
{
    return kind >= 0 && kind <= 2 && messageTarget(kind);
}

bool Contact::messageTarget(int n) const
{
    const char *name = column(TargetColumns, n);
    return name && getBoolean(name, false);
}

void Contact::messageTarget(int n, bool value)
{
    if (const char *name = column(TargetColumns, n))
        set(name, value);
}

bool Contact::communications(int n) const
{
    const char *name = column(ConsentColumns, n);
    return name && getBoolean(name, false);
}

void Contact::communications(int n, bool value)
{
    if (const char *name = column(ConsentColumns, n))
        set(name, value);
}

int Contact::address(int slot) const
{
    const char *name = column(AddressColumns, slot);
    return name ? getInt32(name, 0) : 0;
}

void Contact::address(int slot, int addressId)
{
    if (const char *name = column(AddressColumns, slot))
        set(name, addressId);
}

void Contact::clearAddress(int slot)
{
    if (const char *name = column(AddressColumns, slot)) {
        set(name, 0);
        m_addresses[slot].reset();
    }
}

Address *Contact::groupAddress(int slot, bool existingOnly) const
{
    if (primarygroup() == 0 || !isGroupFlagSet(slot))
        return nullptr;
    ContactGroup *group = getPrimaryGroup();
    return group ? group->getAddress(slot, existingOnly) : nullptr;
}

Address *Contact::getAddress(int slot, bool existingOnly, bool viaGroup) const
{
    if (slot < 0 || slot >= Address::SlotCount)
        return nullptr;
    if (viaGroup && groupsModuleOn())
        if (Address *a = groupAddress(slot, existingOnly))
            return a;
    if (!m_addresses[slot]) {
        const int addressId = address(slot);
        if (!existingOnly || addressId != 0) {
            auto a = std::make_unique<Address>();
            if (addressId == 0 || a->load(addressId) || !existingOnly) {
                // Saved with the contact only once something is stored in it.
                a->setChanged(false);
                m_addresses[slot] = std::move(a);
            }
        }
    }
    return m_addresses[slot].get();
}

void Contact::adoptAddress(int slot, const Address &address) const
{
    if (slot < 0 || slot >= Address::SlotCount || m_addresses[slot] || address.id() == 0 ||
        address.id() != this->address(slot))
        return;
    auto a = std::make_unique<Address>(address);
    a->setChanged(false);
    m_addresses[slot] = std::move(a);
}

ZKString Contact::getAddressAsString(int slot) const
{
    if (slot < 0 || slot >= Address::SlotCount)
        return ZKString();
    Address *a = nullptr;
    if (groupsModuleOn() && primarygroup() != 0 && isGroupFlagSet(slot)) {
        ContactGroup *group = getPrimaryGroup();
        a = group ? group->getAddress(slot, false) : getAddress(slot, true, false);
    } else {
        a = getAddress(slot, true, false);
    }
    return a ? a->toString("\n") : ZKString();
}

ContactGroup *Contact::getPrimaryGroup() const
{
    if (primarygroup() != 0 && !m_group) {
        auto group = std::make_unique<ContactGroup>();
        if (group->load(primarygroup()))
            m_group = std::move(group);
    }
    return m_group.get();
}

ContactData *Contact::getData() const
{
    if (!m_data) {
        m_data = std::make_unique<ContactData>();
        if (isLoaded() && !m_data->load(id()))
            m_data->id(id());
        m_data->setChanged(false);
    }
    return m_data.get();
}

ZKString Contact::getPhotoFilename() const
{
    if (!m_photo) {
        m_photo = std::make_unique<ContactPhoto>();
        m_photo->id(id());
        m_photo->setChanged(false);
    }
    return m_photo->getPhotoFilename();
}

void Contact::setPhoto(const ZKString &path)
{
    if (!m_photo) {
        m_photo = std::make_unique<ContactPhoto>();
        m_photo->id(id());
    }
    m_photo->setPhoto(path);
}

ZKString Contact::fullname(const ZKString &format) const
{
    static const ZKString DefaultPattern("%T %F %L");
    const ZKString &pattern = format.isEmpty() ? DefaultPattern : format;
    ZKString result;
    bool lastBlank = false;
    const auto append = [&](const ZKString &part) {
        if (!result.isEmpty() && !lastBlank)
            result += u' ';
        result += part;
        lastBlank = false;
    };
    for (int i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        const char16_t next = i + 1 < pattern.length() ? pattern.charAt(i + 1) : u'\0';
        if (c == u'%' && (next == u'T' || next == u'F' || next == u'L')) {
            ZKString value = next == u'T' ? title() : next == u'F' ? name() : surname();
            value.strip(); // in place
            if (!value.isEmpty())
                append(value);
            ++i;
        } else if (c == u'%' && next == u'I') {
            const ZKString names = name();
            int start = -1;
            for (int k = 0; k <= names.length(); ++k) {
                const bool end = k == names.length() || isBlank(names.charAt(k));
                if (!end && start < 0)
                    start = k;
                if (end && start >= 0) {
                    append(names.mid(start, 1));
                    start = -1;
                }
            }
            ++i;
        } else {
            result += c;
            lastBlank = isBlank(c);
        }
    }
    result.strip();
    return result;
}

ZKString Contact::nameAndAddress() const
{
    ZKString text = fullname(true);
    if (!company().isEmpty())
        text += ZKString("\n") + company();
    const int slot = primaryaddress();
    if (slot >= 0 && slot < Address::SlotCount) {
        const Address *a = getAddress(slot, false, false);
        const ZKString lines = a ? a->toString("\n") : ZKString();
        if (!lines.isEmpty())
            text += ZKString("\n") + lines;
    }
    return text;
}

ZKString Contact::phoneTypeAsString(int kind)
{
    static const char *const words[] = {"Home", "Business", "Mobile", "Fax"};
    return kind >= 0 && kind < 4 ? ZKString(words[kind]) : ZKString("Other");
}

ZKString Contact::emailTypeAsString(int kind)
{
    return kind == 0 ? ZKString("Home") : kind == 1 ? ZKString("Business") : ZKString("Other");
}

bool Contact::hasFlagOfType(int type) const
{
    const unsigned bits = flags();
    if (bits == 0)
        return false;
    zeviq::ZKArray<ContactFlag> definitions;
    theDabrik.getContactFlags(definitions);
    for (int n = 0; n < definitions.size() && n < ContactFlag::MaxFlags; ++n)
        if (definitions[n].type() == type && (bits & (1u << n)))
            return true;
    return false;
}

bool Contact::hasWarningFlag() const { return hasFlagOfType(ContactFlag::Warning); }

bool Contact::hasErrorFlag() const
{
    return deleted() || cancelled() || hasFlagOfType(ContactFlag::Error);
}

unsigned Contact::getStatusColor() const
{
    if (hasErrorFlag())
        return ContactFlag::ErrorColor;
    return hasWarningFlag() ? ContactFlag::WarningColor : 0;
}

unsigned Contact::onAttach(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return ZK_STATUS_NOT_OPEN;
    ContactData::loadUserDefinedFields(db);
    ContactData data;
    db->checkTable(data);

    const ZKString contact = identifier(TableName);
    const ZKString scancode = identifier(ScanCode::TableName);
    const ZKString codeColumn = identifier("code");
    theDabrik.runUpgrade("ContactCodeCheck", 2, [&](db::DBGeneralDatabase &d) -> unsigned {
        if (d.type() == db::DBDatabase::TypeDao) {
            zeviq::ZKArray<db::DBGenericDataObject> rows;
            if (const unsigned status =
                    d.execute(ZKString::format("select %s from %s where %s is null or %s = ''",
                                               identifier("id"), contact, codeColumn, codeColumn),
                              rows))
                return status;
            for (int i = 0; i < rows.size(); ++i) {
                const int contactId = rows[i].getInt32("id", 0);
                ScanCode scan;
                if (!scan.load(ScanCode::TypeContact, contactId))
                    continue;
                if (const unsigned status = d.execute(
                        ZKString::format("update %s set %s = %s where %s = %d", contact, codeColumn,
                                         d.sqlQuote(scan.code()), identifier("id"), contactId)))
                    return status;
            }
            return 0;
        }
        // min: a contact with two codes of its own gets one of them, not a failed statement.
        return d.execute(ZKString::format(
            "update %s set %s = (select min(%s.%s) from %s where %s.%s = %d and %s.%s = %s.%s) "
            "where %s.%s is null",
            contact, codeColumn, scancode, codeColumn, scancode, scancode, identifier("type"),
            static_cast<int>(ScanCode::TypeContact), scancode, identifier("objid"), contact,
            identifier("id"), contact, codeColumn));
    });
    theDabrik.runUpgrade("ContactDeleteFlag", 1, [&](db::DBGeneralDatabase &d) {
        return d.execute(ZKString::format("update %s set %s = %s where %s is null", contact,
                                          identifier("deleted"), d.sqlBooleanString(false),
                                          identifier("deleted")));
    });
    return 0;
}
