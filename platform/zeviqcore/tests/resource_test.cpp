// Tests of string resources read from string-table files.
#include "zeviq/ZKResource.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace zeviq;

TEST(ZKResource, StringTablesAnswerLoadInListOrder)
{
    zktest::TempFolder tmp;
    tmp.write("program.strings",
              "# the program's own texts\n20044 = Member %s not found\n"
              "20045=\"  padded  \"\n20046=Two\\nlines \\\\ kept\n[Errors]\n30001=Bad card\n"
              "notanid=ignored\n");
    tmp.write("library.strings", "20044=Library text\n20050=Only in the library\n");
    // Both files hold 20044, so the answer for it shows which module is asked first.
    ZKResourceModule program(tmp.file("program.strings"));
    ZKResourceModule library(tmp.file("library.strings"));
    ASSERT_TRUE(program.isLoaded());
    // Counted are 20044, 20045, 20046 and 30001; the # line, the [Errors] heading and the entry
    // whose key is no number are not.
    EXPECT_EQ(program.stringCount(), 4);
    EXPECT_FALSE(ZKResourceModule(tmp.file("missing.strings")).isLoaded());

    const int before = ZKResource::getModuleCount();
    ZKResource::insertModule(&library);
    ZKResource::insertModule(&program, 0); // the program's texts come first
    ZKString s;
    EXPECT_TRUE(s.load(20044));
    EXPECT_EQ(s, "Member %s not found");
    EXPECT_EQ(ZKString::format(20044u, "Smith"), "Member Smith not found");
    EXPECT_EQ(ZKString::fromResource(20045), "  padded  ");
    EXPECT_EQ(ZKString::fromResource(20046), "Two\nlines \\ kept");
    EXPECT_EQ(ZKString::fromResource(30001), "Bad card");
    EXPECT_EQ(ZKString::fromResource(20050), "Only in the library");
    // A failed load must leave the string empty, not with its old text.
    s = "old";
    EXPECT_FALSE(s.load(99999));
    EXPECT_TRUE(s.isEmpty());

    {
        // While the guard lives, the library answers before the program, though it is second in
        // the list; the closing brace restores the order.
        ZKResourceGuard guard(&library);
        EXPECT_EQ(ZKString::fromResource(20044), "Library text");
    }
    EXPECT_EQ(ZKString::fromResource(20044), "Member %s not found");
    // Both modules must leave the list before these locals go out of scope, and the count must
    // return to its starting value for later tests.
    ZKResource::removeModule(&program);
    ZKResource::removeModule(&library);
    EXPECT_EQ(ZKResource::getModuleCount(), before);
    EXPECT_EQ(ZKString::fromResource(20044), "");
}
