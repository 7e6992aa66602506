// The invoice records: their tables, the invoice's scan code, and the save that writes an
// invoice and its code together.
#include "dabrik/Invoice.h"

#include "dabrik/Dabrik.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/ScanCodePrefix.h"

using zeviq::ZKString;

db::db_fielddef Invoice::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"invoicedate", db::DB_TYPE_DATE, 8, 0},
    {"contact", db::DB_TYPE_INT32, 4, 0},     {"unpaid", db::DB_TYPE_MONEY, 8, 0},
    {"points", db::DB_TYPE_INT32, 4, 0},      {"cancelled", db::DB_TYPE_BOOLEAN, 1, 0},
    {"amountexvat", db::DB_TYPE_MONEY, 8, 0}, {"amountvat", db::DB_TYPE_MONEY, 8, 0},
    {"amount", db::DB_TYPE_MONEY, 8, 0},      {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Invoice::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

db::db_fielddef InvoiceItem::FieldDefs[] = {
    {"invoice", db::DB_TYPE_INT32, 4, 0},     {"item", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"itemdate", db::DB_TYPE_DATE, 8, 0},     {"jobid", db::DB_TYPE_INT32, 4, 0},
    {"quantity", db::DB_TYPE_TEXT, 32, 0},    {"type", db::DB_TYPE_TEXT, 32, 0},
    {"units", db::DB_TYPE_TEXT, 32, 0},       {"description", db::DB_TYPE_TEXT, 1024, 0},
    {"rate", db::DB_TYPE_MONEY, 8, 0},        {"textinfo", db::DB_TYPE_TEXT, 1024, 0},
    {"amountexvat", db::DB_TYPE_MONEY, 8, 0}, {"amountvat", db::DB_TYPE_MONEY, 8, 0},
    {"vatcode", db::DB_TYPE_TEXT, 4, 0},      {"vatrate", db::DB_TYPE_DOUBLE, 8, 0},
    {"total", db::DB_TYPE_MONEY, 8, 0},       {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef InvoiceItem::IndexDefs[] = {
    {"primary", "invoice,item", 1},
    {nullptr, nullptr, 0},
};

namespace {

// The row and its code are of an id taken before: only a conflict with another workstation's
// or node's writes runs them again.
constexpr int SaveAttempts = 1;

// The number a text of decimal digits only stands for; 0 for any other text.
int plainNumber(const ZKString &text)
{
    if (text.isEmpty() || text.length() > 9)
        return 0;
    for (int i = 0; i < text.length(); ++i)
        if (text.charAt(i) < u'0' || text.charAt(i) > u'9')
            return 0;
    return text.toInt32();
}

} // namespace

Invoice::Invoice(const Invoice &other) : DataRecord(other) {}

Invoice &Invoice::operator=(const Invoice &other)
{
    if (this != &other) {
        DataRecord::operator=(other);
        m_code = ScanCode();
    }
    return *this;
}

void Invoice::clear()
{
    DataRecord::clear();
    const zeviq::ZKMoney zero;
    set("amount", zero);
    set("amountexvat", zero);
    set("amountvat", zero);
    set("unpaid", zero);
    set("points", 0);
    set("cancelled", false);
}

void Invoice::fetchCode() const
{
    if (isLoaded() && !m_code.isLoaded() && !m_code.isChanged())
        m_code.load(ScanCode::TypeInvoice, id());
}

bool Invoice::get(const ZKString &name, zeviq::ZKValue &value) const
{
    if (name != "code")
        return DataRecord::get(name, value);
    fetchCode();
    return m_code.get(name, value);
}

void Invoice::set(const ZKString &name, const zeviq::ZKValue &value)
{
    if (name != "code") {
        DataRecord::set(name, value);
        return;
    }
    fetchCode();
    m_code.set(name, value);
}

ZKString Invoice::code() const
{
    fetchCode();
    return m_code.code();
}

bool Invoice::load(int id)
{
    m_code.clear();
    if (!loadById(id))
        return false;
    m_code.load(ScanCode::TypeInvoice, id);
    return true;
}

bool Invoice::load(const ZKString &code, bool number)
{
    ScanCode scan;
    if (scan.load(code) && scan.type() == ScanCode::TypeInvoice && load(scan.objid()))
        return true;
    const int typed = number ? plainNumber(code) : 0;
    if (typed != 0)
        return load(typed);
    setLoaded(false);
    return false;
}

bool Invoice::save()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const int givenId = id();
    fetchCode();
    const ScanCode givenCode = m_code;
    // The id is taken before the transaction, as journals take theirs: an invoice that then
    // fails leaves a gap in the numbers, never a second invoice of one number.
    if (givenId == 0) {
        const int next = db->getNextID(IdCounter, ZKString(), true);
        if (next == 0)
            return false;
        id(next);
    }
    if (writeRowAndCode())
        return true;
    id(givenId);
    m_code = givenCode;
    return false;
}

bool Invoice::writeRowAndCode()
{
    // A try rolled back leaves the code as it was before it, for the next try to save again.
    const ScanCode before = m_code;
    if (!RecordTransaction::retried(SaveAttempts, [&](db::DBGeneralDatabase &) {
            m_code = before;
            if (m_code.code().isEmpty())
                m_code.code(ScanCodePrefix::generateCode(id(), ScanCode::TypeInvoice, 0));
            if (!saveRecord(SaveStandard, IdCounter, false))
                return false;
            if (!m_code.isChanged())
                return true;
            m_code.type(ScanCode::TypeInvoice);
            m_code.objid(id());
            return m_code.save(false);
        }))
        return false;
    // The code's row is there now: the next change of the code renames it.
    m_code.setLoaded(true);
    m_code.setChanged(false);
    return true;
}

ZKString Invoice::stateAsString() const { return isPaid() ? ZKString("Paid") : ZKString("Unpaid"); }

void InvoiceItem::clear()
{
    DataRecord::clear();
    invoice(0);
    item(0);
    const zeviq::ZKMoney zero;
    amountexvat(zero);
    amountvat(zero);
    total(zero);
    saveIdentifier();
}

bool InvoiceItem::load(int invoice, int item)
{
    return loadWhere(ZKString::format("where %s = %d and %s = %d", identifier("invoice"), invoice,
                                      identifier("item"), item));
}

bool InvoiceItem::save(bool)
{
    const bool done = saveRecord(SaveKeyed, IdCounter, false);
    if (done)
        saveIdentifier();
    return done;
}

bool InvoiceItem::remove()
{
    // A record never read or saved has no saved key: it stands for invoice 0, item 0.
    return removeRecord(RemoveKeepRecord,
                        ZKString::format("where %s = %d and %s = %d", identifier("invoice"),
                                         getSavedIdentifier("invoice").toInt32(),
                                         identifier("item"), getSavedIdentifier("item").toInt32()));
}

bool InvoiceItem::loadRecords(zeviq::ZKArray<InvoiceItem> &records, const ZKString &where,
                              const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by invoice, item") : order);
}

bool InvoiceItem::loadRecords(zeviq::ZKList<InvoiceItem> &records, const ZKString &where,
                              const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by invoice, item") : order);
}
