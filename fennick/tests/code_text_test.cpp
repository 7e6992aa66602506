// The code-text record: its values and its fixed card type.
#include <gtest/gtest.h>

#include "fennick/CodeTextObject.h"
#include "pellum/Card.h"
#include "pellum/Pellum.h"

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

    // As a card's record: the custom design it names, filled from its values.
    CodeTextObject coffee("X124", "Free coffee", "CodeTextCard");
    Card card;
    card.load(&coffee, false);
    ASSERT_NE(nullptr, card.getTemplate());
    EXPECT_EQ(card.getTemplate(), thePellum.findTemplate(3, "CodeTextCard"));
    EXPECT_EQ("X124: Free coffee", card.expandFields("${code}: ${text}").toUtf8());
    card.load(nullptr, false);
}

} // namespace
