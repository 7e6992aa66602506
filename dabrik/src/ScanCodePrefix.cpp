// The scan-code prefix record: its table, code generation, and the open job that writes the
// default prefixes.
#include "dabrik/ScanCodePrefix.h"

#include "dabrik/Dabrik.h"
#include "dabrik/ScanCode.h"
#include "dabrik/StoredCode.h"

using zeviq::ZKString;

// Holds the text that codes of a given type and id start with, and the number of digits that
// follow it. generateCode() joins the two with a number to make a full code. onAttach() writes the
// default prefixes and records a level in the database options, so that later runs can stop early.
db::db_fielddef ScanCodePrefix::FieldDefs[] = {
    {"code", db::DB_TYPE_TEXT, CodeLength, 0}, {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},  {"type", db::DB_TYPE_INT32, 4, 0},
    {"id", db::DB_TYPE_INT32, 4, 0},           {"digits", db::DB_TYPE_INT8, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ScanCodePrefix::IndexDefs[] = {
    {"primary", "code", 1},
    {"secondary", "type,id", 1},
    {nullptr, nullptr, 0},
};

namespace {

// The level of the option "tablecheck" / "ScanCodePrefix" once the defaults are written.
constexpr int DefaultsLevel = 6;

// A default prefix, always written for id 0.
struct DefaultPrefix {
    int type;
    const char *code;
    // The least number of digits, filled up with zeros; longer numbers are not cut.
    int digits;
};

// In the order they are written.
const DefaultPrefix DefaultPrefixes[] = {
    {ScanCode::TypeContact, "MBR", 6},
    {ScanCode::TypePass, "PASS", 5},
    {ScanCode::TypeTransaction, "T", 6},
    {ScanCode::TypeVehicle, "VEH", 6},
    {ScanCode::TypeLoyaltyReward, "RWD", 6},
    {ScanCode::TypeStock, "STK", 6},
    {ScanCode::TypeOrder, "ORD", 6},
    {ScanCode::TypeInvoice, "INV", 6},
    {ScanCode::TypeEstimate, "EST", 6},
    {ScanCode::TypeQuote, "QTE", 6},
    {ScanCode::TypeStockCategory, "SCTY", 4},
    {ScanCode::TypeConference, "CNF", 5},
    {ScanCode::TypeConferenceBooking, "CBK", 5},
    {ScanCode::TypeConferenceDelegate, "CDL", 5},
    {ScanCode::TypeWebPage, "WPG", 5},
    {19, "WAG", 5},
    {20, "WSA", 5},
    {21, "WEG", 5},
    {22, "WSE", 5},
};

} // namespace

bool ScanCodePrefix::load(int type, int id)
{
    return loadWhere(ZKString::format("where %s = %d and %s = %d", identifier("type"), type,
                                      identifier("id"), id));
}

// Fixed English words by type number. Numbers above 18, such as the 19 to 22 among the default
// prefixes, give "Unknown".
ZKString ScanCodePrefix::getTypeAsString(int type)
{
    switch (type) {
    case 1: return "Internal";
    case 2: return "Member";
    case 3: return "Pass";
    case 4: return "Transaction";
    case 5: return "Vehicle";
    case 6: return "Loyalty Reward";
    case 7: return "Stock";
    case 8: return "Order";
    case 9: return "Invoice";
    case 10: return "Quote";
    case 11: return "Estimate";
    case 12: return "Facility";
    case 13: return "Organisiation";
    case 14: return "Stock Category";
    case 15: return "Conference";
    case 16: return "Conference Delegate";
    case 17: return "Conference Booking";
    case 18: return "Web Page";
    default: return "Unknown";
    }
}

// Gives an empty text when no prefix is stored, which is how onAttach() notices a missing one.
ZKString ScanCodePrefix::getTypePrefix(int type, int id)
{
    ScanCodePrefix prefix;
    return prefix.load(type, id) ? prefix.code() : ZKString();
}

// With prefix "MBR" and 6 digits, number 42 becomes "MBR000042".
ZKString ScanCodePrefix::generateCode(int number, int type, int id)
{
    ScanCodePrefix prefix;
    // The star in the format takes the width from digits(): with "SCTY" and 4 digits, 7 gives
    // "SCTY0007" and 12345 gives "SCTY12345".
    if (prefix.load(type, id))
        return prefix.code() + ZKString::format("%0*d", prefix.digits(), number);
    // Without a stored prefix the code is the bare number with at least six digits, so 42 gives
    // "000042".
    return ZKString::format("%06d", number);
}

unsigned ScanCodePrefix::onAttach(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    // To get a new default into databases that already have this level, raise DefaultsLevel along
    // with the list.
    if (!db || db->getOptionInteger("tablecheck", "ScanCodePrefix", 0) >= DefaultsLevel)
        return 0;
    for (const DefaultPrefix &d : DefaultPrefixes) {
        // An existing prefix is kept, even if its text or digits differ from the default. This
        // also makes it possible to run the loop again.
        if (!getTypePrefix(d.type, 0).isEmpty())
            continue;
        ScanCodePrefix prefix;
        prefix.id(0);
        prefix.type(d.type);
        prefix.code(d.code);
        prefix.digits(d.digits);
        prefix.save(false);
    }
    // Written after the loop, so a run that was cut short starts again next time and fills in what
    // is missing.
    db->setOptionInteger("tablecheck", "ScanCodePrefix", DefaultsLevel);
    return 0;
}
