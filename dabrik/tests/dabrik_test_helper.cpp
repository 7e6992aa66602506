// A program that attaches one database as every program of the suite does at its start:
//   dabrik_test_helper <type> <params>
// It exits 0 when the database opened and was attached.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "TestRecords.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s type params\n", argv[0]);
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
