// The VAT code record: its table, the rate setters that keep exact thousandths, and the
// rate text.
#include "dabrik/VATCode.h"

#include <cmath>

#include "dabrik/StoredCode.h"

using zeviq::ZKString;

// Keeps VAT codes whose rate is a whole number of thousandths of a percent, so 17.5 % is held as
// 17500. The setters turn a double or a text into that number and percentageAsString() turns it
// back. Saving and loading both pass the code through storedCode(), so a lookup uses the same form
// as the stored row.
db::db_fielddef VATCode::FieldDefs[] = {
    {"code", db::DB_TYPE_TEXT, CodeLength, 0},
    {"description", db::DB_TYPE_TEXT, 32, 0},
    {"percentage", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef VATCode::IndexDefs[] = {
    {"primary", "code", 1},
    {nullptr, nullptr, 0},
};

namespace {

// The thousandths written in a decimal text such as "17.5", " 2.03 % " or "-1"; false for
// anything else or a rate beyond the column.
bool parseThousandths(const ZKString &text, long long &thousandths)
{
    ZKString t = text.stripped();
    if (t.endsWith("%"))
        t = t.left(t.length() - 1).stripped();
    int i = 0;
    const bool negative = i < t.length() && t.charAt(i) == u'-';
    if (i < t.length() && (t.charAt(i) == u'-' || t.charAt(i) == u'+'))
        ++i;
    long long whole = 0;
    int digits = 0;
    for (; i < t.length() && t.charAt(i) >= u'0' && t.charAt(i) <= u'9'; ++i, ++digits) {
        whole = whole * 10 + (t.charAt(i) - u'0');
        // Checked at each digit, so a long text cannot overflow; 2147483 is the largest whole part
        // whose thousandths still fit 32 bits.
        if (whole > 2147483)
            return false;
    }
    long long fraction = 0;
    int decimals = 0;
    bool roundUp = false;
    if (i < t.length() && t.charAt(i) == u'.') {
        for (++i; i < t.length() && t.charAt(i) >= u'0' && t.charAt(i) <= u'9'; ++i, ++digits) {
            // Three decimals are kept, the fourth only rounds and later ones are ignored: "2.0345"
            // gives fraction 34 and rounds up to 2035.
            if (decimals < 3)
                fraction = fraction * 10 + (t.charAt(i) - u'0');
            else if (decimals == 3)
                roundUp = t.charAt(i) >= u'5';
            ++decimals;
        }
    }
    // Digits count on both sides of the point, so ".5" and "5." pass, while "", "-" and "." fail,
    // as does text left over after the number.
    if (digits == 0 || i != t.length())
        return false;
    // Pads to three decimals: "17.5" has fraction 5, which becomes 500 and gives 17500.
    for (; decimals < 3; ++decimals)
        fraction *= 10;
    thousandths = whole * 1000 + fraction + (roundUp ? 1 : 0);
    if (negative)
        thousandths = -thousandths;
    // Tested after rounding and sign, since the negative range reaches one further: "-2147483.648"
    // passes and "2147483.648" does not.
    return thousandths >= INT32_MIN && thousandths <= INT32_MAX;
}

} // namespace

void VATCode::clear()
{
    DataRecord::clear();
    saveIdentifier();
}

bool VATCode::save(bool force)
{
    const ZKString stored = dabrik::storedCode(code(), CodeLength);
    if (stored.isEmpty())
        return false;
    if (stored != code())
        code(stored);
    const bool done = saveRecord(SaveKeyed, IdCounter, force);
    if (done)
        saveIdentifier();
    setLoaded(done);
    return done;
}

bool VATCode::remove()
{
    // A record that is not loaded has no row to delete and counts as success.
    if (!isLoaded())
        return true;
    const bool done = removeRecord(RemoveKeepRecord, whereSavedKey());
    if (done)
        setLoaded(false);
    return done;
}

void VATCode::percentage(double percent)
{
    set("percentage", static_cast<int>(std::llround(percent * 1000.0)));
}

void VATCode::percentage(const ZKString &percent)
{
    long long thousandths = 0;
    // Text that is no valid rate sets 0 instead of keeping the old rate.
    if (!parseThousandths(percent, thousandths))
        thousandths = 0;
    set("percentage", static_cast<int>(thousandths));
}

ZKString VATCode::percentageAsString(bool withSign) const
{
    // Widened before the sign is turned, because the smallest 32-bit value has no positive
    // counterpart in 32 bits.
    const long long v = percentageAsInteger();
    const long long magnitude = v < 0 ? -v : v;
    // The sign is written separately, since -500 has whole part 0 and would lose it; the result is
    // "-0.5".
    ZKString text = ZKString::format("%s%lld", v < 0 ? "-" : "", magnitude / 1000);
    if (magnitude % 1000 != 0) {
        // The leading zeros matter: 2030 leaves 30, written "030" and trimmed to "03", which gives
        // "2.03".
        ZKString decimals = ZKString::format("%03lld", magnitude % 1000);
        while (decimals.endsWith("0"))
            decimals = decimals.left(decimals.length() - 1);
        text += ZKString(".") + decimals;
    }
    if (withSign)
        text += "%";
    return text;
}

bool VATCode::loadRecords(zeviq::ZKArray<VATCode> &records, const ZKString &where,
                          const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

bool VATCode::loadRecords(zeviq::ZKList<VATCode> &records, const ZKString &where,
                          const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

bool VATCode::load(const ZKString &code)
{
    const ZKString stored = dabrik::storedCode(code, CodeLength);
    if (stored.isEmpty()) {
        setLoaded(false);
        return false;
    }
    return loadByKey("code", stored);
}

bool VATCode::operator==(const VATCode &other) const
{
    return dabrik::sameCode(code(), other.code(), CodeLength);
}
