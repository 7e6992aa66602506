// A program that attaches one database as every program of the suite does at its start:
//   dabrik_test_helper <type> <params> [operators <n>]
// It exits 0 when the database opened and was attached (and, with "operators", when it then
// saved n new operators).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "TestRecords.h"
#include "dabrik/Operator.h"

int main(int argc, char **argv)
{
    const bool makeOperators = argc == 5 && std::string(argv[3]) == "operators";
    if (argc != 3 && !makeOperators) {
        std::fprintf(stderr, "usage: %s type params [operators n]\n", argv[0]);
        return 2;
    }
    static AttachProbe prototype;
    db::DBGeneralDatabase::registerDataObject("AttachProbe", &prototype);
    Dabrik::registerOpenJob("fillAttachProbeOnce", fillAttachProbeOnce, nullptr);
    Dabrik::registerDataObject("OwnProbe", new OwnProbe);
    theDabrik.InitInstance();
    db::DBGeneralDatabase db;
    if (db.open(std::atoi(argv[1]), zeviq::ZKString(argv[2])) != 0) {
        std::fprintf(stderr, "open: %s\n", db::DBDatabase::lastErrorText().toUtf8().c_str());
        return 1;
    }
    if (theDabrik.preAttachDB(&db) != 0)
        return 3;
    theDabrik.attachDB(&db, false);
    for (int i = 0, n = makeOperators ? std::atoi(argv[4]) : 0; i < n; ++i) {
        Operator op;
        op.username(zeviq::ZKString::format("p%d-%d", static_cast<int>(getpid()), i));
        if (!op.save()) {
            std::fprintf(stderr, "operator %d: %s\n", i,
                         db::DBDatabase::lastErrorText().toUtf8().c_str());
            return 5;
        }
    }
    theDabrik.attachDB(nullptr, false);
    db.close();
    theDabrik.ExitInstance();
    zeviq::ZKList<db::DBDataObject *> own;
    Dabrik::getRegisteredDataObjects(own);
    if (!own.isEmpty() || !Dabrik::getRegisteredOpenJobNames().empty()) {
        std::fprintf(stderr, "ExitInstance left registrations behind\n");
        return 4;
    }
    return 0;
}
