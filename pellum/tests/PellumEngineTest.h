// The card library on a real database of each engine: the library attached to it, its data
// folder (and so its temporary folder) in the case's scratch folder.
#ifndef PELLUM_TESTS_PELLUMENGINETEST_H
#define PELLUM_TESTS_PELLUMENGINETEST_H

#include "DbTestEngines.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"

namespace pellumtest {

class PellumEngineTest : public zktest::DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        thePellum.attachDB(&db);
        thePellumConfig.setDataDir(zeviq::ZKString(scratch->folder() + "/data"));
    }
    void TearDown() override
    {
        thePellum.detachDB();
        thePellumConfig.setCardsDir("");
        DbEngineTest::TearDown();
    }
};

} // namespace pellumtest

#endif
