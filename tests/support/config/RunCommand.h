// What the tests of the README's run commands share: the environment a command starts in, a
// wait for the program it starts, and a count read from the database file it leaves.
#ifndef ZK_TEST_SUPPORT_RUNCOMMAND_H
#define ZK_TEST_SUPPORT_RUNCOMMAND_H

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "ChildProcess.h"

namespace zktest {

// The test's environment with a home of its own and none of the tests' moved stores, so that
// the command finds no installation, offscreen, with the entries given added.
inline std::vector<std::string> runCommandEnvironment(const std::string &home,
                                                      const std::vector<std::string> &added)
{
    std::vector<std::string> env;
    for (const std::string &entry : inheritedEnvironment()) {
        if (entry.rfind("ZK_REGISTRY_", 0) == 0 || entry.rfind("HOME=", 0) == 0 ||
            entry.rfind("XDG_", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.insert(env.end(), added.begin(), added.end());
    return env;
}

// Whether the process runs that program by now, with its handler for SIGTERM.
inline bool runsProgram(pid_t pid, const std::string &program)
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec || exe != std::filesystem::path(program))
        return false;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0)
            return std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGTERM - 1));
    }
    return false;
}

// The first value of the query on the SQLite file, -1 when it cannot be read.
inline long long firstValueOf(const std::string &file, const char *sql)
{
    long long n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "runcommand");
        db.setDatabaseName(QString::fromStdString(file));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                n = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase("runcommand");
    return n;
}

} // namespace zktest

#endif
