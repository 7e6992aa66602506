// The pass record: its table, storage by code, entries and expiry, the use of one entry, and
// the display texts and report fields of pass lists and cards.
#include "dabrik/Pass.h"

#include "brisco/ZKAppConfig.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/PassType.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/StoredCode.h"
#include "dorvex/DBDatabase.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKString;

namespace {
// Whole units of one entry, each itself tried again after conflicts (a hot pass on a cluster).
constexpr int EntryAttempts = 20;
} // namespace

db::db_fielddef Pass::FieldDefs[] = {
    {"code", db::DB_TYPE_TEXT, Pass::CodeLength, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"used", db::DB_TYPE_INT32, 4, 0},
    {"total", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"expires", db::DB_TYPE_DATE, 8, 0},
    {"redeemed", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"cancelled", db::DB_TYPE_BOOLEAN, 1, 0},
    {"owneronly", db::DB_TYPE_BOOLEAN, 1, 0},
    {"active", db::DB_TYPE_BOOLEAN, 1, 0},
    {"entryvalue", db::DB_TYPE_MONEY, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Pass::IndexDefs[] = {
    {"primary", "code", 1},
    {nullptr, nullptr, 0},
};

const reportfielddef Pass::ReportFieldDefs[] = {
    {"code", "CODE", 1, 1, 0, 0, 0, 0},       {"owner", "OWNER", 1, 1, 1, 1, 0, 0},
    {"type", "TYPE", 1, 1, 1, 1, 0, 0},       {"available", "AVAILABLE", 3, 1, 0, 0, 0, 0},
    {"used", "USED", 3, 1, 0, 0, 0, 0},       {"total", "TOTAL", 3, 1, 0, 0, 0, 0},
    {"created", "CREATED", 2, 1, 0, 0, 0, 0}, {"updated", "UPDATED", 2, 1, 0, 0, 0, 0},
    {"expires", "EXPIRES", 2, 1, 0, 0, 0, 0}, {"redeemed", "REDEEMED", 2, 1, 0, 0, 0, 0},
    {"status", "STATUS", 1, 1, 1, 1, 0, 0},   {nullptr, nullptr, 0, 0, 0, 0, 0, 0},
};

Pass::Pass() = default;

Pass::Pass(const Pass &other) : DataRecord(other) { *this = other; }

Pass &Pass::operator=(const Pass &other)
{
    if (this == &other)
        return *this;
    DataRecord::operator=(other);
    m_ownerContact.reset(other.m_ownerContact ? new Contact(*other.m_ownerContact) : nullptr);
    m_ownerText = other.m_ownerText;
    m_typeName = other.m_typeName;
    m_photo = other.m_photo;
    m_reserved = other.m_reserved;
    m_activated = other.m_activated;
    m_assignment = other.m_assignment;
    return *this;
}

Pass::~Pass() = default;

void Pass::clear()
{
    DataRecord::clear();
    m_ownerContact.reset();
    m_ownerText = ZKString();
    m_typeName = ZKString();
    m_photo = ZKString();
}

void Pass::owner(int value)
{
    set("owner", value);
    m_ownerContact.reset();
    m_ownerText = ZKString();
}

void Pass::owner(const Contact &contact) { m_ownerContact.reset(new Contact(contact)); }

void Pass::type(int value)
{
    set("type", value);
    m_typeName = ZKString();
}

void Pass::active(bool value)
{
    set("active", value);
    m_activated = value;
}

bool Pass::loadRecords(zeviq::ZKArray<Pass> &records, const ZKString &where, const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

bool Pass::loadRecords(zeviq::ZKList<Pass> &records, const ZKString &where, const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

bool Pass::load(const ZKString &code)
{
    const ZKString stored = dabrik::storedCode(code, CodeLength);
    if (stored.isEmpty()) {
        setLoaded(false);
        return false;
    }
    return loadByKey("code", stored);
}

bool Pass::save(bool force)
{
    const ZKString stored = dabrik::storedCode(code(), CodeLength);
    if (stored.isEmpty())
        return false;
    if (stored != code())
        code(stored);
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    if (!isLoaded() || force)
        return db->insertRecord(*this) == 0;
    return db->updateRecord(*this,
                            ZKString("where ") + identifier("code") + " = " + quote(code())) == 0;
}

bool Pass::remove()
{
    const ZKString stored = dabrik::storedCode(code(), CodeLength);
    if (stored.isEmpty())
        return false;
    return removeRecord(RemoveKeepRecord,
                        ZKString("where ") + identifier("code") + " = " + quote(stored));
}

bool Pass::getReportFields(zeviq::ZKArray<ReportField> &fields, bool selected)
{
    fields.clear();
    for (const reportfielddef *def = ReportFieldDefs; def->fieldName; ++def) {
        if (selected && def->flag4 != 1)
            continue;
        ReportField field(*def);
        field.tableName(TableName);
        fields.add(field);
    }
    return true;
}

int Pass::available() const
{
    if (unlimited())
        return -1;
    const int left = total() - m_reserved - used();
    return left < 0 ? 0 : left;
}

int Pass::daysToExpiry() const
{
    const zeviq::ZKDate date = expires();
    if (date.isEmpty())
        return -1;
    const int days = date - DabrikClock::today();
    return days < 0 ? 0 : days;
}

bool Pass::expired() const
{
    const zeviq::ZKDate date = expires();
    return !date.isEmpty() && DabrikClock::today() > date;
}

bool Pass::useOneEntry()
{
    const ZKString stored = dabrik::storedCode(code(), CodeLength);
    if (stored.isEmpty())
        return false;
    const ZKString table = identifier(TableName);
    const ZKString where = ZKString(" where ") + identifier("code") + " = " + quote(stored);
    const ZKString usedColumn = identifier("used");
    const zeviq::ZKLocalTime now = DabrikClock::now();
    // The first statement writes the row, so its lock keeps other workstations out until the
    // count read next has been counted up and committed; on a cluster another node's entry
    // committed first makes the whole unit run again.
    int usedNow = 0;
    const bool counted = RecordTransaction::retried(EntryAttempts, [&](db::DBGeneralDatabase &) {
        zeviq::ZKValue count, entries;
        if (!execute(ZKString("update ") + table + " set " + usedColumn + " = " + usedColumn +
                     where) ||
            !execute(ZKString("select ") + usedColumn + " from " + table + where, count) ||
            !execute(ZKString("select ") + identifier("total") + " from " + table + where, entries))
            return false;
        usedNow = count.toInt32();
        const int totalNow = entries.toInt32();
        if (totalNow >= 0 && usedNow >= totalNow) {
            db::DBDatabase::setLastError(DABRIK_STATUS_NO_ENTRIES_LEFT,
                                         "the pass has no entries left");
            return false;
        }
        return execute(ZKString("update ") + table + " set " + identifier("redeemed") + " = " +
                       literal(now) + ", " + usedColumn + " = " + usedColumn + " + 1" + where);
    });
    if (!counted)
        return false;
    used(usedNow + 1);
    redeemed(now);
    return true;
}

ZKString Pass::getPhotoFilename() const
{
    if (!m_photo.isEmpty() || owner() == 0)
        return m_photo;
    if (const Contact *contact = ownerContact())
        m_photo = contact->getPhotoFilename();
    if (!zeviq::ZKFileInfo::exists(m_photo)) {
        const util::ZKAppConfig *config = theDabrik.getAppConfig();
        m_photo = config
                      ? zeviq::ZKFilename::concatPaths(config->getInstallDir(), "default-photo.jpg")
                      : ZKString();
    }
    return m_photo;
}

const Contact *Pass::ownerContact() const
{
    if (!m_ownerContact && owner() != 0) {
        std::unique_ptr<Contact> contact(new Contact);
        if (contact->load(owner()))
            m_ownerContact = std::move(contact);
    }
    return m_ownerContact.get();
}

ZKString Pass::ownerAsString(bool withId) const
{
    if (!m_ownerText.isEmpty())
        return m_ownerText;
    if (owner() == 0)
        m_ownerText = ZKString::fromResource(20172); // "Unassigned"
    else if (const Contact *contact = ownerContact()) {
        m_ownerText = contact->getString("fullname");
        if (withId)
            m_ownerText += ZKString::format(" (%d)", owner());
    } else
        m_ownerText = ZKString::format(20130, owner()); // "Customer no. %d"
    return m_ownerText;
}

ZKString Pass::typeAsString() const
{
    if (m_typeName.isEmpty()) {
        PassType passType;
        m_typeName =
            passType.load(type()) ? passType.description() : ZKString::format("Type %d", type());
    }
    return m_typeName;
}

ZKString Pass::expiresAsString() const
{
    const zeviq::ZKDate date = expires();
    if (date.isEmpty())
        return ZKString::fromResource(20131); // "Never"
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    return date.toString(config ? config->getDateFormat(util::ZKAppConfig::FormatStored)
                                : ZKString("YYYY-MM-DD"));
}

ZKString Pass::totalAsString() const
{
    return unlimited() ? ZKString::fromResource(20174) // "Unlimited"
                       : ZKString::format("%d", total());
}

ZKString Pass::availableAsString() const
{
    return unlimited() ? ZKString::fromResource(20174) : ZKString::format("%d", available());
}

ZKString Pass::countAsString() const
{
    if (unlimited())
        return m_reserved == 0 ? ZKString::format(20136, used())
                               : ZKString::format(20137, used(), m_reserved);
    return m_reserved == 0 ? ZKString::format(20134, available(), used(), total())
                           : ZKString::format(20135, available(), used(), total(), m_reserved);
}

bool Pass::get(const ZKString &name, zeviq::ZKValue &value) const
{
    if (name == "CARDTYPE") {
        value = CardType;
        return true;
    }
    if (name == "CARDNAME") {
        value = typeAsString();
        return true;
    }
    return DataRecord::get(name, value);
}

ZKString Pass::getString(const ZKString &name) const
{
    if (name == "CODE")
        return code();
    if (name == "CARDTYPE" || name == "TYPE")
        return typeAsString();
    if (name == "COUNT")
        return countAsString();
    if (name == "AVAILABLE")
        return availableAsString();
    if (name == "USED")
        return ZKString::format("%d", used());
    if (name == "TOTAL")
        return totalAsString();
    if (name == "OWNER")
        return ownerAsString(false);
    if (name == "OWNER_WITH_ID")
        return ownerAsString(true);
    if (name.startsWith("OWNER.")) {
        const Contact *contact = ownerContact();
        return contact ? contact->getString(name.mid(6)) : ZKString();
    }
    const bool hasExpiry = !expires().isEmpty();
    if (name == "CARDEXPIRES" || name == "NL_CARDEXPIRES") {
        if (!hasExpiry)
            return ZKString();
        const ZKString text = ZKString::format(20010, expiresAsString()); // "Expires: %s"
        return name == "CARDEXPIRES" ? text : ZKString("\n") + text;
    }
    if (name == "EXPIRES")
        return hasExpiry ? expiresAsString() : ZKString();
    if (name == "CREATED" || name == "UPDATED" || name == "REDEEMED") {
        const zeviq::ZKLocalTime time = getTime(ZKString(name).toLowerCase());
        if (time.isEmpty())
            return ZKString();
        const util::ZKAppConfig *config = theDabrik.getAppConfig();
        return time.toString(config ? config->getDateFormat(util::ZKAppConfig::FormatStrftime)
                                    : ZKString("%Y-%m-%d"));
    }
    if (name == "PHOTO")
        return getPhotoFilename();
    if (name == "STATUS") {
        ZKString status;
        if (expired())
            status = ZKString::fromResource(20119); // "Expired"
        if (cancelled()) {
            if (!status.isEmpty())
                status += ", ";
            status += ZKString::fromResource(20009); // "Cancelled"
        }
        return status;
    }
    return DataRecord::getString(name);
}

bool Pass::operator==(const Pass &other) const
{
    return dabrik::sameCode(code(), other.code(), CodeLength);
}
