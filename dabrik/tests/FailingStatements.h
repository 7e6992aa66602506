// Makes the statements of one kind on one table fail on a test database, as a server that
// refuses them would: a trigger that raises an error (SQLite's is made through a connection
// of its own, since its body holds a semicolon the database library refuses).
#ifndef DABRIK_TESTS_FAILINGSTATEMENTS_H
#define DABRIK_TESTS_FAILINGSTATEMENTS_H

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <string>

#include "DbTestEngines.h"
#include "dorvex/DBGeneralDatabase.h"

namespace dabriktest {

// event: "insert", "update" or "delete"; when given, only rows whose column (a number)
// holds that value are refused. Returns an empty text, or what went wrong.
inline std::string failStatements(db::DBGeneralDatabase &db, const zktest::DbScratch &scratch,
                                  const std::string &table, const std::string &event,
                                  const std::string &column = "", int value = 0)
{
    const std::string name = "zkfail_" + table + "_" + event;
    const std::string row = event == "delete" ? "old" : "new";
    if (scratch.engine() == "sqlite") {
        const QString connection = QString::fromStdString(name + scratch.folder());
        std::string problem;
        {
            QSqlDatabase sqlite = QSqlDatabase::addDatabase("QSQLITE", connection);
            sqlite.setDatabaseName(QString::fromStdString(scratch.folder() + "/test.mdb"));
            if (!sqlite.open())
                return "open: " + sqlite.lastError().text().toStdString();
            const std::string when =
                column.empty() ? "" : " when " + row + "." + column + " = " + std::to_string(value);
            QSqlQuery query(sqlite);
            if (!query.exec(QString::fromStdString("create trigger " + name + " before " + event +
                                                   " on " + table + when +
                                                   " begin select raise(abort, 'refused'); end")))
                problem = query.lastError().text().toStdString();
            sqlite.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return problem;
    }
    // A body of one statement, as the database library runs one at a time: raising an error
    // outright, or, for some rows only, reading a subquery of two rows into the column.
    const std::string body = column.empty()
                                 ? "signal sqlstate '45000' set message_text = 'refused'"
                                 : "set " + row + "." + column + " = if(" + row + "." + column +
                                       " = " + std::to_string(value) +
                                       ", (select 1 union select 2), " + row + "." + column + ")";
    const std::string sql =
        "create trigger " + name + " before " + event + " on " + table + " for each row " + body;
    if (db.execute(zeviq::ZKString(sql)) != 0)
        return sql + ": " + db::DBDatabase::lastErrorText().toUtf8();
    return "";
}

} // namespace dabriktest

#endif
