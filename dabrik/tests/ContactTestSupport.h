// The fixture of the contact record tests: a fresh database on each engine, attached as a
// program attaches it, with a configuration whose folders (installation, resources, data,
// temporary files and the database folder) are folders of a temp folder.
#ifndef DABRIK_TESTS_CONTACTTESTSUPPORT_H
#define DABRIK_TESTS_CONTACTTESTSUPPORT_H

#include "DabrikTestSupport.h"
#include "zeviq/ZKLog.h"

namespace dabriktest {

class ContactTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        const zeviq::ZKString key = "Software/Halvern/DabrikContactTest";
        for (const auto &[name, folder] :
             {std::pair{"installdir", "install"}, {"datadir", "data"}, {"tempdir", "temp"}}) {
            std::filesystem::create_directories(tmp.file(folder));
            zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, key, name,
                                         tmp.file(folder));
        }
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, key, "resourcedir",
                                     ZK_RESOURCE_DIR);
        config = std::make_unique<util::ZKAppConfig>("DabrikContactTest");
        config->setLog(&log);
        log.addHandler(zeviq::ZKString("file:") + tmp.file("log.txt").c_str());
        theDabrik.attachAppConfig(config.get());
        ASSERT_EQ(0u, theDabrik.preAttachDB(&db));
        theDabrik.attachDB(&db, false);
        theDabrik.setDatabaseDir(tmp.file("database"));
        theDabrik.updateContactFlags();
    }
    void TearDown() override
    {
        theDabrik.setDatabaseDir("");
        theDabrik.updateContactFlags();
        theDabrik.detachAppConfig();
        EngineTest::TearDown();
    }
    bool isSqlite() const { return GetParam() == "sqlite"; }
    std::string logText() const { return tmp.read("log.txt"); }
    // The single number a query gives, -1 when it fails.
    long long count(const std::string &sql) { return number(db, sql); }

    zktest::TempFolder tmp;
    zktest::MovedRegistry moved{tmp};
    zeviq::ZKLog log;
    std::unique_ptr<util::ZKAppConfig> config;
};

} // namespace dabriktest

#endif
