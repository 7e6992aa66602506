// The journal records: their tables, the words of payment and entry types, and the save of a
// journal with its lines and payments as one transaction.
#include "dabrik/Journal.h"

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/RecordTransaction.h"

using zeviq::ZKString;

namespace {

// A journal's rows are of an id taken before: only a conflict with another workstation's or
// node's writes runs them again.
constexpr int SaveAttempts = 1;

} // namespace

// The row with the null name and DB_TYPE_END closes the table, so new columns go in before it. The
// names here are the ones that setStandardLoggingParams passes to set() as plain strings, so a
// column renamed here must be renamed there too.
db::db_fielddef Journal::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},           {"type", db::DB_TYPE_INT32, 4, 0},
    {"subtype", db::DB_TYPE_INT32, 4, 0},      {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},  {"member", db::DB_TYPE_INT32, 4, 0},
    {"payment", db::DB_TYPE_INT32, 4, 0},      {"amount", db::DB_TYPE_MONEY, 8, 0},
    {"passcode", db::DB_TYPE_TEXT, 16, 0},     {"entrytime", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"entrycount", db::DB_TYPE_INT32, 4, 0},   {"sessioncount", db::DB_TYPE_INT32, 4, 0},
    {"amountpaid", db::DB_TYPE_MONEY, 8, 0},   {"amountchange", db::DB_TYPE_MONEY, 8, 0},
    {"organisation", db::DB_TYPE_INT32, 4, 0}, {"facility", db::DB_TYPE_INT32, 4, 0},
    {"location", db::DB_TYPE_TEXT, 32, 0},     {"hostname", db::DB_TYPE_TEXT, 32, 0},
    {"terminal", db::DB_TYPE_INT32, 4, 0},     {"software", db::DB_TYPE_INT32, 4, 0},
    {"operator", db::DB_TYPE_INT32, 4, 0},     {nullptr, db::DB_TYPE_END, 0, 0},
};

// The 1 makes the key unique, so no two journals can share an id. The line table further down
// carries a 0 in the same place, because its rows repeat the journal's id.
db::db_indexdef Journal::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

db::db_fielddef JournalEntry::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"entry", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},        {"subtype", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},        {"points", db::DB_TYPE_INT32, 4, 0},
    {"amount", db::DB_TYPE_MONEY, 8, 0},      {"pass", db::DB_TYPE_TEXT, 16, 0},
    {"description", db::DB_TYPE_TEXT, 40, 0}, {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"member", db::DB_TYPE_INT32, 4, 0},      {nullptr, db::DB_TYPE_END, 0, 0},
};

// A journal has many lines: its id is no key of its own.
db::db_indexdef JournalEntry::IndexDefs[] = {
    {"primary", "id", 0},
    {nullptr, nullptr, 0},
};

db::db_fielddef JournalPayment::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},   {"entry", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0}, {"amount", db::DB_TYPE_MONEY, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

// The id alone repeats for each payment of a journal, so the key pairs it with the entry number:
// journal 57 can hold (57, 1) and (57, 2), but not (57, 1) twice.
db::db_indexdef JournalPayment::IndexDefs[] = {
    {"primary", "id,entry", 1},
    {nullptr, nullptr, 0},
};

void Journal::clear()
{
    id(0);
    type(0);
    subtype(0);
    member(0);
    payment(0);
    amount(zeviq::ZKMoney());
    amountpaid(zeviq::ZKMoney());
    amountchange(zeviq::ZKMoney());
    passcode(ZKString());
    entrycount(0);
    sessioncount(0);
    // The entry time is set to the current time and not left empty, so a cleared journal already
    // has a time for dateAsString and timeAsString to show.
    entrytime(DabrikClock::now());
}

bool Journal::save()
{
    // Whether the journal was loaded, and not its id, decides if it is new. An id left over in a
    // record that was not loaded is dropped, so that it is not written as if it were this
    // journal's own.
    if (!isLoaded())
        id(0);
    return saveRecord(SaveStandard, IdCounter, false);
}

bool Journal::save(zeviq::ZKArray<JournalEntry> &entries, zeviq::ZKArray<JournalPayment> &payments)
{
    // The id is taken before the transaction, so that the counter's row is not held while
    // the lines go in; a journal that then fails leaves a gap in the ids, never a second one.
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    // A loaded journal keeps its id and takes nothing from the counter. For a new one an id
    // already set is replaced, and a counter result of 0 means that no id could be had, so nothing
    // is written.
    if (!isLoaded()) {
        const int next = db->getNextID(IdCounter, ZKString(), true);
        if (next == 0)
            return false;
        id(next);
    }
    // Every row keeps its id and key through a try, so a try again writes the same rows.
    return RecordTransaction::retried(SaveAttempts, [&](db::DBGeneralDatabase &) {
        if (!saveRecord(SaveStandard, IdCounter, false))
            return false;
        // The lines and payments take the id settled above, whatever id they held before: with a
        // journal id of 57, each of them is written with 57. The first row that fails returns
        // false, which keeps the whole set from being committed.
        for (JournalEntry &entry : entries) {
            entry.id(id());
            if (!entry.save())
                return false;
        }
        for (JournalPayment &payment : payments) {
            payment.id(id());
            if (!payment.save())
                return false;
        }
        return true;
    });
}

ZKString Journal::getString(const ZKString &name) const
{
    // A journal without a member gives empty text here and not "0". Other names are left to the
    // base class.
    if (name == "MEMBER")
        return member() == 0 ? ZKString() : ZKString::valueOf(member());
    return DataRecord::getString(name);
}

void Journal::setStandardLoggingParams(int organisation, int facility, const ZKString &location,
                                       const ZKString &hostname, int terminal, int operatorId,
                                       int software)
{
    set("organisation", organisation);
    set("facility", facility);
    set("location", location);
    set("hostname", hostname);
    set("terminal", terminal);
    set("operator", operatorId);
    set("software", software);
}

ZKString Journal::dateAsString() const
{
    // Without an application configuration the date falls back to year, month and day, such as
    // 2024-03-05.
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    return entrytime().toString(config ? config->getDateFormat(util::ZKAppConfig::FormatStrftime)
                                       : ZKString("%Y-%m-%d"));
}

ZKString Journal::timeAsString() const
{
    // The fallback is a 24-hour time with seconds, such as 14:05:09.
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    return entrytime().toString(config ? config->getTimeFormat(util::ZKAppConfig::FormatStrftime)
                                       : ZKString("%H:%M:%S"));
}

ZKString Journal::memberAsString() const
{
    // The name is kept after the first look-up, so repeated calls do not load the contact again. A
    // contact with neither name nor surname leaves it empty and is looked up at each call.
    if (!m_memberName.isEmpty() || member() == 0)
        return m_memberName;
    Contact contact;
    if (contact.load(member())) {
        m_memberName = contact.name();
        // The space goes in only after a first name, so "Ann" and "Lee" give "Ann Lee", and a
        // surname alone has no blank before it.
        if (!m_memberName.isEmpty())
            m_memberName += " ";
        m_memberName += contact.surname();
    } else {
        // A member whose contact cannot be loaded is shown by a resource text formatted with the
        // member number, and that text is kept like a name.
        m_memberName = ZKString::format(20092, member());
    }
    return m_memberName;
}

ZKString Journal::paymentTypeAsString(int payment)
{
    // The keys stand in the order of the payment constants from PaymentMulti to PaymentPayPal, and
    // the index is the distance from PaymentMulti. A constant added between them needs its key at
    // the same place, or the later types get the wrong words.
    static const char *const keys[] = {
        "PaymentMulti",      "PaymentNone",       "PaymentCash",    "PaymentCard",
        "PaymentPass",       "PaymentCheque",     "PaymentAccount", "PaymentDebitCard",
        "PaymentCreditCard", "PaymentMasterCard", "PaymentVisa",    "PaymentPayPal",
    };
    const char *key = payment >= PaymentMulti && payment <= PaymentPayPal
                          ? keys[payment - PaymentMulti]
                          : "PaymentUnknown";
    return theDabrik.loadString("Journal", key, ZKString());
}

bool JournalEntry::save() { return saveRecord(SaveStandard, IdCounter, true); }

ZKString JournalEntry::typeAsString(int type)
{
    // The position of a key is its type less TypeTransactionCode, so the list must follow the
    // constants without a gap up to TypeChargeAccount. A type outside that range takes JE_UNKNOWN
    // and never reads past the array.
    static const char *const keys[] = {
        "JE_TRANSACTION_CODE",
        "JE_PASS_USAGE",
        "JE_PAYMENT",
        "JE_TRANSACTION_CUSTOM",
        "JE_PASS_ISSUE",
        "JE_ADD_POINTS",
        "JE_REDEEM_POINTS",
        "JE_NEW_MEMBER",
        "JE_RENEW_MEMBER",
        "JE_PASS_ACTIVATE",
        "JE_SET_POINTS",
        "JE_REDEEM_POINTS_AS_REWARD",
        "JE_STOCK_CODE",
        "JE_NOTE",
        "JE_VISIT",
        "JE_CHANGE",
        "JE_REFUND",
        "JE_DISCOUNT",
        "JE_CHARGE_ACCOUNT",
    };
    const char *key = type >= TypeTransactionCode && type <= TypeChargeAccount
                          ? keys[type - TypeTransactionCode]
                          : "JE_UNKNOWN";
    return theDabrik.loadString("JournalEntry", key, ZKString());
}

bool JournalPayment::save() { return saveRecord(SaveStandard, IdCounter, true); }

ZKString JournalPayment::typeAsString(int type)
{
    // The resource ids do not run in step with the types (0 gives 20153, 1 gives 20151, 5 gives
    // 20149), so an offset cannot replace the switch.
    switch (type) {
    case 0: return ZKString::fromResource(20153);
    case 1: return ZKString::fromResource(20151);
    case 2: return ZKString::fromResource(20150);
    case 3: return ZKString::fromResource(20154);
    case 4: return ZKString::fromResource(20152);
    case 5: return ZKString::fromResource(20149);
    default: return ZKString::fromResource(20173);
    }
}
