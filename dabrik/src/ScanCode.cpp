// The scan code record: its table, the code's stored form in loads, saves and renames, the
// type words and colours, and the internal command codes.
#include "dabrik/ScanCode.h"

#include "dabrik/StoredCode.h"

using zeviq::ZKString;

// Links a scanned code to an object through a type and an objid, and holds a fixed list of command
// codes next to that table. getInternalCodes() turns the list into records that look like stored
// ones, and isInternalCode() checks a text against it. Types are also translated here into a
// colour and a word for display.
db::db_fielddef ScanCode::FieldDefs[] = {
    {"code", db::DB_TYPE_TEXT, CodeLength, 0}, {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},  {"type", db::DB_TYPE_INT32, 4, 0},
    {"objid", db::DB_TYPE_INT32, 4, 0},        {nullptr, db::DB_TYPE_END, 0, 0},
};

// The second index covers the two columns that load(type, objid) filters on.
db::db_indexdef ScanCode::IndexDefs[] = {
    {"primary", "code", 1},
    {"secondary", "type,objid", 1},
    {nullptr, nullptr, 0},
};

namespace {

// Programs an internal code is meant for (0: every program).
constexpr int VisitLogger = 20002;
constexpr int FrontGate = 20001;

// One command code. getInternalCodes() copies the first two fields into a record and uses the
// program only to pick a note.
struct InternalCode {
    // Has to be written in the form that storedCode() returns, because isInternalCode() compares
    // the two exactly.
    const char *code;
    // Several codes may share a number: YES and YESPLEASE both give 1, NO and NOTHANKS both give
    // 0.
    int objid;
    int program;
    // May hold a line break, as the text of ACCEPT does.
    const char *description;
};

const InternalCode InternalCodes[] = {
    {"YES", 1, 0, "Yes"},
    {"NO", 0, 0, "No"},
    {"YESPLEASE", 1, 0, "Yes Please"},
    {"NOTHANKS", 0, 0, "No Thanks"},
    {"LOGOFF", 2, 0, "Logoff"},
    {"ISSUETEMP", 3, VisitLogger, "Issue temporary card"},
    {"AUTOMODE", 4, VisitLogger, "Set Auto Entry/Exit Mode"},
    {"ENTRYMODE", 5, VisitLogger, "Set Entry Mode"},
    {"EXITMODE", 6, VisitLogger, "Set Exit Mode"},
    {"CLEARSESSION", 7, VisitLogger, "Clear Current Session Data"},
    {"CASH", 8, FrontGate, "Cash Payment"},
    {"CARD", 9, FrontGate, "Card Payment"},
    {"CHEQUE", 10, FrontGate, "Cheque/Check Payment"},
    {"VOID", 11, FrontGate, "Void Transaction"},
    {"ACCEPT", 12, FrontGate, "Accept Transactions\n(No Payment Required)"},
    {"NEW", 13, FrontGate, "New Member"},
    {"RENEW", 14, FrontGate, "Renew Membership"},
    {"PASS", 15, FrontGate, "Sell/Activate Pass"},
    {"NOTE", 16, FrontGate, "Enter transaction note"},
    {"ADDPOINTS", 17, FrontGate, "Add Loyalty Points"},
    {"REDEEMPOINTS", 18, FrontGate, "Redeem Loyalty Points"},
};

// Packs red into the lowest byte, then green, then blue: rgb(120, 120, 0) is 120 + 120 * 256 =
// 30840. Values are not masked, so each one must stay within 0 to 255.
constexpr unsigned rgb(unsigned red, unsigned green, unsigned blue)
{
    return red | (green << 8) | (blue << 16);
}

} // namespace

bool ScanCode::load(int type, int objid)
{
    return loadWhere(ZKString::format("where %s = %d and %s = %d", identifier("type"), type,
                                      identifier("objid"), objid));
}

unsigned ScanCode::typeColor() const
{
    switch (type()) {
    case TypeInternal: return rgb(120, 0, 0);
    case TypeContact: return rgb(0, 120, 0);
    case TypePass: return rgb(0, 0, 120);
    case TypeTransaction: return rgb(0, 0, 0);
    case TypeVehicle: return rgb(120, 120, 0);
    case TypeLoyaltyReward: return rgb(120, 0, 120);
    // Types without a colour of their own stand out in bright red.
    default: return rgb(255, 0, 0);
    }
}

ZKString ScanCode::getTypeString(int type)
{
    switch (type) {
    case TypeInternal: return ZKString::fromResource(20158);
    case TypeContact: return ZKString::fromResource(20157);
    case TypePass: return ZKString::fromResource(20160);
    case TypeTransaction: return ZKString::fromResource(20161);
    case TypeVehicle: return ZKString::fromResource(20162);
    case TypeLoyaltyReward: return ZKString::fromResource(20159);
    default: return ZKString::fromResource(20173);
    }
}

void ScanCode::getInternalCodes(zeviq::ZKArray<ScanCode> &codes, bool programNote)
{
    codes.clear();
    for (const InternalCode &entry : InternalCodes) {
        // A fresh record for each entry, so nothing carries over from the one before.
        ScanCode code;
        code.code(entry.code);
        code.type(TypeInternal);
        code.objid(entry.objid);
        ZKString description(entry.description);
        // Codes for every program have program 0 and match neither branch, so "Yes" stays "Yes"
        // even when notes are asked for.
        if (programNote && entry.program == VisitLogger)
            description += ZKString("\n") + ZKString::fromResource(20113);
        else if (programNote && entry.program == FrontGate)
            description += ZKString("\n") + ZKString::fromResource(20103);
        // There is no description column in the table: the text lives in the record only.
        code.description(description);
        codes.add(code);
    }
}

bool ScanCode::isInternalCode(const ZKString &code)
{
    // Brings the input into stored form first, so a scanned text is compared in the same shape as
    // the list.
    const ZKString stored = dabrik::storedCode(code, CodeLength);
    if (stored.isEmpty())
        return false;
    for (const InternalCode &entry : InternalCodes)
        if (stored == entry.code)
            return true;
    return false;
}
