// The demo program on the framework layer, run as a program of its own: a worker's refresh
// hints reach every view of every document once, on the GUI thread, in template order.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace {

TEST(Demo, EveryViewOfEveryDocumentGetsEachPostedHintOnceInTemplateOrder)
{
    zktest::TempFolder folder;
    zktest::MovedRegistry registry{folder};
    zktest::ChildProcess demo({LINTREL_DEMO});
    ASSERT_TRUE(demo.started());
    EXPECT_EQ(demo.readLine(), "views 4 updates 4000 wrong 0 in order yes");
    EXPECT_EQ(demo.wait(), 0);
}

} // namespace
