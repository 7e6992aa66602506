// The database pictures of the master database library's tests, per engine.
#include "DabrikTestSupport.h"

#include "ChildProcess.h"

#include "dorvex/DBRecordSet.h"

namespace dabriktest {

namespace {

// Gives tests a readable text of a database, small queries about its tables and indexes, and a way
// to run several processes against it at once. The catalogue queries differ by engine, so the
// helpers first ask whether the database is SQLite, which the Dao and Jet types stand for here;
// other types are asked through information_schema. The snapshot is built from the table names and
// the row texts.
bool isSqlite(db::DBGeneralDatabase &db)
{
    return db.type() == db::DBDatabase::TypeDao || db.type() == db::DBDatabase::TypeJet;
}

// Each value ends with a bar, so a row of 1, null and an empty text reads "1|NULL||". A failed
// query becomes part of the text and so shows up in a comparison.
std::string rowsText(db::DBGeneralDatabase &db, const std::string &sql)
{
    db::DBRecordSet rows;
    if (db.execute(zeviq::ZKString(sql), rows) != 0)
        return "failed: " + sql + "\n";
    std::string text;
    for (auto it = rows.iterator(); it.hasNext();) {
        db::DBRecord &row = it.next();
        for (int c = 0; c < row.columnCount(); ++c)
            text += (row.isNull(c) ? std::string("NULL") : row.getString(c).toUtf8()) + "|";
        text += "\n";
    }
    return text;
}

} // namespace

std::vector<std::string> runStations(const zktest::DbScratch &scratch, int stations,
                                     const std::string &job, int count, const std::string &name,
                                     int lines)
{
    std::vector<std::unique_ptr<zktest::ChildProcess>> started;
    for (int i = 0; i < stations; ++i) {
        // Waiting for "ready" here, before any "go" is written, keeps start-up time out of the
        // contest, so that the jobs overlap.
        started.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_RECORDS_HELPER, std::to_string(scratch.type()),
            scratch.workstationParams(i).toUtf8(), job, std::to_string(count), name}));
        EXPECT_TRUE(started.back()->started());
        EXPECT_EQ("ready", started.back()->readLine());
    }
    for (auto &s : started)
        s->write("go\n");
    std::vector<std::string> out;
    // Output is grouped by workstation, not by time: with 2 lines each, workstation 1 fills
    // entries 2 and 3.
    for (size_t i = 0; i < started.size(); ++i) {
        for (int n = 0; n < lines; ++n)
            out.push_back(started[i]->readLine(240000));
        EXPECT_EQ(0, started[i]->wait()) << "workstation " << i << " failed";
    }
    return out;
}

long long number(db::DBGeneralDatabase &db, const std::string &sql)
{
    zeviq::ZKValue value;
    // A failure is told only by -1, so this suits queries such as counts, whose result cannot be
    // negative.
    if (db.execute(zeviq::ZKString(sql), value) != 0)
        return -1;
    return value.toInt64();
}

std::vector<std::string> tableNames(db::DBGeneralDatabase &db)
{
    db::DBRecordSet rows;
    db.execute(isSqlite(db) ? "select name from sqlite_master where type = 'table' order by name"
                            : "select table_name from information_schema.tables where "
                              "table_schema = database() order by table_name",
               rows);
    std::vector<std::string> names;
    for (auto it = rows.iterator(); it.hasNext();)
        names.push_back(it.next().getString(0).toUtf8());
    return names;
}

bool hasIndex(db::DBGeneralDatabase &db, const std::string &table, const std::string &index)
{
    const zeviq::ZKString name = db.sqlQuote(zeviq::ZKString(table + "_" + index));
    const std::string sql =
        isSqlite(db)
            ? "select count(*) from sqlite_master where type = 'index' and name = " + name.toUtf8()
            : "select count(*) from information_schema.statistics where table_schema "
              "= database() and table_name = " +
                  db.sqlQuote(zeviq::ZKString(table)).toUtf8() +
                  " and index_name = " + name.toUtf8();
    // The statistics table has one row per indexed column, so an index over two columns counts 2;
    // hence the test for more than 0. A failed query gives -1 and reads as no index.
    return number(db, sql) > 0;
}

std::string snapshot(db::DBGeneralDatabase &db)
{
    std::string text = rowsText(
        db, isSqlite(db) ? "select type, name, tbl_name, sql from sqlite_master order by name"
                         : "select table_name, column_name, column_type, is_nullable from "
                           "information_schema.columns where table_schema = database() order "
                           "by table_name, column_name");
    // SQLite's master table already lists the indexes with their SQL; the columns query of the
    // other engine does not, so they are added here.
    if (!isSqlite(db))
        text += rowsText(db, "select table_name, index_name, column_name, non_unique from "
                             "information_schema.statistics where table_schema = database() "
                             "order by table_name, index_name, seq_in_index");
    for (const std::string &table : tableNames(db)) {
        const std::string name = db.sqlIdentifier(zeviq::ZKString(table)).toUtf8();
        // Without an order the engine may return the rows differently each time, and unchanged
        // tables could then give different texts.
        text += "table " + table + "\n" + rowsText(db, "select * from " + name + " order by 1");
    }
    return text;
}

} // namespace dabriktest
