// The record base: SQL helpers on the attached database, display texts of columns, and the
// shared forms of load, save and remove.
#include "dabrik/DataObject.h"

#include <charconv>
#include <unordered_map>
#include <vector>

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dorvex/DBGeneralDatabase.h"
#include "dorvex/DBStatus.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKMoney.h"

using zeviq::ZKString;
using zeviq::ZKValue;

namespace {

// Carries a record between memory and its table through the database attached to the library
// object, fetched anew by each operation. The load methods fill the record and set its loaded
// flag; saveRecord() and saveRow() read that flag to choose between update and insert. The
// identifier saved after a load or save lets a later update find the row even when a key column
// was changed. The checked loads test each typed cell before the record takes any of them, and
// saveRow() tests text lengths before writing.
db::DBGeneralDatabase *database() { return theDabrik.getDB(); }

} // namespace

// Without a database this and the next three helpers give an empty text, which is no usable piece
// of SQL: callers check the database or the empty identifier before they run a statement.
ZKString DataObject::quote(const ZKString &text)
{
    db::DBGeneralDatabase *db = database();
    return db ? db->sqlQuote(text) : ZKString();
}

ZKString DataObject::sqlDate(const zeviq::ZKDate &date)
{
    db::DBGeneralDatabase *db = database();
    return db ? db->sqlDateString(date) : ZKString();
}

ZKString DataObject::sqlBoolean(bool value)
{
    db::DBGeneralDatabase *db = database();
    return db ? db->sqlBooleanString(value) : ZKString();
}

ZKString DataObject::identifier(const ZKString &name)
{
    db::DBGeneralDatabase *db = database();
    return db ? db->sqlIdentifier(name) : ZKString();
}

// The database reports success as 0; the three overloads turn that into true and treat a missing
// database as a failure.
bool DataObject::execute(const ZKString &sql)
{
    db::DBGeneralDatabase *db = database();
    return db && db->execute(sql) == 0;
}

bool DataObject::execute(const ZKString &sql, ZKValue &value)
{
    db::DBGeneralDatabase *db = database();
    return db && db->execute(sql, value) == 0;
}

bool DataObject::execute(const ZKString &sql, db::DBRecordSet &rows)
{
    db::DBGeneralDatabase *db = database();
    return db && db->execute(sql, rows) == 0;
}

ZKString DataObject::getTimeString(const ZKString &field) const
{
    return theDabrik.getTimeString(*this, field, ZKString());
}

ZKString DataObject::getDateString(const ZKString &field, unsigned textId,
                                   const ZKString &defaultText) const
{
    // An empty default is passed so that an empty result means "no date". Then the resource text
    // is tried, unless its id is 0 or it is empty, and last the default.
    const ZKString text = theDabrik.getDateString(*this, field, ZKString());
    if (!text.isEmpty())
        return text;
    if (textId != 0) {
        const ZKString resource = ZKString::fromResource(textId);
        if (!resource.isEmpty())
            return resource;
    }
    return defaultText;
}

ZKString DataObject::getMoneyString(const ZKString &field) const
{
    ZKValue value;
    if (!get(field, value) || value.isEmpty())
        return ZKString();
    return value.toMoney().toString(0);
}

bool DataObject::hasSameValues(const DataObject &other) const
{
    // Equal counts are needed by the look-up by name below, which walks only this record's names
    // and would miss an extra column of the other.
    if (count() != other.count() || isLoaded() != other.isLoaded())
        return false;
    // Records read alike hold their names in one order: compared place by place, unless the
    // names differ somewhere.
    bool inOrder = true;
    for (size_t i = 0; i < static_cast<size_t>(count()) && inOrder; ++i) {
        const ZKString &a = nameAt(i);
        const ZKString &b = other.nameAt(i);
        // Comparing the addresses first spares the text comparison where both records share one
        // name object.
        if (&a != &b && !(a == b))
            inOrder = false;
        else if (!(valueAt(i) == other.valueAt(i)))
            return false;
    }
    if (inOrder)
        return true;
    // Reached when the names stand in different places: {id, name} against {name, id} fails in
    // order at place 0, and is then compared from the start by name.
    const zeviq::ZKStringArray own = names();
    for (int i = 0; i < own.size(); ++i) {
        const ZKValue *a = find(own[i]);
        const ZKValue *b = other.find(own[i]);
        if (!a || !b || !(*a == *b))
            return false;
    }
    return true;
}

bool DataObject::isWhereClause(const ZKString &text)
{
    // A text without the word would be read as something else (a bare word is taken for a
    // table alias), so it is refused rather than run.
    const ZKString w = text.stripped();
    // 5 is the length of "where". "WHERE(id=1)" and a bare "where" pass, while "wherever" is
    // refused because no separator follows the word.
    return w.startsWith("where", ZKString::IgnoreCase) &&
           (w.length() == 5 || w.charAt(5) == u' ' || w.charAt(5) == u'\t' ||
            w.charAt(5) == u'\n' || w.charAt(5) == u'(');
}

bool DataObject::selectRows(const ZKString &table, const ZKString &where, const ZKString &order,
                            db::DBRecordSet &rows)
{
    // Emptied before the checks, so a refused call leaves no rows of an earlier one behind.
    rows.clear();
    db::DBGeneralDatabase *db = database();
    if (!db)
        return false;
    const ZKString name = db->sqlIdentifier(table);
    if (name.isEmpty())
        return false;
    // An empty condition selects the whole table.
    const ZKString w = where.stripped();
    if (!w.isEmpty() && !isWhereClause(w))
        return false;
    ZKString sql = ZKString("select * from ") + name;
    if (!w.isEmpty())
        sql += ZKString(" ") + w;
    // The order text is appended as it stands and so must bring its own "order by". The default
    // sorts by id, so a table without that column needs an order from the caller.
    if (!order.isEmpty())
        sql += ZKString(" ") + order;
    else
        sql += ZKString(" order by ") + db->sqlIdentifier("id");
    return db->execute(sql, rows) == 0;
}

bool DataObject::loadWhere(const ZKString &where, bool clearFirst)
{
    if (clearFirst)
        clear();
    db::DBGeneralDatabase *db = database();
    const bool found = db && db->getRecord(*this, where) == 0;
    // Set on failure too: a record that was loaded before must not be saved as an update of a row
    // it was not read from.
    setLoaded(found);
    return found;
}

namespace {

// Whether a cell that is not NULL is a value of the column's type.
bool fitsType(const db::DBRecord &row, int column, int type)
{
    ZKValue given;
    if (!row.getValue(column, given))
        return true;
    switch (type) {
    case db::DB_TYPE_BOOLEAN:
    case db::DB_TYPE_INT8:
    case db::DB_TYPE_INT16:
    case db::DB_TYPE_INT32:
    case db::DB_TYPE_INT64:
    case db::DB_TYPE_MONEY: {
        if (given.type() == ZKValue::TypeText) {
            // A server's driver may give numbers as texts: a whole number only.
            const std::string text = given.toString().toUtf8();
            int64_t n = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
            // The whole text must be used up: "12" becomes 12, while "12a", "1.5", "+5" and an
            // empty text are refused.
            if (error != std::errc() || end != text.data() + text.size() || text.empty())
                return false;
            given = ZKValue(n);
        } else if (given.type() == ZKValue::TypeDouble) {
            // A floating value is refused even when it is whole, such as 3.0.
            return false;
        }
        const int64_t n = given.toInt64();
        // Each range joins the signed and the unsigned one of its width, so an 8-bit column may
        // hold -128 to 255. Wider types need no check, as the value already fits 64 bits.
        switch (type) {
        case db::DB_TYPE_INT8: return n >= -128 && n <= 255;
        case db::DB_TYPE_INT16: return n >= INT16_MIN && n <= UINT16_MAX;
        case db::DB_TYPE_INT32: return n >= INT32_MIN && n <= UINT32_MAX;
        default: return true;
        }
    }
    case db::DB_TYPE_DATE:
    case db::DB_TYPE_TIMESTAMP:
    case db::DB_TYPE_DOUBLE: {
        ZKValue typed;
        // For these types the conversion itself is the test.
        return row.getValue(column, typed, type);
    }
    default: return true;
    }
}

} // namespace

bool DataObject::loadCheckedWhere(const ZKString &where, bool clearFirst)
{
    if (clearFirst)
        clear();
    // Cleared at the start so that each early return below leaves the record marked as not loaded.
    setLoaded(false);
    db::DBGeneralDatabase *db = database();
    const ZKString table = identifier(tableName());
    if (!db || table.isEmpty() || !isWhereClause(where))
        return false;
    db::DBRecordSet rows;
    if (db->execute(ZKString("select * from ") + table + " " + where, rows) != 0)
        return false;
    auto it = rows.iterator();
    if (!it.hasNext()) {
        // The two failures leave different statuses, so a caller can tell a missing row from one
        // with a malformed cell.
        db::DBDatabase::setLastError(DB_STATUS_NO_ROW,
                                     "no row of table " + tableName() + " matches " + where);
        return false;
    }
    const db::DBRecord &row = it.next();
    // The first row is checked completely before loadCurrentRecord() runs, so a bad cell in the
    // last column cannot leave the record half filled. A column whose type is 0 is not checked.
    for (int i = 0; i < row.columnCount(); ++i) {
        const ZKString column = row.columnName(i);
        const int type = getFieldType(column);
        if (type != 0 && !fitsType(row, i, type)) {
            db::DBDatabase::setLastError(
                ZK_STATUS_MALFORMED,
                ZKString::format("%s.%s of the row %s holds %s, which is no value of its type",
                                 tableName(), column, where, row.getString(i).quote()));
            return false;
        }
    }
    const bool found = loadCurrentRecord(rows);
    setLoaded(found);
    return found;
}

bool DataObject::loadCheckedById(int id, bool clearFirst)
{
    return loadCheckedWhere(ZKString::format("where %s = %d", identifier("id"), id), clearFirst);
}

bool DataObject::loadCheckedByKey(const ZKString &column, const ZKString &key, bool clearFirst)
{
    const ZKString name = identifier(column);
    // Without a usable column name the condition would be broken SQL. The record is still brought
    // to the state of a failed load, cleared if asked and not loaded.
    if (name.isEmpty()) {
        if (clearFirst)
            clear();
        setLoaded(false);
        return false;
    }
    return loadCheckedWhere(ZKString("where ") + name + " = " + quote(key), clearFirst);
}

bool DataObject::loadById(int id, bool clearFirst)
{
    return loadWhere(ZKString::format("where %s = %d", identifier("id"), id), clearFirst);
}

bool DataObject::loadByKey(const ZKString &column, const ZKString &key, bool clearFirst)
{
    const ZKString name = identifier(column);
    if (name.isEmpty()) {
        if (clearFirst)
            clear();
        setLoaded(false);
        return false;
    }
    // The key is quoted by the database, and the column name was checked above because it cannot
    // be passed as a quoted value.
    return loadWhere(ZKString("where ") + name + " = " + quote(key), clearFirst);
}

// Gives 0 when no id could be had: no database, a failed statement or a hundred passes without a
// free id. The row is not inserted here; that is left to the caller.
int DataObject::takeUnusedId(int counter, const ZKString &table)
{
    db::DBGeneralDatabase *db = database();
    const ZKString name = identifier(table);
    if (!db || name.isEmpty())
        return 0;
    const ZKString id = identifier("id");
    // Each pass takes an id of the counter, which no two connections ever get; one that a
    // row already has makes the counter jump past the table. A few passes are enough even
    // when other programs insert rows with ids of their own meanwhile.
    for (int pass = 0; pass < 100; ++pass) {
        const int next = db->getNextID(counter, ZKString(), true);
        zeviq::ZKValue used;
        if (next == 0 ||
            db->execute(ZKString::format("select count(*) from %s where %s = %d", name, id, next),
                        used) != 0)
            return 0;
        // Counter value 5 with no row 5 is returned at once. If row 5 exists and the highest id is
        // 40, `past` becomes 41 and nextid is raised to 41, unless it is there or beyond.
        if (used.toInt32() == 0)
            return next;
        zeviq::ZKValue highest;
        if (db->execute(ZKString::format("select max(%s) from %s", id, name), highest) != 0)
            return 0;
        // Only forwards: another workstation may have moved it further already.
        const int past = highest.toInt32() + 1;
        if (db->execute(ZKString::format(
                "update %s set %s = %d where %s = %d and %s = %s and %s < %d", identifier("idctrl"),
                identifier("nextid"), past, identifier("type"), counter, identifier("idkey"),
                quote(ZKString()), identifier("nextid"), past)) != 0)
            return 0;
    }
    return 0;
}

bool DataObject::saveRecord(SaveForm form, int idCounter, bool force)
{
    db::DBGeneralDatabase *db = database();
    if (!db)
        return false;
    // Taken once, so that "created" and "updated" of a new row hold the same moment.
    const zeviq::ZKLocalTime now = DabrikClock::now();
    if (isTableField("updated"))
        set("updated", now);
    // A loaded record is updated and any other inserted. `force` makes a loaded one insert as
    // well, except with SaveTakingNewId, which updates it regardless.
    if (isLoaded() && (form == SaveTakingNewId || !force)) {
        // SaveKeyed finds the row by its key as it was saved, so the key columns themselves may
        // have changed; the other forms go by the current id.
        const bool done =
            db->updateRecord(*this, form == SaveKeyed ? whereSavedKey() : whereId()) == 0;
        if (form == SaveTakingNewId)
            saveIdentifier();
        return done;
    }
    // SaveTakingNewId draws a number for each insert; the other forms keep an id that the caller
    // has set and draw one only for 0.
    if (idCounter > 0 && (form == SaveTakingNewId || getInt32("id", 0) == 0)) {
        const int next = db->getNextID(idCounter, ZKString(), true);
        // A failed counter gives 0, which must not become a row's id.
        if (next == 0)
            return false;
        set("id", next);
    }
    if (isTableField("created"))
        set("created", now);
    const bool done = db->insertRecord(*this) == 0;
    // Only this form marks the record as loaded here, so that saving it again updates the row
    // instead of inserting a second one.
    if (form == SaveTakingNewId) {
        setLoaded(done);
        if (done)
            saveIdentifier();
    }
    return done;
}

namespace {

// The names of the text columns of a class's definitions as texts, made once per definitions
// and thread and made again when the definitions were changed in place.
const std::vector<ZKString> &textColumnNames(const db::db_fielddef *defs)
{
    struct Known {
        // The name pointers as they stand in the definitions. They are compared by address, which
        // is enough to notice definitions changed in place and costs no text comparison.
        std::vector<const char *> spelled;
        std::vector<ZKString> names;
    };
    // One cache per thread, so no lock is needed. The returned list is to be used at once: a later
    // call on the same thread may rebuild or drop it.
    thread_local std::unordered_map<const db::db_fielddef *, Known> known;
    // Bounds the cache at 512 definitions. It is emptied only for a newcomer, and before the
    // reference below is taken, which clearing would invalidate.
    if (known.size() >= 512 && known.find(defs) == known.end())
        known.clear();
    Known &k = known[defs];
    size_t n = 0;
    bool same = true;
    for (const db::db_fielddef *f = defs; f->name && same; ++f)
        if (f->type == db::DB_TYPE_TEXT && f->size > 0)
            same = n < k.spelled.size() && k.spelled[n++] == f->name;
    // The count catches columns that went away: with two remembered names and one text column
    // left, the loop ends with n = 1 and no mismatch, yet the list must be made again.
    if (!same || n != k.spelled.size()) {
        k.spelled.clear();
        k.names.clear();
        for (const db::db_fielddef *f = defs; f->name; ++f)
            if (f->type == db::DB_TYPE_TEXT && f->size > 0) {
                k.spelled.push_back(f->name);
                k.names.emplace_back(f->name);
            }
    }
    return k.names;
}

} // namespace

bool DataObject::textFits(const ZKString &column, int size) const
{
    const ZKValue *value = find(column);
    // A column that is absent or holds no value has nothing that could be too long.
    if (!value || value->isEmpty())
        return true;
    const ZKString held = value->toString();
    const std::u16string &text = held.u16();
    if (static_cast<int>(text.size()) <= size)
        return true; // no more code units than the column's characters
    // The limit is in characters while the text is held in UTF-16 units. A character outside the
    // basic plane takes two units, D83D DE00 for example, and counts once, so it fits a column of
    // size 1.
    int characters = 0;
    for (char16_t unit : text)
        if (unit < 0xDC00 || unit > 0xDFFF) // a low surrogate ends a character begun before
            ++characters;
    if (characters <= size)
        return true;
    db::DBDatabase::setLastError(
        ZK_STATUS_INVALID_ARGUMENT,
        ZKString::format("%s.%s holds at most %d characters; the text has %d", tableName(), column,
                         size, characters));
    return false;
}

bool DataObject::textsFitColumns() const
{
    // The class's own definitions, read without making a list of them at every save.
    db::db_fielddef *defs = nullptr;
    if (getTableFieldDefs(defs) && defs) {
        // The names stand in the order of the definitions and cover only text columns with a size.
        // The condition below must stay the same as in textColumnNames(), or names[n++] would name
        // another column than f.
        const std::vector<ZKString> &names = textColumnNames(defs);
        size_t n = 0;
        for (const db::db_fielddef *f = defs; f->name; ++f)
            if (f->type == db::DB_TYPE_TEXT && f->size > 0 && !textFits(names[n++], f->size))
                return false;
        return true;
    }
    zeviq::ZKArray<db::DBTableField> fields;
    // A class without definitions has no limits to check, so its texts pass.
    if (!getTableFieldDefs(fields))
        return true;
    for (const db::DBTableField &field : fields)
        if (field.type == db::DB_TYPE_TEXT && field.size > 0 && !textFits(field.name, field.size))
            return false;
    return true;
}

bool DataObject::saveRow(int idCounter, bool force, const ZKString &where,
                         const std::function<void()> &beforeInsert)
{
    db::DBGeneralDatabase *db = database();
    // Lengths are checked before the time stamps are set and before the counter gives up a number
    // for a row that could not be written.
    if (!db || !textsFitColumns())
        return false;
    const zeviq::ZKLocalTime now = DabrikClock::now();
    if (isTableField("updated"))
        set("updated", now);
    bool done = false;
    if (isLoaded() && !force) {
        // An empty condition means the key as it was saved, so a changed key column still updates
        // the old row.
        done = db->updateRecord(*this, where.isEmpty() ? whereSavedKey() : where) == 0;
    } else {
        // Unlike saveRecord(), an insert here replaces an id already set whenever a counter is
        // given.
        if (idCounter > 0) {
            const int next = db->getNextID(idCounter, ZKString(), true);
            // A failed counter gives 0, which must not become a row's id.
            if (next == 0)
                return false;
            set("id", next);
        }
        // Runs after the id is set, so the callback can build other columns from it.
        if (beforeInsert)
            beforeInsert();
        if (isTableField("created"))
            set("created", now);
        // The code beforeInsert made may be too long for its column too.
        done = textsFitColumns() && db->insertRecord(*this) == 0;
    }
    // From here on the record counts as the stored row: the next save updates it, and the saved
    // identifier names it by its new key.
    if (done) {
        setLoaded(true);
        saveIdentifier();
    }
    return done;
}

bool DataObject::removeRecord(RemoveForm form, const ZKString &where)
{
    if (form == RemoveLoadedOnly && !isLoaded())
        return false;
    db::DBGeneralDatabase *db = database();
    const ZKString table = identifier(tableName());
    if (!db || table.isEmpty())
        return false;
    // The statement is built before the record is cleared below, since whereId() reads the id from
    // the record itself.
    const bool done = db->execute(ZKString("delete from ") + table + " " +
                                  (where.isEmpty() ? whereId() : where)) == 0;
    if (form == RemoveClearLoaded)
        setLoaded(false);
    else if (form == RemoveClearRecord)
        clear();
    return done;
}

// Uses the id the record holds now, not the saved one; a record without an id asks for row 0.
ZKString DataObject::whereId() const
{
    return ZKString::format("where %s = %d", identifier("id"), getInt32("id", 0));
}

ZKString DataObject::whereSavedKey() const
{
    // Key columns code and type saved as A and 3 give a condition like "where code = 'A' and type
    // = 3", with names and texts quoted as the database wants. A class without key columns falls
    // back to the id.
    ZKString where;
    for (const ZKString &column : keyColumns()) {
        where += where.isEmpty() ? ZKString("where ") : ZKString(" and ");
        where += identifier(column) + " = " + literal(getSavedIdentifier(column));
    }
    return where.isEmpty() ? whereId() : where;
}

// Writes a value as it must stand in a statement: no value as null, numbers bare, and texts, as
// well as types not named here, quoted.
ZKString DataObject::literal(const ZKValue &value)
{
    if (value.isEmpty())
        return ZKString("null");
    switch (value.type()) {
    case ZKValue::TypeBoolean: return sqlBoolean(value.toBoolean());
    case ZKValue::TypeDate: return sqlDate(value.toDate());
    case ZKValue::TypeText: return quote(value.toString());
    case ZKValue::TypeMoney:
        // Written as the amount's bare integer value, without the formatting that a display text
        // would have.
        return ZKString::valueOf(static_cast<long long>(value.toMoney().value()));
    default: break;
    }
    if (value.isInteger())
        return ZKString::valueOf(static_cast<long long>(value.toInt64()));
    return quote(value.toString());
}

bool DataObject::setPasswordHash(const ZKString &column, const ZKString &text)
{
    const ZKString hash = zeviq::zk_crypt_hashPassword(text);
    // A failed hash leaves the column as it was. On success only the record changes; writing the
    // row is up to the caller.
    if (hash.isEmpty())
        return false;
    set(column, hash);
    return true;
}

bool DataObject::matchPassword(const ZKString &column, const ZKString &text,
                               const std::function<bool()> &save)
{
    const ZKString stored = getString(column, ZKString());
    // An account without a stored password matches no text, not even an empty one.
    if (stored.isEmpty())
        return false;
    // A hash is verified and the record stays untouched. Any other stored value is compared as
    // text; on a match in a loaded record the column takes the hash and save() is asked to write
    // it.
    if (zeviq::zk_crypt_isPasswordHash(stored))
        return zeviq::zk_crypt_verifyPassword(stored, text);
    if (stored != text)
        return false;
    // The login holds whether or not the hash could be saved.
    if (isLoaded() && setPasswordHash(column, text) && !save())
        set(column, stored);
    return true;
}
