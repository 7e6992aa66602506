// The SQL of each dialect: literals, identifiers, column types, catalog queries, session set-up.
#include "DBDialect.h"

#include "DBQt.h"

#include <algorithm>
#include <array>

#include <QCryptographicHash>
#include <QDateTime>

namespace db {

namespace {

QString escapeMySql(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0: out += QLatin1String("\\0"); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("''"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case 0x1a: out += QLatin1String("\\Z"); break;
        default: out += c;
        }
    }
    return out;
}

// Quotes with doubled quotes; a NUL cannot stand inside a literal of these dialects, so it is
// joined in as a function call.
QString quoteJoined(const QString &text, const QString &open, const QString &concat,
                    const QString &nul)
{
    QStringList parts = text.split(QChar(0));
    QStringList quoted;
    for (QString part : parts) {
        part.replace(QLatin1Char('\''), QLatin1String("''"));
        quoted << open + part + QLatin1Char('\'');
    }
    if (quoted.size() == 1)
        return quoted.front();
    return QLatin1Char('(') + quoted.join(concat + nul + concat) + QLatin1Char(')');
}

// SQL Server: a NUL is joined in as NCHAR(0), and a backslash right before a line end would
// join the lines (both characters dropped), so the literal is closed after such a backslash
// and opened again. Once joined, the pieces start from NVARCHAR(MAX), as a join of shorter
// texts is cut at 4000 characters.
QString quoteSqlServer(const QString &text)
{
    QString out = QStringLiteral("N'");
    out.reserve(text.size() + 3);
    bool joined = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0) {
            out += QLatin1String("' + NCHAR(0) + N'");
            joined = true;
            continue;
        }
        out += c;
        if (c == QLatin1Char('\\') && i + 1 < text.size() &&
            (text.at(i + 1) == QLatin1Char('\n') || text.at(i + 1) == QLatin1Char('\r'))) {
            out += QLatin1String("' + N'");
            joined = true;
        } else if (c == QLatin1Char('\'')) {
            out += c;
        }
    }
    out += QLatin1Char('\'');
    if (!joined)
        return out;
    return QLatin1String("(CAST(N'' AS NVARCHAR(MAX)) + ") + out + QLatin1Char(')');
}

} // namespace

QString DBDialect::quoteText(const QString &text) const
{
    switch (m_kind) {
    case MySQL: return QLatin1Char('\'') + escapeMySql(text) + QLatin1Char('\'');
    case SqlServer: return quoteSqlServer(text);
    case SQLite:
    default:
        return quoteJoined(text, QStringLiteral("'"), QStringLiteral(" || "),
                           QStringLiteral("char(0)"));
    }
}

std::u16string DBDialect::quoteText(std::u16string_view text) const
{
    // Most texts are names and codes, where none of these dialects has anything to escape.
    const bool plain =
        m_kind != SqlServer && std::none_of(text.begin(), text.end(), [](char16_t c) {
            return c == 0 || c == u'\'' || c == u'\\' || c == u'\n' || c == u'\r' || c == 0x1a;
        });
    if (plain) {
        std::u16string out;
        out.reserve(text.size() + 2);
        out += u'\'';
        out += text;
        out += u'\'';
        return out;
    }
    const QString quoted =
        quoteText(QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size())));
    return std::u16string(reinterpret_cast<const char16_t *>(quoted.constData()),
                          static_cast<size_t>(quoted.size()));
}

QString DBDialect::booleanLiteral(bool value) const
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

namespace {

// A date or time stamp literal as "'%04d-%02d-%02d %02d:%02d:%02d'" writes it (without the
// separators for SQL Server, with the time only when asked), in a few instructions a digit,
// where printf's reading of its pattern cost thousands for a statement's date.
QString stampLiteral(bool sqlServer, const int (&parts)[6], bool withTime)
{
    if (parts[0] < 0 || parts[0] > 9999 ||
        std::any_of(std::begin(parts) + 1, std::end(parts), [](int v) { return v < 0 || v > 99; }))
        return withTime
                   ? QString::asprintf(sqlServer ? "'%04d%02d%02d %02d:%02d:%02d'"
                                                 : "'%04d-%02d-%02d %02d:%02d:%02d'",
                                       parts[0], parts[1], parts[2], parts[3], parts[4], parts[5])
                   : QString::asprintf(sqlServer ? "'%04d%02d%02d'" : "'%04d-%02d-%02d'", parts[0],
                                       parts[1], parts[2]);
    char text[24];
    int n = 0;
    const auto digits = [&](int value, int width) {
        for (int k = width - 1; k >= 0; --k) {
            text[n + k] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        n += width;
    };
    text[n++] = '\'';
    digits(parts[0], 4);
    for (int i = 1; i < (withTime ? 6 : 3); ++i) {
        if (i == 3)
            text[n++] = ' ';
        else if (i > 3)
            text[n++] = ':';
        else if (!sqlServer)
            text[n++] = '-';
        digits(parts[i], 2);
    }
    text[n++] = '\'';
    return QString::fromLatin1(text, n);
}

} // namespace

QString DBDialect::dateLiteral(int year, int month, int day) const
{
    // SQL Server's unseparated form reads the same under every date format.
    return stampLiteral(m_kind == SqlServer, {year, month, day, 0, 0, 0}, false);
}

QString DBDialect::timestampLiteral(int year, int month, int day, int hour, int minute,
                                    int second) const
{
    return stampLiteral(m_kind == SqlServer, {year, month, day, hour, minute, second}, true);
}

namespace {

char16_t unitOf(QChar c) { return c.unicode(); }
char16_t unitOf(char c) { return static_cast<unsigned char>(c); }
char16_t unitOf(char16_t c) { return c; }

template <typename Text>
bool validIdentifier(const Text &name)
{
    if (name.size() == 0 || name.size() > 64)
        return false;
    bool first = true;
    for (const auto unit : name) {
        const char16_t c = unitOf(unit);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && !first))
            return false;
        first = false;
    }
    return true;
}

} // namespace

bool DBDialect::isValidIdentifier(const QString &name) { return validIdentifier(name); }

bool DBDialect::isValidIdentifier(QLatin1String name) { return validIdentifier(name); }

bool DBDialect::isValidIdentifier(std::u16string_view name) { return validIdentifier(name); }

std::pair<char16_t, char16_t> DBDialect::identifierQuotes() const
{
    switch (m_kind) {
    case MySQL: return {u'`', u'`'};
    case SqlServer: return {u'[', u']'};
    case SQLite:
    default: return {u'"', u'"'};
    }
}

QString DBDialect::quoteIdentifier(const QString &name) const
{
    const auto [openUnit, closeUnit] = identifierQuotes();
    const QChar open(openUnit), close(closeUnit);
    QString out;
    out.reserve(name.size() + 2);
    out += open;
    if (!name.contains(close)) { // every valid identifier: no doubling to do
        out += name;
    } else {
        for (QChar c : name) {
            out += c;
            if (c == close)
                out += c;
        }
    }
    out += close;
    return out;
}

QString DBDialect::physicalIndexName(const QString &table, const QString &index) const
{
    QString name = table + QLatin1String("_") + index;
    if (name.size() > 64) {
        const QByteArray h =
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex();
        name = name.left(55) + QLatin1Char('_') + QString::fromLatin1(h.left(8));
    }
    return name;
}

namespace {

const char *const g_mysqlExactCollation = "utf8mb4_nopad_bin";

} // namespace

QString DBDialect::columnType(int type, int size, uint32_t flags) const
{
    const bool exact = (flags & DB_FIELD_EXACT_TEXT) != 0 && type == DB_TYPE_TEXT;
    switch (m_kind) {
    case SQLite:
        switch (type) {
        case DB_TYPE_BOOLEAN:
        case DB_TYPE_INT8:
        case DB_TYPE_INT16:
        case DB_TYPE_INT32:
        case DB_TYPE_INT64:
        case DB_TYPE_MONEY: return QStringLiteral("INTEGER");
        case DB_TYPE_DOUBLE: return QStringLiteral("REAL");
        case DB_TYPE_DATE: return QStringLiteral("DATE");
        case DB_TYPE_TIMESTAMP: return QStringLiteral("DATETIME");
        case DB_TYPE_TEXT:
        case DB_TYPE_PASSWORD: return QStringLiteral("TEXT");
        case DB_TYPE_BLOB: return QStringLiteral("BLOB");
        }
        break;
    case MySQL:
        switch (type) {
        case DB_TYPE_BOOLEAN: return QStringLiteral("TINYINT(1)");
        case DB_TYPE_INT8: return QStringLiteral("SMALLINT");
        case DB_TYPE_INT16: return QStringLiteral("SMALLINT");
        case DB_TYPE_INT32: return QStringLiteral("INT");
        case DB_TYPE_INT64:
        case DB_TYPE_MONEY: return QStringLiteral("BIGINT");
        case DB_TYPE_DOUBLE: return QStringLiteral("DOUBLE");
        case DB_TYPE_DATE: return QStringLiteral("DATE");
        case DB_TYPE_TIMESTAMP: return QStringLiteral("DATETIME");
        case DB_TYPE_TEXT:
            if (exact && size > 0 && size <= 255) // binary, and without padding
                return QStringLiteral("VARCHAR(%1) CHARACTER SET utf8mb4 COLLATE %2")
                    .arg(size)
                    .arg(QLatin1String(g_mysqlExactCollation));
            if (size > 0 && size <= 255)
                return QStringLiteral("VARCHAR(%1)").arg(size);
            return size <= 16000 ? QStringLiteral("TEXT") : QStringLiteral("MEDIUMTEXT");
        case DB_TYPE_PASSWORD: return QStringLiteral("VARCHAR(255)");
        case DB_TYPE_BLOB: return QStringLiteral("LONGBLOB");
        }
        break;
    case SqlServer:
        switch (type) {
        case DB_TYPE_BOOLEAN: return QStringLiteral("BIT");
        case DB_TYPE_INT8: return QStringLiteral("SMALLINT"); // TINYINT has no negative values
        case DB_TYPE_INT16: return QStringLiteral("SMALLINT");
        case DB_TYPE_INT32: return QStringLiteral("INT");
        case DB_TYPE_INT64:
        case DB_TYPE_MONEY: return QStringLiteral("BIGINT");
        case DB_TYPE_DOUBLE: return QStringLiteral("FLOAT");
        case DB_TYPE_DATE: return QStringLiteral("DATE");
        case DB_TYPE_TIMESTAMP: return QStringLiteral("DATETIME2(0)");
        case DB_TYPE_TEXT:
            if (exact && size > 0 && size <= 4000)
                return QStringLiteral("NVARCHAR(%1) COLLATE Latin1_General_100_BIN2").arg(size);
            if (size > 0 && size <= 4000)
                return QStringLiteral("NVARCHAR(%1)").arg(size);
            return QStringLiteral("NVARCHAR(MAX)");
        case DB_TYPE_PASSWORD: return QStringLiteral("NVARCHAR(255)");
        case DB_TYPE_BLOB: return QStringLiteral("VARBINARY(MAX)");
        }
        break;
    }
    return QString();
}

QString DBDialect::columnDefinition(const DBTableField &field, bool inCreate) const
{
    const QString name = quoteIdentifier(toQt(field.name));
    const bool autoInc = (field.flags & DB_FIELD_AUTOINCREMENT) != 0;
    if (autoInc && inCreate) {
        switch (m_kind) {
        case SQLite: return name + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
        case MySQL: return name + QLatin1String(" INT NOT NULL AUTO_INCREMENT PRIMARY KEY");
        case SqlServer: return name + QLatin1String(" INT IDENTITY(1,1) NOT NULL PRIMARY KEY");
        }
    }
    return name + QLatin1Char(' ') + columnType(field.type, field.size, field.flags);
}

QString DBDialect::exactTextSql(const QString &table, const DBTableField &field,
                                const Column &existing) const
{
    if (m_kind != MySQL || !(field.flags & DB_FIELD_EXACT_TEXT) ||
        existing.collation.compare(QLatin1String(g_mysqlExactCollation), Qt::CaseInsensitive) == 0)
        return QString();
    return QLatin1String("ALTER TABLE ") + quoteIdentifier(table) + QLatin1String(" MODIFY ") +
           columnDefinition(field, false);
}

bool DBDialect::createTableSql(const QString &table, const std::vector<DBTableField> &fields,
                               QString &sql, QString &error,
                               const std::vector<DBTableIndex> &indexes) const
{
    if (!isValidIdentifier(table)) {
        error = QStringLiteral("table name \"%1\" is not allowed").arg(table);
        return false;
    }
    if (fields.empty()) {
        error = QStringLiteral("table %1 has no columns").arg(table);
        return false;
    }
    // On MySQL a table with neither an auto-increment column nor a unique index gets an
    // invisible auto-increment key column of its own, by which a cluster's nodes find its rows;
    // neither SELECT * nor an insert that names its columns sees it.
    const bool rowKey =
        m_kind == MySQL &&
        std::none_of(fields.begin(), fields.end(),
                     [](const DBTableField &f) { return f.flags & DB_FIELD_AUTOINCREMENT; }) &&
        std::none_of(indexes.begin(), indexes.end(),
                     [](const DBTableIndex &index) { return index.unique; });
    QStringList columns;
    int autoColumns = 0;
    for (const DBTableField &f : fields) {
        const QString name = toQt(f.name);
        if (!isValidIdentifier(name)) {
            error =
                QStringLiteral("column name \"%1\" of table %2 is not allowed").arg(name, table);
            return false;
        }
        if (columnType(f.type, f.size, f.flags).isEmpty()) {
            error = QStringLiteral("column %1 of table %2 has the unknown type code %3")
                        .arg(name, table)
                        .arg(f.type);
            return false;
        }
        if (f.flags & DB_FIELD_AUTOINCREMENT)
            ++autoColumns;
        columns << columnDefinition(f, true);
    }
    if (autoColumns > 1) {
        error = QStringLiteral("table %1 has more than one auto-increment column").arg(table);
        return false;
    }
    if (rowKey)
        columns << quoteIdentifier(QStringLiteral("rowkey")) +
                       QLatin1String(" BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE");
    sql = QLatin1String("CREATE TABLE ") + quoteIdentifier(table) + QLatin1String(" (") +
          columns.join(QLatin1String(", ")) + QLatin1Char(')');
    if (m_kind == MySQL)
        sql += QLatin1String(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci");
    return true;
}

bool DBDialect::addColumnSql(const QString &table, const DBTableField &field, QString &sql,
                             QString &error) const
{
    const QString name = toQt(field.name);
    if (!isValidIdentifier(table) || !isValidIdentifier(name)) {
        error =
            QStringLiteral("column name \"%1\" of table \"%2\" is not allowed").arg(name, table);
        return false;
    }
    if (columnType(field.type, field.size, field.flags).isEmpty()) {
        error = QStringLiteral("column %1 of table %2 has the unknown type code %3")
                    .arg(name, table)
                    .arg(field.type);
        return false;
    }
    sql = QLatin1String("ALTER TABLE ") + quoteIdentifier(table) +
          (m_kind == SqlServer ? QLatin1String(" ADD ") : QLatin1String(" ADD COLUMN ")) +
          columnDefinition(field, false);
    return true;
}

bool DBDialect::createIndexSql(const QString &table, const DBTableIndex &index,
                               const std::vector<DBTableField> &fields, QString &sql,
                               QString &error) const
{
    const QString name = toQt(index.name);
    if (!isValidIdentifier(table) || !isValidIdentifier(name)) {
        error = QStringLiteral("index name \"%1\" of table \"%2\" is not allowed").arg(name, table);
        return false;
    }
    const QStringList cols = toQt(index.columns).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (cols.isEmpty()) {
        error = QStringLiteral("index %1 of table %2 has no columns").arg(name, table);
        return false;
    }
    QStringList quoted;
    for (QString c : cols) {
        c = c.trimmed();
        if (!isValidIdentifier(c)) {
            error = QStringLiteral("column \"%1\" of index %2 is not allowed").arg(c, name);
            return false;
        }
        QString q = quoteIdentifier(c);
        if (m_kind == MySQL) {
            // Long texts and blobs can only be indexed by a prefix.
            for (const DBTableField &f : fields) {
                if (toQt(f.name).compare(c, Qt::CaseInsensitive) != 0)
                    continue;
                const QString t = columnType(f.type, f.size, f.flags);
                if (t.endsWith(QLatin1String("TEXT")) || t.endsWith(QLatin1String("BLOB")))
                    q += QLatin1String("(255)");
            }
        }
        quoted << q;
    }
    sql = QLatin1String(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
          quoteIdentifier(physicalIndexName(table, name)) + QLatin1String(" ON ") +
          quoteIdentifier(table) + QLatin1String(" (") + quoted.join(QLatin1String(", ")) +
          QLatin1Char(')');
    return true;
}

QString DBDialect::insertSql(const QString &table, const QStringList &columns,
                             const QString &autoColumn) const
{
    QString sql;
    sql.reserve(64 + columns.size() * 24);
    sql += QLatin1String("INSERT INTO ");
    sql += quoteIdentifier(table);
    const QString output = m_kind == SqlServer && !autoColumn.isEmpty()
                               ? QLatin1String(" OUTPUT INSERTED.") + quoteIdentifier(autoColumn)
                               : QString();
    if (columns.isEmpty()) {
        if (m_kind == MySQL)
            return sql + QLatin1String(" () VALUES ()");
        return sql + output + QLatin1String(" DEFAULT VALUES");
    }
    sql += QLatin1String(" (");
    for (int i = 0; i < columns.size(); ++i) {
        if (i)
            sql += QLatin1String(", ");
        sql += quoteIdentifier(columns.at(i));
    }
    sql += QLatin1Char(')');
    sql += output;
    sql += QLatin1String(" VALUES (");
    for (int i = 0; i < columns.size(); ++i)
        sql += i ? QLatin1String(", ?") : QLatin1String("?");
    sql += QLatin1Char(')');
    return sql;
}

QString DBDialect::updateSql(const QString &table, const QStringList &columns,
                             const QString &where) const
{
    QStringList sets;
    for (const QString &c : columns)
        sets << quoteIdentifier(c) + QLatin1String(" = ?");
    QString sql = QLatin1String("UPDATE ") + quoteIdentifier(table) + QLatin1String(" SET ") +
                  sets.join(QLatin1String(", "));
    if (!where.isEmpty())
        sql += QLatin1Char(' ') + where;
    return sql;
}

QString DBDialect::literal(const QVariant &value) const
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool: return booleanLiteral(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong: return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray: {
        const QByteArray hex = value.toByteArray().toHex();
        if (m_kind == SqlServer)
            return QLatin1String("0x") + QString::fromLatin1(hex);
        return QLatin1String("X'") + QString::fromLatin1(hex) + QLatin1Char('\'');
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return dateLiteral(d.year(), d.month(), d.day());
    }
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        return timestampLiteral(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                t.time().minute(), t.time().second());
    }
    default: return quoteText(value.toString());
    }
}

QString DBDialect::inlineParameters(const QString &sql, const QVariantList &values) const
{
    QString out;
    int next = 0;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (m_kind == MySQL && c == QLatin1Char('\\') && i + 1 < sql.size())
                out += sql.at(++i);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[') && m_kind != MySQL) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('?') && next < values.size()) {
            out += literal(values.at(next++));
            continue;
        }
        out += c;
    }
    return out;
}

bool DBDialect::singleStatement(const QString &sql, QString &statement) const
{
    const int n = sql.size();
    const bool mysql = m_kind == MySQL;
    int end = -1; // position of the first semicolon outside literals and comments
    int i = 0;
    const auto *text = reinterpret_cast<const char16_t *>(sql.constData());
    auto at = [&](int k) -> char16_t { return k < n ? text[k] : 0; };
    // Only these may begin a literal, a quoted name, a comment or the end of the statement.
    const auto opens = [](char16_t c) {
        return c == '\'' || c == '"' || c == '`' || c == '[' || c == '-' || c == '#' || c == '/' ||
               c == ';';
    };
    while (i < n) {
        // Before the first semicolon, words, blanks and operators need no closer look.
        if (end < 0) {
            while (i < n && !opens(text[i]))
                ++i;
            if (i == n)
                break;
        }
        const char16_t c = at(i);
        const bool comment =
            (c == '-' && at(i + 1) == '-') || (c == '#' && mysql) || (c == '/' && at(i + 1) == '*');
        if (end >= 0 && !comment && !QChar(c).isSpace() && c != ';')
            return false; // text after the first statement
        if (c == '\'' || (c == '"' && mysql)) {
            // A text literal: the quote doubled, and in MySQL a backslash escape.
            ++i;
            bool closed = false;
            while (i < n) {
                const char16_t d = at(i);
                if (mysql && d == '\\') {
                    i += 2;
                    continue;
                }
                if (d == c) {
                    if (at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed)
                return false;
            continue;
        }
        if (c == '"' || c == '`' || (c == '[' && !mysql)) {
            const char16_t close = c == '[' ? u']' : c;
            ++i;
            bool closed = false;
            while (i < n) {
                if (at(i) == close) {
                    if (at(i + 1) == close && close != u']') {
                        i += 2;
                        continue;
                    }
                    if (close == u']' && m_kind == SqlServer && at(i + 1) == u']') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed)
                return false;
            continue;
        }
        if (c == '-' && at(i + 1) == '-') {
            // MySQL only takes "--" followed by a blank or a control character (DEL is one)
            // as a comment.
            const char16_t after = at(i + 2);
            if (!mysql || after <= ' ' || after == 0x7f) {
                while (i < n && at(i) != '\n')
                    ++i;
                continue;
            }
            if (end >= 0)
                return false;
        }
        if (c == '#' && mysql) {
            while (i < n && at(i) != '\n')
                ++i;
            continue;
        }
        if (c == '/' && at(i + 1) == '*') {
            const int close = sql.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return false;
            // MySQL runs the text of a version comment (/*!NNNNN ... */, /*M!NNNNNN ... */)
            // when its version is reached and skips it otherwise. Which one the server does
            // is not known here, so its text may hold nothing that reads differently in the
            // two cases: no literal, quoted name, comment or semicolon.
            if (mysql && (at(i + 2) == '!' || (at(i + 2) == 'M' && at(i + 3) == '!'))) {
                if (end >= 0)
                    return false;
                const QStringView text = QStringView(sql).mid(i + 2, close - i - 2);
                for (const QChar t : text)
                    if (t == u'\'' || t == u'"' || t == u'`' || t == u';' || t == u'#')
                        return false;
                if (text.contains(u"--") || text.contains(u"/*"))
                    return false;
            }
            i = close + 2;
            continue;
        }
        if (c == ';') {
            if (end >= 0)
                return false;
            end = i;
            ++i;
            continue;
        }
        ++i;
    }
    statement = end >= 0 ? sql.left(end) : sql;
    return true;
}

// What a backslash and the character c stand for in a MySQL text literal: outside a
// pattern, "\\%" and "\\_" keep their backslash.
static QString mysqlEscaped(char16_t c)
{
    switch (c) {
    case u'0': return QString(QChar(0));
    case u'b': return QStringLiteral("\b");
    case u'n': return QStringLiteral("\n");
    case u'r': return QStringLiteral("\r");
    case u't': return QStringLiteral("\t");
    case u'Z': return QString(QChar(0x1a));
    case u'%': return QStringLiteral("\\%");
    case u'_': return QStringLiteral("\\_");
    default: return QString(QChar(c));
    }
}

bool DBDialect::literalsAsParameters(const QString &sql, QString &shape,
                                     std::vector<Literal> &values, bool given) const
{
    values.clear();
    if (m_kind != SqlServer && literalsOf(m_kind == MySQL, given, sql, shape, values))
        return true;
    values.clear();
    return false;
}

bool DBDialect::literalsOf(bool mysql, bool given, const QString &sql, QString &shape,
                           std::vector<Literal> &values)
{
    using namespace std::string_view_literals;
    const int n = sql.size();
    const char16_t *text = reinterpret_cast<const char16_t *>(sql.utf16());
    auto at = [&](int k) -> char16_t { return k < n ? text[k] : 0; };
    const auto piece = [&](int from, int to) { return QStringView(text + from, to - from); };
    // Qt's tables only past ASCII, which the most texts never leave.
    static constexpr auto asciiWord = [] {
        std::array<bool, 0x80> word{};
        for (int c = 0; c < 0x80; ++c)
            word[c] = (c | 0x20) - 'a' < 26u || c - '0' < 10u || c == '_' || c == '$';
        return word;
    }();
    auto isWord = [](char16_t c) { return c < 0x80 ? asciiWord[c] : QChar(c).isLetterOrNumber(); };
    auto isBlank = [](char16_t c) {
        return c < 0x80 ? c == u' ' || c - u'\t' < 5u : QChar(c).isSpace();
    };
    QString out;
    out.reserve(n);
    int copied = 0;         // sql before this position is in out
    bool compared = false;  // the last token was a comparison
    bool first = true;      // no word read yet
    bool afterText = false; // the last token was a text literal
    // Per open parenthesis (and the statement itself): whether a select's columns are being
    // read there, where literals stay.
    std::vector<char> inColumns{false};
    int columnLevels = 0; // levels in inColumns that are true
    bool afterOpen = false;
    // Per open parenthesis: whether it holds the list of an "in"; and whether the last token
    // began one of that list's items (its parenthesis or a comma).
    std::vector<char> inList{false};
    bool afterIn = false;
    bool itemStart = false;
    // A literal that began an item of such a list and ends it: the next token is "," or ")".
    const auto wholeItem = [&](bool began, int from) {
        if (!began || !inList.back() || columnLevels != 0)
            return false;
        while (from < n && isBlank(at(from)))
            ++from;
        return at(from) == u',' || at(from) == u')';
    };
    const auto take = [&](int from, int to, Literal literal) {
        out += piece(copied, from);
        out += QLatin1Char('?');
        copied = to;
        values.push_back(std::move(literal));
    };
    int i = 0;
    while (i < n) {
        const char16_t c = at(i);
        if (isBlank(c)) {
            ++i;
            continue;
        }
        // MySQL takes "--" as a comment only before a blank or a control character.
        if (c == u'-' && at(i + 1) == u'-' && (!mysql || at(i + 2) <= u' ' || at(i + 2) == 0x7f)) {
            while (i < n && at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'#' && mysql) {
            while (i < n && at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && at(i + 1) == u'*') {
            // A version comment's text may run, so it is no comment to skip.
            if (mysql && (at(i + 2) == u'!' || (at(i + 2) == u'M' && at(i + 3) == u'!')))
                return false;
            const int close = sql.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return false;
            i = close + 2;
            continue;
        }
        const bool wasCompared = compared;
        const bool wasAfterOpen = afterOpen;
        const bool wasText = afterText;
        const bool wasAfterIn = afterIn;
        const bool wasItemStart = itemStart;
        compared = false;
        afterOpen = false;
        afterText = false;
        afterIn = false;
        itemStart = false;
        if (c == u'\'' || (c == u'"' && mysql)) {
            // MySQL joins texts written one after the other into one.
            if (wasText && mysql)
                return false;
            // The text is made only when it is taken, in one piece unless it holds escapes.
            int j = i + 1;
            bool escaped = false;
            for (;; ++j) {
                if (j >= n)
                    return false;
                if (mysql && at(j) == u'\\') {
                    if (++j >= n)
                        return false;
                    escaped = true;
                    continue;
                }
                if (at(j) == c) {
                    if (at(j + 1) != c)
                        break;
                    escaped = true;
                    ++j;
                }
            }
            if ((wasCompared && columnLevels == 0) || wholeItem(wasItemStart, j + 1)) {
                Literal l;
                l.kind = Literal::Text;
                if (!escaped) {
                    l.text = piece(i + 1, j).toString();
                } else {
                    for (int k = i + 1; k < j; ++k) {
                        if (mysql && at(k) == u'\\') {
                            l.text += mysqlEscaped(at(++k));
                            continue;
                        }
                        if (at(k) == c)
                            ++k; // the first of a doubled quote
                        l.text += QChar(at(k));
                    }
                }
                take(i, j + 1, std::move(l));
            }
            afterText = true;
            i = j + 1;
            continue;
        }
        if (c == u'"' || c == u'`' || (c == u'[' && !mysql)) {
            const char16_t close = c == u'[' ? u']' : c;
            int j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    return false;
                if (at(j) == close) {
                    if (close == u']' || at(j + 1) != close)
                        break;
                    ++j;
                }
            }
            i = j + 1;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            int j = i;
            while (j < n && (isWord(at(j)) || at(j) == u'.'))
                ++j;
            // Whole numbers only: a decimal stays as SQLite reads it, to the last bit, and
            // "5.", hexadecimal and exponent forms stay as they stand.
            bool digits = j - i <= 18;
            qint64 number = 0;
            for (int k = i; digits && k < j; ++k) {
                digits = at(k) >= u'0' && at(k) <= u'9';
                number = number * 10 + (at(k) - u'0');
            }
            if (((wasCompared && columnLevels == 0) || wholeItem(wasItemStart, j)) && digits) {
                Literal l;
                l.integer = number;
                take(i, j, std::move(l));
            }
            i = j;
            continue;
        }
        if (c == u'?' && given) {
            values.push_back(Literal{Literal::Given, 0, QString()});
            ++i;
            continue;
        }
        if (c == u'?' || c == u':' || c == u'@' || c == u'$')
            return false; // parameters of the caller's own
        if (isWord(c)) {
            int j = i;
            while (j < n && isWord(at(j)))
                ++j;
            const QStringView word = piece(i, j);
            // Most words are column names: their length tells them from the keywords at once.
            // The engines know their keywords in ASCII letters only, in either case.
            const auto is = [&word](std::u16string_view keyword) {
                if (static_cast<size_t>(word.size()) != keyword.size())
                    return false;
                for (size_t k = 0; k < keyword.size(); ++k) {
                    const char16_t w = word[static_cast<qsizetype>(k)].unicode();
                    if ((w >= u'A' && w <= u'Z' ? w + 32 : w) != keyword[k])
                        return false;
                }
                return true;
            };
            const bool select = is(u"select"sv);
            afterIn = is(u"in"sv);
            if (first) {
                first = false;
                if (!select && !is(u"update"sv) && !is(u"delete"sv))
                    return false;
            }
            if (select && (i == 0 || wasAfterOpen || inColumns.size() == 1)) {
                if (!inColumns.back())
                    ++columnLevels;
                inColumns.back() = true;
            } else if (inColumns.back() && is(u"from"sv)) {
                inColumns.back() = false;
                --columnLevels;
            }
            i = j;
            continue;
        }
        if (c == u'(') {
            inColumns.push_back(false);
            inList.push_back(wasAfterIn);
            afterOpen = true;
            itemStart = wasAfterIn;
        } else if (c == u')') {
            if (inColumns.size() == 1)
                return false;
            if (inColumns.back())
                --columnLevels;
            inColumns.pop_back();
            inList.pop_back();
        } else if (c == u',') {
            itemStart = inList.back();
        }
        int j = i;
        while (j < n && (at(j) == u'=' || at(j) == u'<' || at(j) == u'>' || at(j) == u'!'))
            ++j;
        if (j > i) {
            const char16_t a = at(i), b = j - i == 2 ? at(i + 1) : 0;
            // =, <, >, and ==, <=, >=, !=, <>
            compared = (j - i == 1 && a != u'!') ||
                       (j - i == 2 && (b == u'=' || (a == u'<' && b == u'>')));
            i = j;
            continue;
        }
        ++i;
    }
    // A list longer than an engine binds runs as it stands; so long a list seldom runs twice.
    constexpr size_t MostParameters = 999;
    if (values.size() > MostParameters ||
        std::none_of(values.begin(), values.end(),
                     [](const Literal &l) { return l.kind != Literal::Given; }))
        return false;
    out += piece(copied, n);
    shape = std::move(out);
    return true;
}

DBDialect::Query DBDialect::tableExistsQuery(const QString &table) const
{
    switch (m_kind) {
    case MySQL:
        return {QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                               "table_schema = DATABASE() AND table_name = ?"),
                {table}};
    case SqlServer:
        return {
            QStringLiteral("SELECT count(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = ?"),
            {table}};
    case SQLite:
    default:
        return {QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                               "AND lower(name) = lower(?)"),
                {table}};
    }
}

DBDialect::Query DBDialect::columnsQuery(const QString &table) const
{
    switch (m_kind) {
    case MySQL:
        return {QStringLiteral("SELECT column_name, column_type, character_maximum_length, extra, "
                               "collation_name FROM information_schema.columns WHERE "
                               "table_schema = DATABASE() AND table_name = ? "
                               "ORDER BY ordinal_position"),
                {table}};
    case SqlServer:
        return {QStringLiteral("SELECT c.name, t.name, c.max_length, c.is_identity FROM "
                               "sys.columns c JOIN sys.types t ON c.user_type_id = t.user_type_id "
                               "WHERE c.object_id = OBJECT_ID(?) ORDER BY c.column_id"),
                {table}};
    case SQLite:
    default:
        // A pragma takes no bound values; the name goes in quoted.
        return {QLatin1String("PRAGMA table_info(") + quoteIdentifier(table) + QLatin1Char(')'),
                {}};
    }
}

DBDialect::Column DBDialect::columnFromRow(const QVariantList &row) const
{
    Column c;
    switch (m_kind) {
    case MySQL:
        c.name = row.value(0).toString();
        c.nativeType = row.value(1).toString();
        c.size = row.value(2).toInt();
        c.autoIncrement =
            row.value(3).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
        c.collation = row.value(4).toString();
        break;
    case SqlServer:
        c.name = row.value(0).toString();
        c.nativeType = row.value(1).toString();
        c.size = row.value(2).toInt();
        c.autoIncrement = row.value(3).toInt() != 0;
        break;
    case SQLite:
    default:
        c.name = row.value(1).toString();
        c.nativeType = row.value(2).toString();
        // An INTEGER PRIMARY KEY column is the row id: the database assigns it.
        c.autoIncrement = row.value(5).toInt() == 1 &&
                          c.nativeType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        break;
    }
    return c;
}

DBDialect::Query DBDialect::indexesQuery(const QString &table) const
{
    switch (m_kind) {
    case MySQL:
        return {QStringLiteral("SELECT DISTINCT index_name FROM information_schema.statistics "
                               "WHERE table_schema = DATABASE() AND table_name = ?"),
                {table}};
    case SqlServer:
        return {QStringLiteral("SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID(?) AND "
                               "name IS NOT NULL"),
                {table}};
    case SQLite:
    default:
        return {QLatin1String("PRAGMA index_list(") + quoteIdentifier(table) + QLatin1Char(')'),
                {}};
    }
}

QString DBDialect::indexNameFromRow(const QVariantList &row) const
{
    return row.value(m_kind == SQLite ? 1 : 0).toString();
}

QStringList DBDialect::sessionSetup(bool nativeClient) const
{
    QStringList init;
    switch (m_kind) {
    case MySQL:
        // Exact quoting needs backslash escapes on and no ANSI quotes, and strict mode turns a
        // value that does not fit into an error instead of a silent change.
        if (nativeClient) // the ODBC driver sets it from CHARSET
            init << QStringLiteral("SET NAMES utf8mb4");
        init << QStringLiteral("SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,"
                               "NO_ZERO_DATE,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'");
        // The server would end a session idle for 8 hours: a program left open overnight
        // would lose its connections, and the session that holds its record locks. Nor may
        // it end one whose reader pauses for a minute while a read-once set takes its rows
        // off the connection as it goes.
        init << QStringLiteral("SET SESSION wait_timeout = 31536000, net_write_timeout = 31536000");
        break;
    case SqlServer:
        init << QStringLiteral("SET ANSI_NULLS ON") << QStringLiteral("SET QUOTED_IDENTIFIER ON");
        break;
    case SQLite: break;
    }
    return init;
}

QString DBDialect::beginTransactionSql() const
{
    // Take the write lock at once, so that two writers wait for each other instead of one
    // failing when it tries to write later.
    return m_kind == SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QString();
}

QString DBDialect::lastInsertIdSql() const
{
    switch (m_kind) {
    case MySQL: return QStringLiteral("SELECT LAST_INSERT_ID()");
    case SqlServer: return QString(); // OUTPUT INSERTED gives it
    case SQLite:
    default: return QStringLiteral("SELECT last_insert_rowid()");
    }
}

QString DBDialect::explicitIdSql(const QString &table, bool on) const
{
    if (m_kind != SqlServer)
        return QString();
    return QLatin1String("SET IDENTITY_INSERT ") + quoteIdentifier(table) +
           QLatin1String(on ? " ON" : " OFF");
}

QString DBDialect::holderLockSql() const
{
    switch (m_kind) {
    case SqlServer:
        return QStringLiteral("EXEC sp_getapplock @Resource = ?, @LockMode = 'Exclusive', "
                              "@LockOwner = 'Session', @LockTimeout = 0");
    case SQLite:
    default: return QString();
    }
}

QString DBDialect::holderTestSql() const
{
    switch (m_kind) {
    case SqlServer:
        return QStringLiteral("SELECT APPLOCK_TEST('public', ?, 'Exclusive', 'Session')");
    case SQLite:
    default: return QString();
    }
}

bool DBDialect::holderTestSaysHeld(const QVariant &answer) const
{
    // IS_USED_LOCK gives the holding session's id or NULL; APPLOCK_TEST gives 0 when the lock
    // could not be granted, that is when someone holds it.
    return m_kind == MySQL ? !answer.isNull() : answer.toInt() == 0;
}

QString DBDialect::nowSql() const
{
    switch (m_kind) {
    case MySQL: return QStringLiteral("NOW()");
    case SqlServer: return QStringLiteral("GETDATE()");
    case SQLite:
    default: return QStringLiteral("CURRENT_TIMESTAMP");
    }
}

QString DBDialect::secondsSinceSql(const QString &column) const
{
    switch (m_kind) {
    case MySQL: return QStringLiteral("TIMESTAMPDIFF(SECOND, %1, NOW())").arg(column);
    case SqlServer: return QStringLiteral("DATEDIFF(second, %1, GETDATE())").arg(column);
    case SQLite:
    default: return QString(); // a file's holders are asked directly
    }
}

QString DBDialect::serverUptimeSql() const
{
    switch (m_kind) {
    case MySQL: return QStringLiteral("SHOW GLOBAL STATUS LIKE 'Uptime'");
    case SqlServer: // tempdb is made anew at every start
        return QStringLiteral("SELECT DATEDIFF(second, create_date, GETDATE()) FROM sys.databases "
                              "WHERE name = 'tempdb'");
    case SQLite:
    default: return QString();
    }
}

QString DBDialect::likeEscaped(const QString &text) const
{
    // "!" rather than a backslash, which MariaDB's string literals would take for their own.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            escaped += u'!';
        escaped += c;
    }
    return escaped;
}

} // namespace db
