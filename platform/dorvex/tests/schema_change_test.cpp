// Another connection changing a SQLite file's schema between a statement's preparation and its
// step, and again every time SQLite prepares it anew, more often than SQLite tries by itself
// (it then fails with SQLITE_SCHEMA): the library prepares it again until it runs, on the Qt
// driver's path and on the engine's own alike.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

#include "TempFolder.h"
#include "dorvex/DBDatabase.h"
#include "dorvex/DBRecordSet.h"

using zeviq::ZKString;

namespace {

// Changes the schema through a connection of its own whenever the watched connection prepares
// an insert, `left` times.
struct SchemaChanger {
    sqlite3 *other = nullptr;
    int left = 0;
    int made = 0;

    static int onPrepare(void *self, int action, const char *, const char *, const char *,
                         const char *)
    {
        auto *changer = static_cast<SchemaChanger *>(self);
        if (action == SQLITE_INSERT && changer->left > 0) {
            --changer->left;
            const std::string sql =
                "create table changed" + std::to_string(changer->made + 1) + " (x integer)";
            if (sqlite3_exec(changer->other, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
                ++changer->made;
        }
        return SQLITE_OK;
    }
};

// The handle of the library's connection of this thread to the file.
sqlite3 *libraryHandle(const QString &file)
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase connection = QSqlDatabase::database(name, false);
        if (!name.startsWith(QLatin1String("dorvex-")) || connection.databaseName() != file)
            continue;
        const QVariant handle = connection.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            return *static_cast<sqlite3 *const *>(handle.data());
    }
    return nullptr;
}

TEST(SchemaChange, AStatementWhoseSchemaKeepsChangingIsPreparedAgainAndRuns)
{
    zktest::TempFolder tmp;
    const std::string file = tmp.file("changing.db");
    db::DBDatabase db;
    ASSERT_EQ(0u, db.open(db::DBDatabase::TypeJet, ZKString("create=1&filename=") + file));
    ASSERT_EQ(0u, db.execute("create table t (x integer)"));
    sqlite3 *mine = libraryHandle(QString::fromStdString(file));
    ASSERT_NE(nullptr, mine);
    SchemaChanger changer;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &changer.other));
    sqlite3_set_authorizer(mine, &SchemaChanger::onPrepare, &changer);

    // SQLite prepares a statement again 25 times in one step before it gives up.
    changer.left = 60;
    EXPECT_EQ(0u, db.execute("insert into t (x) values (1)"))
        << "the driver's path: " << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(0, changer.left);
    changer.left = 60;
    db::DBRecordSet none;
    EXPECT_EQ(0u, db.execute("insert into t (x) values (2)", none))
        << "the engine's own: " << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(0, changer.left);
    EXPECT_EQ(120, changer.made);
    sqlite3_set_authorizer(mine, nullptr, nullptr);
    zeviq::ZKValue rows;
    EXPECT_EQ(0u, db.execute("select count(*) from t", rows));
    EXPECT_EQ(2, rows.toInt64()) << "each ran once";

    sqlite3_close(changer.other);
    db.close();
}

} // namespace
