// The code-text record: its values and its fixed card type.
#include <gtest/gtest.h>

#include "fennick/CodeTextObject.h"

namespace {

TEST(CodeTextObjects, AnswerTheirValuesAndTheCustomCardType)
{
    const CodeTextObject original("X123", "Free coffee", "Special");
    const CodeTextObject record = original;
    zeviq::ZKValue value;
    ASSERT_TRUE(record.get("CARDTYPE", value));
    EXPECT_EQ(3, value.toInt32());
    struct Case {
        const char *name;
        const char *value;
    };
    for (const Case &c :
         {Case{"code", "X123"}, Case{"text", "Free coffee"}, Case{"CARDNAME", "Special"}}) {
        ASSERT_TRUE(record.get(c.name, value)) << c.name;
        EXPECT_EQ(c.value, value.toString().toUtf8()) << c.name;
    }
    EXPECT_FALSE(record.get("other", value));
}

} // namespace
