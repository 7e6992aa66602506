// Values between the library's kinds and those of the Qt drivers and of record-set cells.
#include "DBValues.h"

#include <QByteArray>
#include <QDateTime>

#include <cstring>
#include <optional>
#include <string_view>

#include "DBQt.h"
#include "DBRecordSetData.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

namespace db {

namespace {

// A date or time stamp the driver gave as text ("2026-12-27", "2026-12-27 10:11:12",
// with "T" or fractions as some drivers write them).
bool parseStamp(const QString &text, int &y, int &m, int &d, int &hh, int &mm, int &ss)
{
    const QString t = text.trimmed();
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return false;
    bool ok1, ok2, ok3;
    y = t.mid(0, 4).toInt(&ok1);
    m = t.mid(5, 2).toInt(&ok2);
    d = t.mid(8, 2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return false;
    hh = mm = ss = 0;
    if (t.size() >= 19) {
        hh = t.mid(11, 2).toInt();
        mm = t.mid(14, 2).toInt();
        ss = t.mid(17, 2).toInt();
    }
    return true;
}

zeviq::ZKValue dateFrom(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) {
        const QDate d = v.toDate();
        return d.isValid() ? zeviq::ZKValue(zeviq::ZKDate(d.day(), d.month(), d.year(), false))
                           : zeviq::ZKValue();
    }
    if (v.typeId() == QMetaType::QDateTime) {
        const QDate d = v.toDateTime().date();
        return d.isValid() ? zeviq::ZKValue(zeviq::ZKDate(d.day(), d.month(), d.year(), false))
                           : zeviq::ZKValue();
    }
    int y, m, d, hh, mm, ss;
    if (parseStamp(v.toString(), y, m, d, hh, mm, ss) && zeviq::ZKDate::isValid(d, m, y))
        return zeviq::ZKValue(zeviq::ZKDate(d, m, y, false));
    return zeviq::ZKValue();
}

zeviq::ZKValue stampFrom(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime t = v.toDateTime();
        if (!t.isValid())
            return zeviq::ZKValue();
        return zeviq::ZKValue(zeviq::ZKLocalTime(t.date().year(), t.date().month(), t.date().day(),
                                                 t.time().hour(), t.time().minute(),
                                                 t.time().second(), 0, false));
    }
    int y, m, d, hh, mm, ss;
    if (parseStamp(v.toString(), y, m, d, hh, mm, ss) && zeviq::ZKDate::isValid(d, m, y))
        return zeviq::ZKValue(zeviq::ZKLocalTime(y, m, d, hh, mm, ss, 0, false));
    return zeviq::ZKValue();
}

} // namespace

QVariant dbToVariant(const zeviq::ZKValue &value, int typeCode, const DBDialect &dialect)
{
    if (value.isEmpty()) {
        switch (typeCode) {
        case DB_TYPE_BLOB: return QVariant(QMetaType(QMetaType::QByteArray));
        case DB_TYPE_DOUBLE: return QVariant(QMetaType(QMetaType::Double));
        case DB_TYPE_TEXT:
        case DB_TYPE_PASSWORD: return QVariant(QMetaType(QMetaType::QString));
        case DB_TYPE_DATE:
        case DB_TYPE_TIMESTAMP:
            return dialect.datesAsText()
                       ? QVariant(QMetaType(QMetaType::QString))
                       : QVariant(QMetaType(typeCode == DB_TYPE_DATE ? QMetaType::QDate
                                                                     : QMetaType::QDateTime));
        default: return QVariant(QMetaType(QMetaType::LongLong));
        }
    }
    switch (typeCode) {
    case DB_TYPE_BOOLEAN: return QVariant(value.toBoolean() ? 1 : 0);
    case DB_TYPE_INT8:
    case DB_TYPE_INT16:
    case DB_TYPE_INT32: return QVariant(value.toInt32());
    case DB_TYPE_INT64: return QVariant(static_cast<qlonglong>(value.toInt64()));
    case DB_TYPE_MONEY: return QVariant(static_cast<qlonglong>(value.toMoney().value()));
    case DB_TYPE_DOUBLE: return QVariant(value.toDouble());
    case DB_TYPE_DATE: {
        const zeviq::ZKDate d = value.toDate();
        if (d.isEmpty())
            return dbToVariant(zeviq::ZKValue(), typeCode, dialect);
        if (dialect.datesAsText())
            return QVariant(QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day()));
        return QVariant(QDate(d.year(), d.month(), d.day()));
    }
    case DB_TYPE_TIMESTAMP: {
        const zeviq::ZKLocalTime t = value.toLocalTime();
        if (t.isEmpty())
            return dbToVariant(zeviq::ZKValue(), typeCode, dialect);
        if (dialect.datesAsText())
            return QVariant(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", t.year(), t.month(),
                                              t.day(), t.hour(), t.minute(), t.second()));
        return QVariant(QDateTime(QDate(t.year(), t.month(), t.day()),
                                  QTime(t.hour(), t.minute(), t.second())));
    }
    case DB_TYPE_BLOB: {
        const zeviq::ZKBuffer b = value.toBuffer();
        if (b.size() == 0) // not a null array, which the drivers would write as NULL
            return QVariant(QByteArray(""));
        return QVariant(
            QByteArray(reinterpret_cast<const char *>(b.data()), static_cast<qsizetype>(b.size())));
    }
    case DB_TYPE_TEXT:
    case DB_TYPE_PASSWORD:
    default: return QVariant(toQt(value.toString()));
    }
}

bool dbFromVariant(const QVariant &v, int typeCode, zeviq::ZKValue &out)
{
    out = zeviq::ZKValue();
    if (v.isNull())
        return false;
    switch (typeCode) {
    case DB_TYPE_BOOLEAN:
        out = zeviq::ZKValue(v.toLongLong() != 0 ||
                             v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        return true;
    case DB_TYPE_INT8:
    case DB_TYPE_INT16:
    case DB_TYPE_INT32: out = zeviq::ZKValue(v.toInt()); return true;
    case DB_TYPE_INT64: out = zeviq::ZKValue(static_cast<long long>(v.toLongLong())); return true;
    case DB_TYPE_MONEY:
        out = zeviq::ZKValue(zeviq::ZKMoney(static_cast<int64_t>(v.toLongLong())));
        return true;
    case DB_TYPE_DOUBLE: out = zeviq::ZKValue(v.toDouble()); return true;
    case DB_TYPE_DATE: out = dateFrom(v); return !out.isEmpty();
    case DB_TYPE_TIMESTAMP: out = stampFrom(v); return !out.isEmpty();
    case DB_TYPE_BLOB: {
        const QByteArray b = v.toByteArray();
        out = zeviq::ZKValue(zeviq::ZKBuffer(std::vector<uint8_t>(b.begin(), b.end())));
        return true;
    }
    case DB_TYPE_TEXT:
    case DB_TYPE_PASSWORD:
        if (v.typeId() == QMetaType::QByteArray)
            out = zeviq::ZKValue(zeviq::ZKString::fromUtf8(
                std::string_view(v.toByteArray().constData(), v.toByteArray().size())));
        else
            out = zeviq::ZKValue(toZK(v.toString()));
        return true;
    default: break;
    }
    // No definition: take the driver's type.
    switch (v.typeId()) {
    case QMetaType::Bool: out = zeviq::ZKValue(v.toBool()); return true;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort: out = zeviq::ZKValue(v.toInt()); return true;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: {
        const qlonglong n = v.toLongLong();
        if (n >= INT32_MIN && n <= INT32_MAX)
            out = zeviq::ZKValue(static_cast<int>(n));
        else
            out = zeviq::ZKValue(static_cast<long long>(n));
        return true;
    }
    case QMetaType::Double:
    case QMetaType::Float: out = zeviq::ZKValue(v.toDouble()); return true;
    case QMetaType::QDate: out = dateFrom(v); return !out.isEmpty();
    case QMetaType::QDateTime: out = stampFrom(v); return !out.isEmpty();
    case QMetaType::QByteArray: return dbFromVariant(v, DB_TYPE_BLOB, out);
    default: out = zeviq::ZKValue(toZK(v.toString())); return true;
    }
}

void dbAddVariantCell(DBCells &cells, const QVariant &v)
{
    if (v.isNull()) {
        cells.addNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: cells.addInteger(v.toBool() ? 1 : 0, DBCell::Boolean); return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: cells.addInteger(v.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: cells.addReal(v.toDouble()); return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        cells.addBytes(DBCell::Blob, b.constData(), static_cast<size_t>(b.size()));
        return;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QByteArray t = v.toString().toUtf8();
        cells.addBytes(v.typeId() == QMetaType::QDate ? DBCell::Date : DBCell::Stamp, t.constData(),
                       static_cast<size_t>(t.size()));
        return;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        cells.addBytes(DBCell::Text, t.constData(), static_cast<size_t>(t.size()));
        return;
    }
    }
}

QVariant dbCellVariant(const DBCells &cells, const DBCell &c)
{
    const std::string_view b = cells.bytesOf(c);
    switch (c.kind) {
    case DBCell::Null: return QVariant();
    case DBCell::Boolean: return QVariant(c.integer != 0);
    case DBCell::Integer: return QVariant(static_cast<qlonglong>(c.integer));
    case DBCell::Real: return QVariant(c.real);
    case DBCell::Blob: return QVariant(QByteArray(b.data(), static_cast<qsizetype>(b.size())));
    case DBCell::Date:
        return QVariant(QDate::fromString(QString::fromUtf8(b.data(), b.size()), Qt::ISODate));
    case DBCell::Stamp:
        return QVariant(
            QDateTime::fromString(QString::fromUtf8(b.data(), b.size()), Qt::ISODateWithMs));
    case DBCell::Text: break;
    }
    return QVariant(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
}

namespace {

// The number written in n decimal digits from at; -1 when one of them is no digit.
int digitsAt(std::string_view b, size_t at, size_t n)
{
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (b[i] < '0' || b[i] > '9')
            return -1;
        v = v * 10 + (b[i] - '0');
    }
    return v;
}

bool isAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct StampFields {
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
};

// The fields of a date or time stamp in one of the plain forms the engines give.
bool plainStampFields(std::string_view b, DBCell::Kind kind, int typeCode, StampFields &f)
{
    if (b.size() < 10 || b[4] != '-' || b[7] != '-')
        return false;
    int hh = 0, mm = 0, ss = 0;
    if (kind == DBCell::Text) {
        // As the general reading of a text: blanks around it trimmed, the time at 11 when
        // there are 19 characters, none when fewer. Only ASCII keeps bytes and characters
        // at the same places.
        if (isAsciiBlank(b.front()) || isAsciiBlank(b.back()))
            return false;
        for (const char ch : b)
            if (static_cast<unsigned char>(ch) >= 0x80)
                return false;
        if (b.size() >= 19) {
            hh = digitsAt(b, 11, 2);
            mm = digitsAt(b, 14, 2);
            ss = digitsAt(b, 17, 2);
            if (hh < 0 || mm < 0 || ss < 0)
                return false;
        }
    } else if (kind == DBCell::Stamp) {
        // A time stamp in the form the drivers' date-times are kept in: "T", seconds, and
        // milliseconds or not. Out-of-range times are the parser's to refuse.
        if (b[10] != 'T' || b[13] != ':' || b[16] != ':' || (b.size() != 19 && b.size() != 23))
            return false;
        if (b.size() == 23 && (b[19] != '.' || digitsAt(b, 20, 3) < 0))
            return false;
        hh = digitsAt(b, 11, 2);
        mm = digitsAt(b, 14, 2);
        ss = digitsAt(b, 17, 2);
        if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
            return false;
    } else if (kind != DBCell::Date || b.size() != 10 || typeCode != DB_TYPE_DATE) {
        // A date made a time stamp is the local midnight, which is the parser's to find.
        return false;
    }
    const int y = digitsAt(b, 0, 4);
    const int m = digitsAt(b, 5, 2);
    const int d = digitsAt(b, 8, 2);
    if (y < 0 || m < 0 || d < 0 || !zeviq::ZKDate::isValid(d, m, y))
        return false;
    f = {y, m, d, hh, mm, ss};
    return true;
}

// The last stamp this thread read with the value it gave: rows often repeat one (a row's
// created and updated, rows written together), and comparing its bytes costs less than reading
// them again. A time stamp's value holds while the zone it was read in does.
struct LastStamp {
    char bytes[23] = {};
    size_t size = 0;
    DBCell::Kind kind = DBCell::Null;
    int typeCode = 0;
    zeviq::ZKLocalTime::Zone zone;
    // The value, a date's or a time stamp's; held so that the thread's copy needs no
    // construction or destruction of its own.
    std::optional<zeviq::ZKDate> date;
    std::optional<zeviq::ZKLocalTime> stamp;
};
// Read by every stamp cell: initial-exec keeps each access a plain load rather than a call, as
// this library is always loaded with the program.
[[gnu::tls_model("initial-exec")]] thread_local LastStamp t_lastStamp;

// Reads a date or time stamp cell in the plain forms the engines give, straight from its bytes:
// Qt's parsers, run for every such cell of every row, cost more than the rest of a row. Any
// other form is left to the general conversion (false, out untouched), so that what a cell
// converts to is the same either way.
bool plainStampFromCell(std::string_view b, DBCell::Kind kind, int typeCode, zeviq::ZKValue &out)
{
    LastStamp &last = t_lastStamp;
    // No bytes kept (none yet, or the last were too many to keep) is no stamp to match.
    if (last.size != 0 && b.size() == last.size && kind == last.kind && typeCode == last.typeCode &&
        std::memcmp(b.data(), last.bytes, b.size()) == 0 &&
        (typeCode == DB_TYPE_DATE || last.zone == zeviq::ZKLocalTime::Zone::current())) {
        if (typeCode == DB_TYPE_DATE)
            out.setDate(*last.date);
        else
            out.setLocalTime(*last.stamp);
        return true;
    }
    StampFields f;
    if (!plainStampFields(b, kind, typeCode, f))
        return false;
    // The value goes into the kept one, which matches nothing until its bytes are kept too.
    last.size = 0;
    if (typeCode == DB_TYPE_DATE)
        out.setDate(last.date.emplace(f.d, f.m, f.y, false));
    else
        out.setLocalTime(last.stamp.emplace(f.y, f.m, f.d, f.hh, f.mm, f.ss, 0, false));
    if (b.size() <= sizeof last.bytes) {
        std::memcpy(last.bytes, b.data(), b.size());
        last.size = b.size();
        last.kind = kind;
        last.typeCode = typeCode;
        last.zone = zeviq::ZKLocalTime::Zone::current();
    }
    return true;
}

} // namespace

bool dbFromOtherCell(const DBCells &cells, const DBCell &c, int typeCode, zeviq::ZKValue &out)
{
    if ((typeCode == DB_TYPE_DATE || typeCode == DB_TYPE_TIMESTAMP) &&
        (c.kind == DBCell::Text || c.kind == DBCell::Stamp || c.kind == DBCell::Date) &&
        plainStampFromCell(cells.bytesOf(c), c.kind, typeCode, out))
        return true;
    return dbFromVariant(dbCellVariant(cells, c), typeCode, out);
}

} // namespace db
