#include "dorvex/DBRecordSet.h"

#include "DBQt.h"
#include "DBRecordSetData.h"
#include "DBValues.h"

namespace db {

namespace {

const QVariant &cell(const DBRecordSet *set, int row, int column)
{
    static const QVariant none;
    if (!set || row < 0)
        return none;
    const auto *d = set->data();
    if (row >= static_cast<int>(d->rows.size()) || column < 0 || column >= d->rows[row].size())
        return none;
    return d->rows[row][column];
}

} // namespace

int DBRecord::columnCount() const { return m_set ? m_set->columnCount() : 0; }

zeviq::ZKString DBRecord::columnName(int column) const
{
    return m_set ? m_set->columnName(column) : zeviq::ZKString();
}

bool DBRecord::isNull(int column) const { return cell(m_set, m_row, column).isNull(); }

zeviq::ZKString DBRecord::getString(int column) const
{
    const QVariant &v = cell(m_set, m_row, column);
    if (v.typeId() == QMetaType::QByteArray)
        return zeviq::ZKString::fromUtf8(
            std::string_view(v.toByteArray().constData(), v.toByteArray().size()));
    return toZK(v.toString());
}

int64_t DBRecord::getInt64(int column, int64_t defaultValue) const
{
    const QVariant &v = cell(m_set, m_row, column);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? n : defaultValue;
}

double DBRecord::getDouble(int column, double defaultValue) const
{
    const QVariant &v = cell(m_set, m_row, column);
    bool ok = false;
    const double n = v.toDouble(&ok);
    return ok ? n : defaultValue;
}

std::string DBRecord::getBytes(int column) const
{
    const QByteArray b = cell(m_set, m_row, column).toByteArray();
    return std::string(b.constData(), b.size());
}

bool DBRecord::getValue(int column, zeviq::ZKValue &value, int typeCode) const
{
    return dbFromVariant(cell(m_set, m_row, column), typeCode, value);
}

bool DBRecordSet::Iterator::hasNext() const
{
    return m_set->m_current.m_row + 1 < m_set->rowCount();
}

DBRecord &DBRecordSet::Iterator::next()
{
    m_set->next();
    return m_set->m_current;
}

DBRecordSet::DBRecordSet() : m_data(std::make_unique<Data>()) { m_current.m_set = this; }

DBRecordSet::~DBRecordSet() = default;

DBRecordSet::DBRecordSet(const DBRecordSet &other) : m_data(std::make_unique<Data>(*other.m_data))
{
    m_current.m_set = this;
    m_current.m_row = other.m_current.m_row;
}

DBRecordSet &DBRecordSet::operator=(const DBRecordSet &other)
{
    if (this != &other) {
        *m_data = *other.m_data;
        m_current.m_row = other.m_current.m_row;
    }
    return *this;
}

void DBRecordSet::clear()
{
    *m_data = Data();
    m_current.m_row = -1;
}

int DBRecordSet::rowCount() const { return static_cast<int>(m_data->rows.size()); }

int DBRecordSet::columnCount() const { return static_cast<int>(m_data->columns.size()); }

zeviq::ZKString DBRecordSet::columnName(int column) const
{
    if (column < 0 || column >= m_data->columns.size())
        return zeviq::ZKString();
    return toZK(m_data->columns.at(column));
}

int DBRecordSet::columnIndex(const zeviq::ZKString &name) const
{
    const QString n = toQt(name);
    for (int i = 0; i < m_data->columns.size(); ++i)
        if (m_data->columns.at(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DBRecordSet::Iterator DBRecordSet::iterator()
{
    m_current.m_row = -1;
    return Iterator(this);
}

bool DBRecordSet::next()
{
    if (m_current.m_row + 1 >= rowCount()) {
        m_current.m_row = rowCount();
        return false;
    }
    ++m_current.m_row;
    return true;
}

} // namespace db
