// Record sets: rows of cells read in full or one by one, and the readings of one row.
#include "dorvex/DBRecordSet.h"

#include <QDateTime>
#include <cstring>

#include "DBQt.h"
#include "DBRecordSetData.h"
#include "DBValues.h"

namespace db {

namespace {

// Null for a missing set, a column out of range or a row the set does not hold, so every getter
// can take any index. The column is checked here because dbRowCells() checks only the row.
const DBCell *cell(const DBRecordSet *set, int row, int column)
{
    if (!set || column < 0 || column >= set->columnCount())
        return nullptr;
    const DBCell *cells = dbRowCells(*set->data(), row);
    return cells ? cells + column : nullptr;
}

// The cell as the Qt driver gives such a value, for the readings that follow its rules.
QVariant variantOf(const DBRecordSet *set, const DBCell *c)
{
    // Without a cell the variant is invalid: its text and bytes are empty, and its number
    // conversions report failure, which gives the caller's default.
    return c ? dbCellVariant(set->data()->cells, *c) : QVariant();
}

} // namespace

int DBRecord::columnCount() const { return m_set ? m_set->columnCount() : 0; }

zeviq::ZKString DBRecord::columnName(int column) const
{
    return m_set ? m_set->columnName(column) : zeviq::ZKString();
}

bool DBRecord::isNull(int column) const
{
    const DBCell *c = cell(m_set, m_row, column);
    // A cell that does not exist counts as NULL, so true does not prove that the row or column is
    // there.
    return !c || c->kind == DBCell::Null;
}

zeviq::ZKString DBRecord::getString(int column) const
{
    const DBCell *c = cell(m_set, m_row, column);
    // Text and blobs are decoded straight from the buffer as UTF-8; the other kinds take the text
    // Qt gives their variant.
    if (c && (c->kind == DBCell::Text || c->kind == DBCell::Blob))
        return zeviq::ZKString::fromUtf8(m_set->data()->cells.bytesOf(*c));
    return toZK(variantOf(m_set, c).toString());
}

int64_t DBRecord::getInt64(int column, int64_t defaultValue) const
{
    const DBCell *c = cell(m_set, m_row, column);
    // Only an integer cell is returned as it is. Anything else must convert through the variant,
    // and defaultValue stands in when that fails.
    if (c && c->kind == DBCell::Integer)
        return c->integer;
    bool ok = false;
    const qlonglong n = variantOf(m_set, c).toLongLong(&ok);
    return ok ? n : defaultValue;
}

double DBRecord::getDouble(int column, double defaultValue) const
{
    const DBCell *c = cell(m_set, m_row, column);
    if (c && c->kind == DBCell::Real)
        return c->real;
    bool ok = false;
    const double n = variantOf(m_set, c).toDouble(&ok);
    return ok ? n : defaultValue;
}

std::string DBRecord::getBytes(int column) const
{
    const DBCell *c = cell(m_set, m_row, column);
    if (c && (c->kind == DBCell::Text || c->kind == DBCell::Blob))
        return std::string(m_set->data()->cells.bytesOf(*c));
    const QByteArray b = variantOf(m_set, c).toByteArray();
    return std::string(b.constData(), b.size());
}

bool DBRecord::getValue(int column, zeviq::ZKValue &value, int typeCode) const
{
    const DBCell *c = cell(m_set, m_row, column);
    if (!c) {
        // The caller's value is overwritten here too, so a value left from an earlier row cannot
        // pass for this one.
        value = zeviq::ZKValue();
        return false;
    }
    return dbFromCell(m_set->data()->cells, *c, typeCode, value);
}

namespace {

// A cell's part of an image, handed to take piece by piece: its kind, then its number, or its
// size and bytes. False as soon as take answers false.
template <class Take>
bool imageParts(const DBCells &cells, const DBCell &c, Take take)
{
    // The kind goes first, so that a NULL (one byte) differs from an empty text (one byte and a
    // size of 0).
    const char kind = static_cast<char>(c.kind);
    if (!take(&kind, 1))
        return false;
    switch (c.kind) {
    case DBCell::Null: return true;
    case DBCell::Boolean:
    case DBCell::Integer:
    // These kinds share the union's eight bytes, so copying integer also carries a real bit for
    // bit; 0.0 and -0.0 therefore give different images.
    case DBCell::Real: return take(&c.integer, sizeof c.integer);
    default: {
        // The size keeps neighbouring cells apart: without it, the texts "ab", "c" and "a", "bc"
        // would give the same bytes.
        const uint32_t size = c.size;
        const std::string_view bytes = cells.bytesOf(c);
        return take(&size, sizeof size) && take(bytes.data(), bytes.size());
    }
    }
}

} // namespace

// Joins the parts of the row's cells in column order; a row the set does not hold gives an empty
// string. hasImage() walks the same parts, so both follow any change to imageParts().
std::string DBRecord::image() const
{
    std::string out;
    const auto append = [&out](const void *data, size_t size) {
        out.append(static_cast<const char *>(data), size);
        return true;
    };
    if (const DBCell *cells = m_set ? dbRowCells(*m_set->data(), m_row) : nullptr) {
        const int columns = columnCount();
        for (int i = 0; i < columns; ++i)
            imageParts(m_set->data()->cells, cells[i], append);
    }
    return out;
}

bool DBRecord::hasImage(std::string_view image) const
{
    const DBCell *cells = m_set ? dbRowCells(*m_set->data(), m_row) : nullptr;
    if (!cells)
        return false;
    // Compared where it stands, without making this row's image.
    size_t at = 0;
    const auto matches = [&](const void *data, size_t size) {
        // The subtraction cannot wrap, since at grows only after this check has found enough bytes
        // left. An empty piece skips memcmp, whose pointers should not be null even for size 0.
        if (image.size() - at < size ||
            (size != 0 && std::memcmp(image.data() + at, data, size) != 0))
            return false;
        at += size;
        return true;
    };
    const int columns = columnCount();
    for (int i = 0; i < columns; ++i)
        if (!imageParts(m_set->data()->cells, cells[i], matches))
            return false;
    // An image with bytes left over after the last cell is not a match.
    return at == image.size();
}

namespace {

// A read-once set's rows as the Qt driver read them, made cells one by one.
class DriverRows : public DBRowCursor {
public:
    DriverRows(std::vector<QVariantList> rows, int columns)
        : m_rows(std::move(rows)), m_columns(columns)
    {
    }
    bool fetch(DBCells &row) override
    {
        // Cleared before the check for the end, so that a failed fetch leaves no cells of the row
        // before.
        row.clear();
        if (m_next >= m_rows.size())
            return false;
        const QVariantList &r = m_rows[m_next++];
        // A short driver row is filled up with empty variants, so that the row has a cell for
        // every column the getters may index.
        for (int i = 0; i < m_columns; ++i)
            dbAddVariantCell(row, i < r.size() ? r.at(i) : QVariant());
        return true;
    }

private:
    std::vector<QVariantList> m_rows;
    int m_columns;
    size_t m_next = 0;
};

} // namespace

// Expects columns and rows to be filled in already, and leaves rows empty. A read-once set gets a
// cursor over them, any other set gets all cells at once.
void DBRecordSet::Data::takeDriverRows()
{
    const int n = static_cast<int>(columns.size());
    cells.clear();
    rowCount = 0;
    if (readOnce) {
        cursor = std::make_unique<DriverRows>(std::move(rows), n);
        // Forgets an earlier look ahead, which would otherwise hide the new cursor's first row or
        // its end.
        aheadState = 0;
    } else {
        // Each row must add exactly n cells, because dbRowCells() finds row r at r * n; one cell
        // too few would shift every later row.
        for (const QVariantList &row : rows)
            for (int i = 0; i < n; ++i)
                dbAddVariantCell(cells, i < row.size() ? row.at(i) : QVariant());
        rowCount = static_cast<int>(rows.size());
    }
    rows.clear();
}

bool DBRecordSet::Iterator::hasNext() const
{
    // Asking a read-once set may fetch a row from the cursor. It is kept in ahead, so asking again
    // does not skip one.
    if (m_set->m_data->readOnce)
        return m_set->fetchAhead();
    return m_set->m_current.m_row + 1 < m_set->rowCount();
}

DBRecord &DBRecordSet::Iterator::next()
{
    // The result is dropped: past the end the returned record stands on no row, and its columns
    // read as NULL.
    m_set->next();
    return m_set->m_current;
}

DBRecordSet::DBRecordSet(Reading reading) : m_data(std::make_unique<Data>())
{
    m_data->readOnce = reading == ReadOnce;
    m_current.m_set = this;
}

DBRecordSet::~DBRecordSet() = default;

DBRecordSet::DBRecordSet(const DBRecordSet &other) : m_data(std::make_unique<Data>(*other.m_data))
{
    // The record must point to its own set; the source's pointer would read the other set's rows
    // and dangle once that is gone. A copied read-once set has no cursor, so its next() ends at
    // once.
    m_current.m_set = this;
    m_current.m_row = other.m_current.m_row;
}

DBRecordSet &DBRecordSet::operator=(const DBRecordSet &other)
{
    if (this != &other) {
        *m_data = *other.m_data;
        // Only the row is taken over; m_set already points to this set and has to stay so.
        m_current.m_row = other.m_current.m_row;
    }
    return *this;
}

DBRecordSet::Reading DBRecordSet::reading() const
{
    return m_data->readOnce ? ReadOnce : ReadInFull;
}

void DBRecordSet::clear()
{
    // Saved because a fresh Data reads in full, and clearing must not change the kind of reading.
    const bool readOnce = m_data->readOnce;
    *m_data = Data();
    m_data->readOnce = readOnce;
    m_current.m_row = -1;
}

int DBRecordSet::rowCount() const { return m_data->rowCount; }

int DBRecordSet::columnCount() const { return static_cast<int>(m_data->columns.size()); }

zeviq::ZKString DBRecordSet::columnName(int column) const
{
    if (column < 0 || column >= m_data->columns.size())
        return zeviq::ZKString();
    return toZK(m_data->columns.at(column));
}

int DBRecordSet::columnIndex(const zeviq::ZKString &name) const
{
    const QStringView n(name.u16().data(), name.length());
    // Case is ignored and the first match wins, so a later column of the same name can be reached
    // only by its index.
    for (int i = 0; i < m_data->columns.size(); ++i)
        if (m_data->columns.at(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DBRecordSet::Iterator DBRecordSet::iterator()
{
    // A set read in full starts again before its first row. A read-once set cannot go back, so its
    // iterator carries on from the current position.
    if (!m_data->readOnce)
        m_current.m_row = -1;
    return Iterator(this);
}

bool DBRecordSet::hasCurrent() const
{
    return m_current.m_row >= 0 && m_current.m_row < m_data->rowCount;
}

bool DBRecordSet::fetchAhead()
{
    Data &d = *m_data;
    // Looks only once per row: the answer stands until next() uses it up and sets aheadState back
    // to 0.
    if (d.aheadState == 0) {
        d.aheadState = d.cursor && d.cursor->fetch(d.ahead) ? 1 : -1;
        if (d.aheadState < 0)
            d.cursor.reset(); // the statement is done with
    }
    return d.aheadState > 0;
}

bool DBRecordSet::next()
{
    Data &d = *m_data;
    if (d.readOnce) {
        bool row;
        if (d.aheadState != 0) { // hasNext() has looked
            row = d.aheadState > 0;
            // The row fetched ahead becomes the current one without copying; the old cells left in
            // ahead are replaced by the next fetch.
            if (row)
                std::swap(d.cells, d.ahead);
        } else {
            row = d.cursor && d.cursor->fetch(d.cells);
            if (!row)
                d.cursor.reset(); // the statement is done with
        }
        d.aheadState = 0;
        if (!row) {
            d.cells.clear();
            // One past the last row, so that hasCurrent() is false and the record finds no cells.
            // Further calls end here too, as the cursor is gone.
            m_current.m_row = rowCount();
            return false;
        }
        // The first row gets index 0 while rowCount becomes 1, which keeps the current row at
        // rowCount - 1, the only one dbRowCells() gives for a read-once set.
        m_current.m_row = d.rowCount++;
        return true;
    }
    if (m_current.m_row + 1 >= rowCount()) {
        // Stops at rowCount however often it is called: with 3 rows, row 2 moves to 3 and stays
        // there.
        m_current.m_row = rowCount();
        return false;
    }
    ++m_current.m_row;
    return true;
}

} // namespace db
