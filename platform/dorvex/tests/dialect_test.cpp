// The SQL each dialect generates, checked as text: the SQL Server dialect has no server in
// the tests, so this is where it is shown.
#include <gtest/gtest.h>

#include "src/DBDialect.h"
#include "src/DBShapes.h"

using db::DBDialect;
using db::DBShapes;
using db::DBTableField;
using db::DBTableIndex;

namespace {

// Gives one column of each field type these tests cover, as name, type, size and flags. "id" must
// stay first: the MySQL and SQLite checks compare only the beginning of the CREATE TABLE text,
// which holds "id" and "flag". Text appears twice on purpose, since its size picks the SQL type:
// for SQL Server 32 gives NVARCHAR(32) and 60000 gives NVARCHAR(MAX).
std::vector<DBTableField> everyType()
{
    return {{"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
            {"flag", db::DB_TYPE_BOOLEAN, 1, 0},
            {"tiny", db::DB_TYPE_INT8, 1, 0},
            {"small", db::DB_TYPE_INT16, 2, 0},
            {"big", db::DB_TYPE_INT64, 8, 0},
            {"ratio", db::DB_TYPE_DOUBLE, 8, 0},
            {"birthday", db::DB_TYPE_DATE, 8, 0},
            {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
            {"name", db::DB_TYPE_TEXT, 32, 0},
            {"notes", db::DB_TYPE_TEXT, 60000, 0},
            {"password", db::DB_TYPE_PASSWORD, 64, 0},
            {"balance", db::DB_TYPE_MONEY, 8, 0},
            {"photo", db::DB_TYPE_BLOB, 0, 0}};
}

} // namespace

// Each statement is compared whole, so a changed type name, column order or even a space fails
// here. The calls write into the same two strings; ASSERT_TRUE ends the test when a call fails, so
// the text left by an earlier call isn't compared in its place.
TEST(DialectTest, SqlServerTableAndIndexes)
{
    const DBDialect d(DBDialect::SqlServer);
    QString sql, error;
    // No index is passed in, so PRIMARY KEY comes from the autoincrement flag alone. Declared
    // sizes do not always reach the SQL: "password" has size 64 but becomes NVARCHAR(255), and
    // "tiny" shares SMALLINT with "small".
    ASSERT_TRUE(d.createTableSql("member", everyType(), sql, error)) << error.toStdString();
    EXPECT_EQ(sql.toStdString(),
              "CREATE TABLE [member] ([id] INT IDENTITY(1,1) NOT NULL PRIMARY KEY, [flag] BIT, "
              "[tiny] SMALLINT, [small] SMALLINT, [big] BIGINT, [ratio] FLOAT, [birthday] DATE, "
              "[created] DATETIME2(0), [name] NVARCHAR(32), [notes] NVARCHAR(MAX), "
              "[password] NVARCHAR(255), [balance] BIGINT, [photo] VARBINARY(MAX))");
    // The index name is built from table and index, "member" and "primary" giving member_primary.
    // The name "primary" has no special meaning to the SQL: the result is an ordinary unique
    // index, and UNIQUE comes from the third value.
    ASSERT_TRUE(d.createIndexSql("member", {"primary", "id", true}, everyType(), sql, error));
    EXPECT_EQ(sql.toStdString(), "CREATE UNIQUE INDEX [member_primary] ON [member] ([id])");
    // The columns arrive as one comma-separated text and are quoted one by one. Quoting the list
    // as a whole would name a single column "name,created".
    ASSERT_TRUE(
        d.createIndexSql("member", {"secondary", "name,created", false}, everyType(), sql, error));
    EXPECT_EQ(sql.toStdString(), "CREATE INDEX [member_secondary] ON [member] ([name], [created])");
    // Here the size is within what NVARCHAR takes, so 20 is kept. The added column carries no NOT
    // NULL, which lets it be added to a table that already has rows.
    ASSERT_TRUE(d.addColumnSql("member", {"extra", db::DB_TYPE_TEXT, 20, 0}, sql, error));
    EXPECT_EQ(sql.toStdString(), "ALTER TABLE [member] ADD [extra] NVARCHAR(20)");
    // The id the database assigns comes back from the insert itself.
    EXPECT_EQ(d.insertSql("member", {"name", "flag"}, "id").toStdString(),
              "INSERT INTO [member] ([name], [flag]) OUTPUT INSERTED.[id] VALUES (?, ?)");
}

TEST(DialectTest, MySqlAndSqliteAutoIncrementAndPrefixIndexes)
{
    QString sql, error;
    const DBDialect my(DBDialect::MySQL);
    // The same field list goes through all three dialects, so a difference between the texts comes
    // from the dialect and not from the input.
    ASSERT_TRUE(my.createTableSql("t", everyType(), sql, error));
    EXPECT_TRUE(sql.startsWith(
        "CREATE TABLE `t` (`id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY, `flag` TINYINT(1)"));
    // This is why createIndexSql needs the field list: MySQL wants a prefix length for an index on
    // a long text column. "notes", 60000 wide, is indexed by its first 255 characters, while
    // "name", 32 wide, is indexed whole.
    ASSERT_TRUE(my.createIndexSql("t", {"notes", "notes,name", false}, everyType(), sql, error));
    EXPECT_EQ(sql.toStdString(), "CREATE INDEX `t_notes` ON `t` (`notes`(255), `name`)");
    const DBDialect lite(DBDialect::SQLite);
    // SQLite allows AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so a
    // 32-bit id must not be written as INT here.
    ASSERT_TRUE(lite.createTableSql("t", everyType(), sql, error));
    EXPECT_TRUE(sql.startsWith(
        "CREATE TABLE \"t\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"flag\" INTEGER"));
}

// A refusal is a false return. The text put in the error string is not compared, so its wording
// can change without touching this test.
TEST(DialectTest, DefinitionsThatCannotBeBuiltAreRefused)
{
    const DBDialect d(DBDialect::MySQL);
    QString sql, error;
    EXPECT_FALSE(d.createTableSql("bad name", everyType(), sql, error));
    // The backtick is MySQL's own quote character. Although quoteIdentifier could double it, a
    // table definition with such a column name is turned down instead.
    EXPECT_FALSE(d.createTableSql("t", {{"x`y", db::DB_TYPE_INT32, 4, 0}}, sql, error));
    // This field differs from an ordinary four-byte integer column only in its type number, so it
    // is the type that has no SQL form.
    EXPECT_FALSE(d.createTableSql("t", {{"x", 6, 4, 0}}, sql, error));
    // A table without columns would give "()" after its name, which MySQL does not accept. The
    // empty column list of an index, in the last check, is refused likewise.
    EXPECT_FALSE(d.createTableSql("t", {}, sql, error));
    EXPECT_FALSE(d.createIndexSql("t", {"i", "a,b;c", false}, everyType(), sql, error));
    EXPECT_FALSE(d.createIndexSql("t", {"i", "", false}, everyType(), sql, error));
}

TEST(DialectTest, TextLiteralsPerDialect)
{
    // The zero character is added as a QChar because fromUtf8 reads a plain C string only up to
    // its first zero byte; written inside the literal, it would cut off the rest. The text thus
    // holds a quote, a backslash, a semicolon, a zero and a non-ASCII letter.
    const QString text = QString::fromUtf8("O'Brien \\ ; ") + QChar(0) + QString::fromUtf8("Zoë");
    // MySQL treats the backslash as an escape, so it is doubled and the zero character becomes the
    // two characters \0. The whole value stays one literal.
    EXPECT_EQ(DBDialect(DBDialect::MySQL).quoteText(text).toStdString(),
              std::string("'O''Brien \\\\ ; \\0Zoë'"));
    // A SQLite literal has no escapes besides the doubled quote, so the backslash stays single and
    // the zero character is joined in through char(0). The parentheses keep the joined parts one
    // operand wherever the literal is placed.
    EXPECT_EQ(DBDialect(DBDialect::SQLite).quoteText(text).toStdString(),
              std::string("('O''Brien \\ ; ' || char(0) || 'Zoë')"));
    // The empty NVARCHAR(MAX) at the front makes the whole concatenation of that type; joining
    // only short national literals would cut the result at 4000 characters. The N prefix keeps
    // letters outside the database's code page, such as the ë.
    EXPECT_EQ(DBDialect(DBDialect::SqlServer).quoteText(text).toStdString(),
              std::string("(CAST(N'' AS NVARCHAR(MAX)) + N'O''Brien \\ ; ' + NCHAR(0) + N'Zoë')"));
    // There a backslash before a line end would drop both, so the literal breaks after it.
    EXPECT_EQ(DBDialect(DBDialect::SqlServer).quoteText("C:\\\nx\\\r\ny\\").toStdString(),
              "(CAST(N'' AS NVARCHAR(MAX)) + N'C:\\' + N'\nx\\' + N'\r\ny\\')");
    // A text with nothing to split stays a bare literal, without the CAST and the parentheses.
    EXPECT_EQ(DBDialect(DBDialect::SqlServer).quoteText("plain").toStdString(), "N'plain'");
    EXPECT_EQ(DBDialect(DBDialect::MySQL).quoteText("a\nb\r\x1a").toStdString(), "'a\\nb\\r\\Z'");
    // SQL Server reads the form without dashes the same under every language and DATEFORMAT
    // setting, whereas with dashes month and day can change places for its older date types.
    EXPECT_EQ(DBDialect(DBDialect::SqlServer).dateLiteral(2026, 2, 3).toStdString(), "'20260203'");
    EXPECT_EQ(DBDialect(DBDialect::MySQL).dateLiteral(2026, 2, 3).toStdString(), "'2026-02-03'");
    // Only the closing bracket is doubled, as the opening one has no meaning inside a bracketed
    // name. Quoting does not check the name: "a]b" is quoted here rather than refused, so validity
    // is a separate question for isValidIdentifier.
    EXPECT_EQ(DBDialect(DBDialect::SqlServer).quoteIdentifier("a]b").toStdString(), "[a]]b]");
    EXPECT_EQ(DBDialect(DBDialect::MySQL).quoteIdentifier("a`b").toStdString(), "`a``b`");
}

// The expected value is the Qt form's own result, so this test shows only that both forms agree;
// what the literal should look like is fixed in TextLiteralsPerDialect. The text with a zero
// inside is built with its length, 6, since a construction from the pointer alone would stop after
// "nul".
TEST(DialectTest, TextLiteralsOfEveryFormAgree)
{
    // Record classes quote their values in the core library's form: the same literal as Qt's.
    const std::u16string texts[] = {u"",        u"MBR010208",         u"Z\u00f6e \u00e9 \U0001F389",
                                    u"O'Brien", u"back\\slash",       u"say \"hi\"",
                                    u"a\nb\rc", u"\x1a end",          std::u16string(u"nul\0in", 6),
                                    u"C:\\\nx", u"; drop table t; --"};
    for (const DBDialect::Kind kind : {DBDialect::SQLite, DBDialect::MySQL, DBDialect::SqlServer}) {
        const DBDialect d(kind);
        for (const std::u16string &text : texts) {
            const QString qt = QString::fromStdU16String(text);
            // The explicit string view selects the overload for UTF-16 text; its result is turned
            // into a QString so that both sides can be compared.
            EXPECT_EQ(QString::fromStdU16String(d.quoteText(std::u16string_view(text))),
                      d.quoteText(qt))
                << kind << " " << qt.toStdString();
        }
    }
}

// The literal functions do not check ranges: impossible parts are written out as printf would
// write them. The widths are minimums, so year 12345 keeps five digits and month 123 three, and
// the sign counts towards the width: year -1 gives '-001-01-01' in MySQL and a second of -5 gives
// "-5".
TEST(DialectTest, DateAndTimeLiteralsAreWhatPrintfWrites)
{
    struct Case {
        // Year, month, day, hour, minute and second, in the order in which timestampLiteral takes
        // them; dateLiteral uses the first three.
        int parts[6];
    };
    const Case cases[] = {
        {{2026, 2, 3, 4, 5, 6}},  {{1, 12, 31, 23, 59, 59}}, {{9999, 1, 1, 0, 0, 0}},
        {{12345, 1, 2, 3, 4, 5}}, {{2026, 123, 3, 4, 5, 6}}, {{-1, 1, 1, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, -5}},
    };
    for (const Case &c : cases) {
        const int *p = c.parts;
        for (const DBDialect::Kind kind :
             {DBDialect::SQLite, DBDialect::MySQL, DBDialect::SqlServer}) {
            const bool server = kind == DBDialect::SqlServer;
            const DBDialect dialect(kind);
            EXPECT_EQ(
                dialect.dateLiteral(p[0], p[1], p[2]),
                QString::asprintf(server ? "'%04d%02d%02d'" : "'%04d-%02d-%02d'", p[0], p[1], p[2]))
                << p[0] << "-" << p[1] << "-" << p[2];
            // For SQL Server only the dashes go and the time keeps its colons: the first case
            // gives '20260203 04:05:06' there and '2026-02-03 04:05:06' in the other two.
            EXPECT_EQ(dialect.timestampLiteral(p[0], p[1], p[2], p[3], p[4], p[5]),
                      QString::asprintf(server ? "'%04d%02d%02d %02d:%02d:%02d'"
                                               : "'%04d-%02d-%02d %02d:%02d:%02d'",
                                        p[0], p[1], p[2], p[3], p[4], p[5]))
                << p[0] << "-" << p[1] << "-" << p[2] << " " << p[5];
        }
    }
}

TEST(DialectTest, IdentifiersOfEveryFormAgree)
{
    // The record classes' names are checked and quoted in their own text form: it must take
    // and refuse what the Qt form does, and quote alike.
    const std::u16string names[] = {u"order",  u"a_1",
                                    u"_x",     std::u16string(64, u'n'),
                                    u"",       u"1a",
                                    u"a b",    u"a\"b",
                                    u"a`b",    u"a]b",
                                    u"\u00e4", std::u16string(65, u'n'),
                                    u"a;drop", std::u16string(u"a\0b", 3)};
    for (const DBDialect::Kind kind : {DBDialect::SQLite, DBDialect::MySQL, DBDialect::SqlServer}) {
        const DBDialect d(kind);
        // The quotes are fetched once per dialect and put around each name by plain joining,
        // without doubling anything inside.
        const auto [open, close] = d.identifierQuotes();
        for (const std::u16string &name : names) {
            const QString qt = QString::fromStdU16String(name);
            // Only agreement is asserted, not which names are valid, so a rule changed in both
            // forms alike passes here. The list tries lengths 0, 64 and 65, a leading digit, each
            // dialect's quote characters, a non-ASCII letter and an embedded zero.
            ASSERT_EQ(DBDialect::isValidIdentifier(name), DBDialect::isValidIdentifier(qt))
                << qt.toStdString();
            // Plain joining equals quoteIdentifier only for names without a quote character. For
            // "a]b" in SQL Server it would give [a]b] against [a]]b], so code that uses
            // identifierQuotes must check the name first.
            if (DBDialect::isValidIdentifier(name)) {
                EXPECT_EQ(QString::fromStdU16String(open + name + close), d.quoteIdentifier(qt));
            }
        }
    }
}

// singleStatement must read quotes and comments as the engine would, because a semicolon counts
// only outside them. After the first such semicolon, only blanks and comments may follow; a second
// semicolon or a stray literal is enough to refuse. A quote or comment left open is refused too,
// as its end can't be known.
TEST(DialectTest, OneStatementPerCall)
{
    struct Case {
        DBDialect::Kind kind;
        const char *sql;
        bool single;
    };
    // The same text can differ by dialect. In MySQL "--" opens a comment only before a blank or
    // control character, so in "select 1--1; drop table t" it is two minus signs and the semicolon
    // after it splits the text. In "select 'a\'; drop table t; '" MySQL sees one literal, while
    // for SQL Server a literal such as 'a\' ends at its second quote and the semicolon counts.
    const Case cases[] = {
        {DBDialect::SQLite, "select 1", true},
        {DBDialect::SQLite, "select 1;", true},
        {DBDialect::SQLite, "select 1 ;  -- done\n", true},
        {DBDialect::SQLite, "select 'a;b' from t", true},
        {DBDialect::SQLite, "select \"a;b\" from t", true},
        {DBDialect::SQLite, "select 1; select 2", false},
        {DBDialect::SQLite, "select 1;;", false},
        {DBDialect::SQLite, "select 1; 'x'", false},
        {DBDialect::SQLite, "select 'it''s'; drop table t", false},
        {DBDialect::SQLite, "select 'open", false},
        {DBDialect::SQLite, "select 1 /* ; */", true},
        {DBDialect::SQLite, "select 1 /* open", false},
        // In MySQL a backslash escapes the quote, so the literal goes on past it.
        {DBDialect::MySQL, "select 'a\\'; drop table t; '", true},
        {DBDialect::MySQL, "select 'a\\\\'; drop table t", false},
        {DBDialect::MySQL, "select \"a;b\"", true},
        {DBDialect::MySQL, "select 1 # ; comment", true},
        {DBDialect::MySQL, "select 1--1; drop table t", false},
        {DBDialect::MySQL, "select 1 -- ; comment", true},
        {DBDialect::MySQL, "select 1 /*!; drop table t */", false},
        {DBDialect::MySQL, "select 1; /*! drop table t */", false},
        {DBDialect::MySQL, "select `a;b` from t", true},
        // "--" before DEL is a comment there, as before any control character.
        {DBDialect::MySQL, "select 1 --\x7f '\n; drop table t; '", false},
        {DBDialect::MySQL, "select 1 --\x7f ; comment", true},
        {DBDialect::SQLite, "select 1 --\x7f '\n; drop table t; '", false},
        // A version comment is run or skipped whole, as the server's version says: its text
        // may hold nothing that reads differently in the two cases.
        {DBDialect::MySQL, "select 1 /*!50000 + 1 */", true},
        {DBDialect::MySQL, "select 1 /*M!100500 + 1 */ from t", true},
        {DBDialect::MySQL, "select 1 /*M!999999 ' */; drop table t; '", false},
        {DBDialect::MySQL, "select 1 /*!99999 \" */; drop table t; \"", false},
        {DBDialect::MySQL, "select 1 /*!99999 ` */; drop table t; `", false},
        {DBDialect::MySQL, "select 1 /*!-- */ '\n; drop table t; '", false},
        {DBDialect::MySQL, "select 1 /*!# */ '\n; drop table t; '", false},
        {DBDialect::MySQL, "select 1 /*! /* */ ; drop table t */", false},
        {DBDialect::MySQL, "select 1 /*!50000 + 1", false},
        // Elsewhere the same texts are plain comments.
        {DBDialect::SQLite, "select 1 /*M!999999 ' */; drop table t; '", false},
        {DBDialect::SQLite, "select 1 /*!50000 ' */", true},
        {DBDialect::SqlServer, "select [a;b] from t", true},
        {DBDialect::SqlServer, "select [a]];b] from t", true},
        {DBDialect::SqlServer, "select N'x'; drop table t", false},
        {DBDialect::SqlServer, "select 'a\\'; drop table t", false},
    };
    // Only the verdict is checked for the table; the text handed back is looked at once, after the
    // loop.
    for (const Case &c : cases) {
        QString out;
        EXPECT_EQ(DBDialect(c.kind).singleStatement(QString::fromUtf8(c.sql), out), c.single)
            << c.sql << " (dialect " << c.kind << ")";
    }
    QString out;
    // The statement is cut at the semicolon: the blank before it stays, the semicolon and the
    // blank after it go. The result is therefore "select 1 " and not a trimmed text.
    ASSERT_TRUE(DBDialect(DBDialect::SQLite).singleStatement("select 1 ; ", out));
    EXPECT_EQ(out.toStdString(), "select 1 ");
}

// Texts that differ only in their compared values come out as one shape with the values apart. A
// question mark inside a literal is part of the value, as in 'it''s ?', whereas one outside makes
// the text ineligible by default, since its own parameters would mix with the new ones.
TEST(DialectTest, ComparedAndListedLiteralsBecomeParameters)
{
    // shape empty: the text runs as it stands. values: each taken literal, "i:" a whole number,
    // "t:" a text, joined by "|".
    struct Case {
        const char *sql;
        const char *shape;
        const char *values;
    };
    // In the first case 42 and 1 both follow an equals sign, so the shape has two question marks
    // and the values are i:42 and i:1, in the order of the marks. In the update, the 10 follows a
    // plus and 1.25 is no whole number, so both stay. The number of 21 digits stays because it
    // exceeds a 64-bit integer.
    const Case cases[] = {
        {"select * from member where id = 42 and organisation=1",
         "select * from member where id = ? and organisation=?", "i:42|i:1"},
        {"SELECT * FROM \"scancode\" where \"code\" = 'it''s ?' -- a comment = 3\n",
         "SELECT * FROM \"scancode\" where \"code\" = ? -- a comment = 3\n", "t:it's ?"},
        {"update loyaltypoints set amount = amount + 10, updated = '2026-01-02 10:00:00' "
         "where id <> 7 and x >= 1.25",
         "update loyaltypoints set amount = amount + 10, updated = ? where id <> ? and x >= 1.25",
         "t:2026-01-02 10:00:00|i:7"},
        {"delete from t where a == 1 or b != 2 or c < 3 or d > 4 or e <= 5 /* = 9 */",
         "delete from t where a == ? or b != ? or c < ? or d > ? or e <= ? /* = 9 */",
         "i:1|i:2|i:3|i:4|i:5"},
        // A select's own columns keep their literals, and so their names; a subquery's too.
        {"select a = 1, 'x', (select b = 2 from u where c = 3) from t where d = 4 order by 1",
         "select a = 1, 'x', (select b = 2 from u where c = 3) from t where d = ? order by 1",
         "i:4"},
        {"select count(*) from t where id in (select m from u where k = 'z') and n = 5",
         "select count(*) from t where id in (select m from u where k = ?) and n = ?", "t:z|i:5"},
        {"select 1 from t union select 2 = 2 from u where v = 6",
         "select 1 from t union select 2 = 2 from u where v = ?", "i:6"},
        // The whole items of an "in" list; not those of a select's columns, nor an item that
        // is more than a literal.
        {"select * from t where id in (1, 2,3) and k not in ('a','b''s')",
         "select * from t where id in (?, ?,?) and k not in (?,?)", "i:1|i:2|i:3|t:a|t:b's"},
        {"select * from t where id in (-1, 1+2, 3 , x, (4), 5.5, 6 /* c */)",
         "select * from t where id in (-1, 1+2, ? , x, (4), 5.5, 6 /* c */)", "i:3"},
        {"select a in (1,2) from t where b in (3)", "select a in (1,2) from t where b in (?)",
         "i:3"},
        {"select * from t where id in (select m from u where k in(7)) and (c, d) in ((8, 9))",
         "select * from t where id in (select m from u where k in(?)) and (c, d) in ((8, 9))",
         "i:7"},
        // What stays as it stands: literals not compared, signs, other forms of number, blobs,
        // quoted names, other statements and texts with parameters of their own.
        {"select * from t where a like 'x%' and b between 1 and 2 and c in (x)", "", ""},
        {"select * from t where c in (3 /* c */) or d in (4 + 5) or e in (f, -6)", "", ""},
        {"select * from t where a = -1 or b = 1e3 or c = 0x1f or d = 5. or e = x'ab' or f = 1.5",
         "", ""},
        {"select * from t where \"a = 1\" = [b = 2] and `c` = `d`", "", ""},
        {"select * from t where a = 123456789012345678901", "", ""},
        {"insert into t (a) select b from u where c = 1", "", ""},
        {"with s as (select 1) select * from s where x = 2", "", ""},
        {"pragma cache_size = 2000", "", ""},
        // Keywords are ASCII to the engines: a long s that folds to "s" starts none.
        {"\xC5\xBF"
         "elect * from t where a = 1",
         "", ""},
        {"select * from t where a = ? and b = 1", "", ""},
        {"select * from t where a = :a and b = 1", "", ""},
        {"select * from t where a = $a and b = 1", "", ""},
        {"select * from t where a = 'open", "", ""},
        {"select * from t where a = 1 /* open", "", ""},
        {"select * from t where a = 1)", "", ""},
    };
    // Writes the values in the notation of the table. An empty list gives an empty text, which is
    // what the refused cases expect. A kind other than Integer is written as text, so the Given
    // kind is checked by itself further down.
    const auto joined = [](const std::vector<DBDialect::Literal> &values) {
        std::string out;
        for (const DBDialect::Literal &l : values) {
            if (!out.empty())
                out += '|';
            out += l.kind == DBDialect::Literal::Integer ? "i:" + std::to_string(l.integer)
                                                         : "t:" + l.text.toStdString();
        }
        return out;
    };
    // The dialect's reading of each case, then a connection's, which keeps what it read of the
    // texts that come back: read again, and after others took their slots, each gives what the
    // dialect gives.
    const auto check = [&](DBDialect::Kind kind, DBShapes &lately, const auto &table) {
        const DBDialect dialect(kind);
        // Pass 0 asks the dialect directly and the three later passes ask the DBShapes object, so
        // each text reaches that object three times, with the rest of the table in between.
        for (int pass = 0; pass < 4; ++pass)
            for (const Case &c : table) {
                // Both outputs start with leftovers. The values are compared on refusal as well,
                // so the call must empty the list even when it returns false; the shape is
                // compared only when the text was taken.
                QString shape = "left over";
                std::vector<DBDialect::Literal> values(2);
                const QString sql = QString::fromUtf8(c.sql);
                const bool taken = pass == 0 ? dialect.literalsAsParameters(sql, shape, values)
                                             : lately.literalsAsParameters(sql, shape, values);
                // An empty shape in the table stands for an expected refusal.
                EXPECT_EQ(taken, *c.shape != 0) << c.sql << " pass " << pass;
                if (taken) {
                    EXPECT_EQ(shape.toStdString(), c.shape) << c.sql << " pass " << pass;
                }
                EXPECT_EQ(joined(values), c.values) << c.sql << " pass " << pass;
            }
    };
    const DBDialect sqlite(DBDialect::SQLite);
    DBShapes sqliteLately(DBDialect::SQLite);
    check(DBDialect::SQLite, sqliteLately, cases);
    // These 500 texts share one shape and differ only in the number, so a remembered reading must
    // not hand back another text's value: k = 7 has to give 7. Between them the first case is
    // asked for again and must still give i:42|i:1, whatever was kept or replaced meanwhile.
    for (int k = 0; k < 500; ++k) {
        QString shape;
        std::vector<DBDialect::Literal> values;
        const QString sql = "select * from t where id = " + QString::number(k);
        ASSERT_TRUE(sqliteLately.literalsAsParameters(sql, shape, values)) << k;
        // The size is asserted before the element is read, since indexing an empty vector is
        // undefined.
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].integer, k);
        ASSERT_TRUE(
            sqliteLately.literalsAsParameters(QString::fromUtf8(cases[0].sql), shape, values));
        EXPECT_EQ(joined(values), cases[0].values);
    }
    // MySQL's own: backslash escapes, double-quoted texts, "#" and "-- " comments; texts
    // written one after the other join, and a version comment's text may run.
    const Case mysqlCases[] = {
        {R"(select * from t where a = 'it\'s \\ \n\% \q''' and b = "x""y" # = 1
 and c = 2)",
         "select * from t where a = ? and b = ? # = 1\n and c = ?",
         "t:it's \\ \n\\% q'|t:x\"y|i:2"},
        {"select * from t where a = 1 -- = 2\n and b = 3--4",
         "select * from t where a = ? -- = 2\n and b = ?--4", "i:1|i:3"},
        {"select * from t where a = 'x' 'y'", "", ""},
        {"select * from t where a in ('x' 'y')", "", ""},
        {"select * from t where a in (_utf8mb4'y', 2)",
         "select * from t where a in (_utf8mb4'y', ?)", "i:2"},
        {"select * from t where a = 'x' /*! and b = 2 */", "", ""},
        {"select * from t where a = N'x' or b = _utf8mb4'y' or c = x'ab' or d = 1",
         "select * from t where a = N'x' or b = _utf8mb4'y' or c = x'ab' or d = ?", "i:1"},
        {R"(select * from t where a = 'open\')", "", ""},
    };
    // The object is built for one dialect, so MySQL needs its own: the same characters would be
    // read by other rules in the SQLite one.
    DBShapes mysqlLately(DBDialect::MySQL);
    check(DBDialect::MySQL, mysqlLately, mysqlCases);
    const DBDialect mysql(DBDialect::MySQL);
    QString shape;
    std::vector<DBDialect::Literal> values;
    // A list of more literals than an engine binds stays as written.
    for (const int items : {999, 1000}) {
        QString sql = "select * from t where id in (1";
        for (int k = 2; k <= items; ++k)
            sql += "," + QString::number(k);
        // The closing bracket is added only for the call. The round with 999 items leaves 999
        // values behind, so the round with 1000 also shows that a refusal clears the list instead
        // of keeping old values.
        EXPECT_EQ(sqlite.literalsAsParameters(sql + ")", shape, values), items == 999) << items;
        EXPECT_EQ(values.size(), items == 999 ? 999u : 0u);
    }
    // A statement's own parameters kept, when asked for, between the literals taken.
    ASSERT_TRUE(
        mysql.literalsAsParameters("update t set a = ?, b = ? where c = 'z'", shape, values, true));
    EXPECT_EQ(shape.toStdString(), "update t set a = ?, b = ? where c = ?");
    // There is one entry for each question mark of the shape, in order. The two Given entries only
    // hold the places of the statement's own parameters, so that 'z' lands at the third.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].kind, DBDialect::Literal::Given);
    EXPECT_EQ(values[1].kind, DBDialect::Literal::Given);
    EXPECT_EQ(values[2].text.toStdString(), "z");
    // Keeping parameters is not enough by itself: "d" is a column, no literal is taken, and the
    // call returns false.
    EXPECT_FALSE(mysql.literalsAsParameters("update t set a = ? where c = d", shape, values, true));
    // SQL Server's literals (national texts, brackets) are not read here.
    EXPECT_FALSE(DBDialect(DBDialect::SqlServer)
                     .literalsAsParameters("select * from t where a = 1", shape, values));
}

TEST(DialectTest, CatalogQueriesNeverSpliceATableNameUnquoted)
{
    // The names carry the closing quote of each dialect, a semicolon or a single quote, so each
    // way of leaving a quoted name or a literal is tried. "plain" shows that an ordinary name
    // passes the same checks.
    const char *const hostile[] = {"x\"); drop table t; --", "a]b; drop table t", "a`b; drop",
                                   "t' or '1'='1", "plain"};
    for (DBDialect::Kind kind : {DBDialect::SQLite, DBDialect::MySQL, DBDialect::SqlServer}) {
        const DBDialect d(kind);
        for (const char *name : hostile) {
            const QString table = QString::fromUtf8(name);
            for (const DBDialect::Query &q :
                 {d.tableExistsQuery(table), d.columnsQuery(table), d.indexesQuery(table)}) {
                QString statement;
                // If a quote in the name ended the quoting early, the semicolon after it would
                // stand outside and split the text. Quoted for SQL Server, "a]b; drop table t"
                // becomes [a]]b; drop table t], where the semicolon is still part of the name.
                EXPECT_TRUE(d.singleStatement(q.sql, statement))
                    << q.sql.toStdString() << " (dialect " << kind << ")";
                // The name is a bound value, or else it is in the text only in its quoted form.
                if (q.binds.isEmpty())
                    EXPECT_TRUE(q.sql.contains(d.quoteIdentifier(table))) << q.sql.toStdString();
                else
                    EXPECT_EQ(q.binds, QVariantList{table}) << q.sql.toStdString();
            }
        }
    }
}

TEST(DialectTest, CatalogRowsReadPerDialect)
{
    // The row is given in the column order of that dialect's catalog query, and the remaining
    // members are what columnFromRow should read from it.
    struct Case {
        DBDialect::Kind kind;
        QVariantList row;
        const char *name, *type;
        int size;
        bool autoIncrement;
    };
    // SQLite's row has no autoincrement mark, so it is inferred from type and key together:
    // INTEGER with pk 1 counts, TEXT with pk 1 and integer with pk 0 do not. MySQL tells it by the
    // word "auto_increment", SQL Server by a 1 in the last place. A length that is null, or absent
    // as in SQLite, is read as 0.
    const Case cases[] = {
        // PRAGMA table_info: cid, name, type, notnull, default, pk
        {DBDialect::SQLite, {0, "id", "INTEGER", 0, QVariant(), 1}, "id", "INTEGER", 0, true},
        {DBDialect::SQLite, {1, "code", "TEXT", 0, QVariant(), 1}, "code", "TEXT", 0, false},
        {DBDialect::SQLite, {2, "n", "integer", 0, QVariant(), 0}, "n", "integer", 0, false},
        {DBDialect::MySQL,
         {"id", "int(11)", QVariant(), "auto_increment"},
         "id",
         "int(11)",
         0,
         true},
        {DBDialect::MySQL, {"name", "varchar(32)", 32, ""}, "name", "varchar(32)", 32, false},
        {DBDialect::SqlServer, {"id", "int", 4, 1}, "id", "int", 4, true},
        {DBDialect::SqlServer, {"name", "nvarchar", 64, 0}, "name", "nvarchar", 64, false},
    };
    for (const Case &c : cases) {
        const DBDialect::Column col = DBDialect(c.kind).columnFromRow(c.row);
        EXPECT_EQ(col.name.toStdString(), c.name) << "dialect " << c.kind;
        EXPECT_EQ(col.nativeType.toStdString(), c.type) << "dialect " << c.kind;
        EXPECT_EQ(col.size, c.size) << c.name << " dialect " << c.kind;
        EXPECT_EQ(col.autoIncrement, c.autoIncrement) << c.name << " dialect " << c.kind;
    }
    // PRAGMA index_list gives seq, name, ...; the catalogs of the servers the name alone.
    EXPECT_EQ(DBDialect(DBDialect::SQLite).indexNameFromRow({0, "t_primary", 1}).toStdString(),
              "t_primary");
    EXPECT_EQ(DBDialect(DBDialect::MySQL).indexNameFromRow({"t_primary"}).toStdString(),
              "t_primary");
}

TEST(DialectTest, HolderLocksAndExplicitIdsPerDialect)
{
    // The holder's lock name is always a bound value.
    const DBDialect server(DBDialect::SqlServer);
    for (const QString &sql : {server.holderLockSql(), server.holderTestSql()}) {
        // Exactly one question mark means one value to bind, in the lock statement and in the test
        // alike.
        EXPECT_EQ(sql.count(QLatin1Char('?')), 1) << sql.toStdString();
        QString statement;
        EXPECT_TRUE(server.singleStatement(sql, statement)) << sql.toStdString();
    }
    for (DBDialect::Kind kind : {DBDialect::MySQL, DBDialect::SqlServer})
        EXPECT_FALSE(DBDialect(kind).serverUptimeSql().contains(QLatin1Char('?')));
    // Named locks are not shared by a cluster's nodes: MySQL holders write heartbeats.
    for (DBDialect::Kind kind : {DBDialect::SQLite, DBDialect::MySQL}) {
        // An empty text tells the caller that the dialect has no such statement, so it must be
        // looked at before anything is run.
        EXPECT_TRUE(DBDialect(kind).holderLockSql().isEmpty());
        EXPECT_TRUE(DBDialect(kind).holderTestSql().isEmpty());
    }
    EXPECT_TRUE(DBDialect(DBDialect::MySQL).holdersByHeartbeat());
    EXPECT_FALSE(DBDialect(DBDialect::SqlServer).holdersByHeartbeat());
    EXPECT_FALSE(DBDialect(DBDialect::SQLite).holdersByHeartbeat());
    // The column name goes into the text as given, without quotes.
    EXPECT_EQ(DBDialect(DBDialect::MySQL).secondsSinceSql("heartbeat").toStdString(),
              "TIMESTAMPDIFF(SECOND, heartbeat, NOW())");
    // The answer is read in opposite ways. For MySQL a value means held and null means free; for
    // SQL Server 0 means held and 1 free. Treating both as a plain truth value would turn SQL
    // Server's answer round.
    EXPECT_TRUE(DBDialect(DBDialect::MySQL).holderTestSaysHeld(QVariant(17)));
    EXPECT_FALSE(DBDialect(DBDialect::MySQL).holderTestSaysHeld(QVariant()));
    EXPECT_TRUE(DBDialect(DBDialect::SqlServer).holderTestSaysHeld(QVariant(0)));
    EXPECT_FALSE(DBDialect(DBDialect::SqlServer).holderTestSaysHeld(QVariant(1)));

    // SQL Server refuses explicit values for an identity column until this is switched on for the
    // table, so the name is quoted here too. MySQL takes such values as they are, hence its empty
    // text.
    EXPECT_EQ(DBDialect(DBDialect::SqlServer).explicitIdSql("a]b", true).toStdString(),
              "SET IDENTITY_INSERT [a]]b] ON");
    EXPECT_TRUE(DBDialect(DBDialect::MySQL).explicitIdSql("t", true).isEmpty());
    // No separate query is needed, as the insert returns the id through its OUTPUT clause.
    EXPECT_TRUE(DBDialect(DBDialect::SqlServer).lastInsertIdSql().isEmpty());
}

TEST(DialectTest, ExactKeyColumnsPerDialect)
{
    // The flag asks for a column in which texts are equal only when they are the same characters.
    // Under a collation that ignores case, "a" and "A" would be one key.
    const DBTableField key{"idkey", db::DB_TYPE_TEXT, 64, db::DB_FIELD_EXACT_TEXT};
    struct Case {
        DBDialect::Kind kind;
        const char *column;
    };
    // The binary collations tell upper from lower case, and the "nopad" one also makes trailing
    // blanks count, so "a" and "a " are two keys.
    const Case cases[] = {
        {DBDialect::SQLite, "\"idkey\" TEXT"}, // SQLite compares text exactly by itself
        {DBDialect::MySQL, "`idkey` VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin"},
        {DBDialect::SqlServer, "[idkey] NVARCHAR(64) COLLATE Latin1_General_100_BIN2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DBDialect(c.kind).columnDefinition(key, false).toStdString(), c.column)
            << "dialect " << c.kind;
    // Only a key column of another collation is changed, and only where the catalog says.
    const DBDialect my(DBDialect::MySQL);
    // This describes the column as the catalog reports it: name, native type, size, autoincrement
    // and collation. Only the collation changes in the steps below.
    DBDialect::Column existing{"idkey", "varchar(64)", 64, false, "utf8mb4_unicode_ci"};
    EXPECT_EQ(my.exactTextSql("idctrl", key, existing).toStdString(),
              "ALTER TABLE `idctrl` MODIFY `idkey` VARCHAR(64) CHARACTER SET utf8mb4 COLLATE "
              "utf8mb4_nopad_bin");
    existing.collation = "utf8mb4_nopad_bin";
    // With the wanted collation already in place the text is empty, so repeating the check on a
    // converted table alters nothing.
    EXPECT_TRUE(my.exactTextSql("idctrl", key, existing).isEmpty());
    // The differing collation is put back first; otherwise the next result would be empty because
    // of the collation and would say nothing about the missing flag.
    existing.collation = "utf8mb4_unicode_ci";
    EXPECT_TRUE(my.exactTextSql("idctrl", {"name", db::DB_TYPE_TEXT, 64, 0}, existing).isEmpty());
    EXPECT_TRUE(DBDialect(DBDialect::SQLite).exactTextSql("idctrl", key, existing).isEmpty());
}
