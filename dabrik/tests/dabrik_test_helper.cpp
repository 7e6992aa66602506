// A program that attaches one database as every program of the suite does at its start:
//   dabrik_test_helper <type> <params> [operators|membertypes|organisations <n>]
// It exits 0 when the database opened and was attached (and, with a kind, when it then saved
// n new records of that kind).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "TestRecords.h"
#include "dabrik/MemberType.h"
#include "dabrik/Operator.h"
#include "dabrik/Organisation.h"
#include "pellum/Pellum.h"

// The two-argument form only goes through start and shutdown; a kind adds a batch of saves in
// between. Each outcome has its own exit code: 1 for a failed open, 2 for wrong arguments, 3 for a
// failed preAttachDB, 4 for registrations left at the end, 5 for a failed save.
int main(int argc, char **argv)
{
    // Four program arguments are refused because kind stays empty while argc is not 3; a kind
    // therefore always comes with its count in argv[4].
    const std::string kind = argc == 5 ? argv[3] : "";
    if (argc != 3 && kind != "operators" && kind != "membertypes" && kind != "organisations") {
        std::fprintf(stderr, "usage: %s type params [operators|membertypes|organisations n]\n",
                     argv[0]);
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
    thePellum.attachDB(&db);
    theDabrik.attachDB(&db, false);
    // Without a kind n is 0 and argv[4], which then lies past the arguments, is not read.
    for (int i = 0, n = kind.empty() ? 0 : std::atoi(argv[4]); i < n; ++i) {
        // The process id keeps the names of helpers running at the same time apart: process 412
        // saves p412-0, p412-1 and so on.
        const zeviq::ZKString name =
            zeviq::ZKString::format("p%d-%d", static_cast<int>(getpid()), i);
        bool saved = false;
        if (kind == "operators") {
            Operator op;
            op.username(name);
            saved = op.save();
        } else if (kind == "organisations") {
            Organisation organisation;
            organisation.name(name);
            saved = organisation.save(false);
        } else {
            MemberType type;
            type.name(name);
            saved = type.save(false);
        }
        if (!saved) {
            std::fprintf(stderr, "%s %d: %s\n", kind.c_str(), i,
                         db::DBDatabase::lastErrorText().toUtf8().c_str());
            return 5;
        }
    }
    // Taken down in the reverse order of attaching, with the database closed only after both have
    // let go of it.
    theDabrik.attachDB(nullptr, false);
    thePellum.detachDB();
    db.close();
    theDabrik.ExitInstance();
    zeviq::ZKList<db::DBDataObject *> own;
    Dabrik::getRegisteredDataObjects(own);
    // OwnProbe and fillAttachProbeOnce were registered above, so empty lists here show that
    // ExitInstance dropped them.
    if (!own.isEmpty() || !Dabrik::getRegisteredOpenJobNames().empty()) {
        std::fprintf(stderr, "ExitInstance left registrations behind\n");
        return 4;
    }
    return 0;
}
