// The SQL spoken by one kind of server (private to the library).
#ifndef DORVEX_DBDIALECT_H
#define DORVEX_DBDIALECT_H

#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dorvex/DBFieldInfo.h"

namespace db {

// The SQL spoken by one kind of server. Everything the library splices into SQL text
// goes through here, so that each dialect's quoting rules live in one place.
class DBDialect {
public:
    enum Kind { SQLite, MySQL, SqlServer };

    explicit DBDialect(Kind kind = SQLite) : m_kind(kind) {}
    Kind kind() const { return m_kind; }

    // A statement with the values it binds.
    struct Query {
        QString sql;
        QVariantList binds;
    };
    // A column of a table as the catalog describes it.
    struct Column {
        QString name;
        QString nativeType;
        int size = 0;
        bool autoIncrement = false;
        QString collation; // where the catalog tells it
    };

    // Catalog queries. tableExistsQuery gives one row with a count; columnsQuery a row per
    // column, read by columnFromRow; indexesQuery a row per index, read by indexNameFromRow.
    Query tableExistsQuery(const QString &table) const;
    Query columnsQuery(const QString &table) const;
    Column columnFromRow(const QVariantList &row) const;
    Query indexesQuery(const QString &table) const;
    QString indexNameFromRow(const QVariantList &row) const;

    // The statements that set up a new session; nativeClient is false on the ODBC path.
    QStringList sessionSetup(bool nativeClient) const;
    // The statement that begins a transaction, or empty when the driver's own call does
    // (then the driver commits and rolls back as well).
    QString beginTransactionSql() const;
    // The query for the id the session gave its last inserted row, or empty where the insert
    // itself gives it back.
    QString lastInsertIdSql() const;
    // The statement that lets an insert give the auto-increment column's value itself (on)
    // or no longer (off), or empty where no such statement is needed.
    QString explicitIdSql(const QString &table, bool on) const;
    // Whether dates and time stamps are bound as ISO text rather than as date values.
    bool datesAsText() const { return m_kind == SQLite; }

    // Holders of record locks on SQL Server keep a session holding a named server lock for as
    // long as their database is open. holderLockSql takes that lock (one bound value, the
    // name), empty where the engine has no such locks; holderTestSql asks whether the named
    // lock is held, and holderTestSaysHeld reads its answer. On MySQL, where a cluster's
    // nodes do not share named locks, holders write a heartbeat time into their lock rows
    // instead (holdersByHeartbeat).
    QString holderLockSql() const;
    QString holderTestSql() const;
    bool holderTestSaysHeld(const QVariant &answer) const;
    bool holdersByHeartbeat() const { return m_kind == MySQL; }
    // The server's current time, and the whole seconds from a time column to it, as SQL.
    QString nowSql() const;
    QString secondsSinceSql(const QString &column) const;
    // How long the server has been up, in seconds: the last column of the query's one row.
    QString serverUptimeSql() const;

    // Literals that are safe to splice into a statement of this dialect.
    QString quoteText(const QString &text) const;
    // The same literal, for a text in the core library's form.
    std::u16string quoteText(std::u16string_view text) const;
    QString booleanLiteral(bool value) const;
    QString dateLiteral(int year, int month, int day) const;
    QString timestampLiteral(int year, int month, int day, int hour, int minute, int second) const;
    QString likeWildcard() const { return QStringLiteral("%"); }
    // Text that a LIKE pattern matches as it stands: the wildcards and the escape character
    // escaped, for a pattern followed by likeEscapeClause().
    QString likeEscaped(const QString &text) const;
    QString likeEscapeClause() const { return QStringLiteral(" ESCAPE '!'"); }

    // Identifiers: only letters, digits and underscores, not starting with a digit, at most
    // 64 characters; they are always quoted as well, so that reserved words work as names.
    static bool isValidIdentifier(const QString &name);
    static bool isValidIdentifier(QLatin1String name); // a column name of a record's definition
    static bool isValidIdentifier(std::u16string_view name);
    QString quoteIdentifier(const QString &name) const;
    // The characters a quoted identifier opens and closes with.
    std::pair<char16_t, char16_t> identifierQuotes() const;
    // The name of an index in the database: index names are per database on some servers and
    // "primary" is reserved on others, so the table name goes in front.
    QString physicalIndexName(const QString &table, const QString &index) const;

    // The column type for a type code, or an empty text for a code that has none.
    QString columnType(int type, int size, uint32_t flags) const;
    // A column clause "name TYPE ..." for CREATE TABLE (inTable) or ALTER TABLE ADD.
    QString columnDefinition(const DBTableField &field, bool inCreate) const;
    // The statement that brings an existing column to the exact comparison its definition
    // asks for, or empty when it has it already (or the engine cannot tell).
    QString exactTextSql(const QString &table, const DBTableField &field,
                         const Column &existing) const;

    // DDL built from definitions; false with a reason when a definition cannot be built.
    // On MySQL a table with neither an auto-increment column nor a unique index among
    // `indexes` gets an invisible auto-increment key column "rowkey".
    bool createTableSql(const QString &table, const std::vector<DBTableField> &fields, QString &sql,
                        QString &error, const std::vector<DBTableIndex> &indexes = {}) const;
    bool addColumnSql(const QString &table, const DBTableField &field, QString &sql,
                      QString &error) const;
    bool createIndexSql(const QString &table, const DBTableIndex &index,
                        const std::vector<DBTableField> &fields, QString &sql,
                        QString &error) const;

    // An INSERT of the named columns with one placeholder each; for SQL Server it returns the
    // id the database assigned (OUTPUT clause) when autoColumn is not empty.
    QString insertSql(const QString &table, const QStringList &columns,
                      const QString &autoColumn) const;
    QString updateSql(const QString &table, const QStringList &columns, const QString &where) const;

    // A value as a literal of this dialect, and sql with each "?" outside literals and
    // quoted names replaced by the literal of the next value.
    QString literal(const QVariant &value) const;
    QString inlineParameters(const QString &sql, const QVariantList &values) const;

    // Checks that sql holds at most one statement; gives it back without a closing
    // semicolon. False when a second statement follows or a literal or comment is not closed.
    bool singleStatement(const QString &sql, QString &statement) const;

    // A literal taken out of a statement's text, to be bound in its place; Given stands
    // for a parameter the caller binds.
    struct Literal {
        enum Kind { Integer, Text, Given };
        Kind kind = Integer;
        qint64 integer = 0;
        QString text;
    };
    // The statement of a query, update or delete with each whole number or text literal that
    // directly follows a comparison (=, ==, <>, !=, <, >, <=, >=), or is a whole item of the list
    // of an "in", replaced by "?" and given in values, so that texts differing only in those
    // values share one prepared statement. A select's own columns keep their literals, so that
    // the columns' names stay as written. A text of more than 999 such literals stays as written.
    // With given, the text's own "?" are kept, each as a Given in values; without, such a
    // text gives false. False, with nothing taken, also when the text holds no such literal
    // or is of SQL Server, whose literals are not read here.
    bool literalsAsParameters(const QString &sql, QString &shape, std::vector<Literal> &values,
                              bool given = false) const;

private:
    static bool literalsOf(bool mysql, bool given, const QString &sql, QString &shape,
                           std::vector<Literal> &values);

    Kind m_kind;
};

} // namespace db

#endif
