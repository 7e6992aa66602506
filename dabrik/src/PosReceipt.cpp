// The receipt template record and the default layout that an empty table gets.
#include "dabrik/PosReceipt.h"

#include "dabrik/Dabrik.h"
#include "dorvex/DBGeneralDatabase.h"

using zeviq::ZKString;

// Stores receipt templates as named pieces of text, where a row is found by id and param together.
// The record remembers the key of the row it was read from, apart from its current fields, and
// save() looks for the row by that remembered key. getText() and setText() wrap this for callers
// that want one piece of text and no record. checkPosReceipt() uses setText() to fill an empty
// table with the default parts under id 0.
db::db_fielddef PosReceipt::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"param", db::DB_TYPE_TEXT, 64, 0},
    {"vtext", db::DB_TYPE_TEXT, 1024, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef PosReceipt::IndexDefs[] = {
    {"primary", "id,param", 1},
    {nullptr, nullptr, 0},
};

namespace {

// Builds the condition for one template part. The id goes in as a number, while param is free text
// and has to pass through quote().
ZKString whereKey(int id, const ZKString &param)
{
    return ZKString::format("where %s = %d and %s = ", DataObject::identifier("id"), id,
                            DataObject::identifier("param")) +
           DataObject::quote(param);
}

} // namespace

void PosReceipt::clear()
{
    DataRecord::clear();
    // The remembered key goes too, or a cleared and reused record would still point at its former
    // row.
    m_savedId = 0;
    m_savedParam.clear();
}

// Copies the key from the current fields, so it is to be called when these match the stored row.
void PosReceipt::saveIdentifier()
{
    DataRecord::saveIdentifier();
    m_savedId = id();
    m_savedParam = param();
}

bool PosReceipt::load(int id, const ZKString &param)
{
    if (!loadCheckedWhere(whereKey(id, param)))
        return false;
    // Reached after a successful read only, when id and param are those of the row.
    saveIdentifier();
    return true;
}

bool PosReceipt::save(bool forceInsert)
{
    // Uses the remembered key and not the current one: a part loaded as "header" and renamed to
    // "title" is still looked up as "header".
    return saveRow(IdCounter, forceInsert, whereKey(m_savedId, m_savedParam));
}

bool PosReceipt::loadRecords(zeviq::ZKArray<PosReceipt> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where, order.isEmpty() ? " order by id,param" : order);
}

bool PosReceipt::loadRecords(zeviq::ZKList<PosReceipt> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where, order.isEmpty() ? " order by id,param" : order);
}

bool PosReceipt::getText(int id, const ZKString &param, ZKString &text)
{
    PosReceipt receipt;
    if (!receipt.load(id, param)) {
        // Empties the caller's text, so no old value stays behind. The return value tells a
        // missing part from one stored with empty text.
        text.clear();
        return false;
    }
    text = receipt.text();
    return true;
}

void PosReceipt::setText(int id, const ZKString &param, const ZKString &text)
{
    PosReceipt receipt;
    // When there is no such row, the new record needs its key set by hand before the save.
    if (!receipt.load(id, param)) {
        receipt.id(id);
        receipt.param(param);
    }
    receipt.text(text);
    receipt.save(false);
}

void PosReceipt::removeRecordsForId(int id)
{
    // One statement deletes every part stored under the id.
    execute(ZKString("delete from ") + identifier(TableName) +
            ZKString::format(" where %s = %d", identifier("id"), id));
}

unsigned PosReceipt::checkPosReceipt(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    // A single existing row is enough to skip the defaults, so edited templates are not
    // overwritten.
    if (!db || db->getRecordCount(TableName, ZKString()) != 0)
        return 0;
    // Each pair is the param and its text. Some parts depend on each other: "preitems" opens a
    // font tag that "postitems" closes, and "prepayments" and "postpayments" do the same, so edit
    // them in pairs.
    static const char *const layout[][2] = {
        {"footer", "<br><b>Facility</b> ${fid} - ${facilityname}<br>\n"
                   "<b>Location</b> ${location}<br><b>Hostname</b> ${hostname}<br>\n"
                   "<b>Terminal</b> ${terminal}"},
        {"header", "<font face=\"Arial\" size=\"14\" bold=1>Halvern Development</font><br>"
                   "${tstamp}<br>"},
        {"change", "<font face=\"Lucida Console\" size=\"8.0\"><br>${\"Change\":30}"
                   "<b>${change:8:right}</b><br></font>"},
        {"loyalty", ""},
        {"preitems", "<font face=\"Lucida Console\" size=\"8.0\"><br>"},
        {"postitems", "${\"Total charge\":30}<b>${totalcharge:8:right}</b><br></font>"},
        {"prepayments", "<font face=\"Lucida Console\" size=\"8.0\"><br>"},
        {"postpayments", "${\"Total payment\":30}<b>${totalpayment:8:right}</b><br></font>"},
        {"item", "<i>${code:10}</i>${description:20}<b>${amount:8:right}</b><br>"},
        {"payment", "${description:30}<b>${amount:8:right}</b><br>"},
        {"notes", "<font size=7.0 italic=1>${description}</font><br>"},
    };
    for (const auto &part : layout)
        setText(0, ZKString(part[0]), ZKString(part[1]));
    return 0;
}
