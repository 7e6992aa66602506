// Text-info words on a real database: the first word lists a new database gets once, words
// renumbered through the key they were read with, type words, and programs that attach a
// fresh database at once.
#include "ContactTestSupport.h"

#include "ChildProcess.h"
#include "dabrik/Operator.h"
#include "dabrik/TextInfo.h"

using dabriktest::ContactTest;
using dabriktest::EngineTest;
using zeviq::ZKString;

namespace {

class TextInfos : public ContactTest {
protected:
    // Each word becomes "id:text", such as "1:Male", in the order loaded, so one comparison checks
    // ids, texts and order. The load is checked with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::vector<std::string> words(int type)
    {
        zeviq::ZKArray<TextInfo> list;
        EXPECT_TRUE(TextInfo::loadRecordsOfType(type, list, ""));
        std::vector<std::string> out;
        for (const TextInfo &w : list)
            out.push_back(std::to_string(w.id()) + ":" + w.text().toUtf8());
        return out;
    }
    // A failed ASSERT here ends only this helper; the calling test goes on and fails at the end.
    void add(int type, int id, const char *text)
    {
        TextInfo w;
        w.type(type);
        w.id(id);
        w.text(text);
        ASSERT_TRUE(w.save(false));
    }
};

TEST_P(TextInfos, ANewDatabaseGetsItsFirstListsOnce)
{
    EXPECT_EQ((std::vector<std::string>{"1:Father", "2:Mother", "3:HusbandWife", "4:Partner",
                                        "5:UncleAunt", "6:Son", "7:Daughter", "8:Brother",
                                        "9:Sister", "10:Nephew", "11:Niece", "12:Grandfather",
                                        "13:Grandmother", "14:Family Friend"}),
              words(TextInfo::TI_RELATIONSHIP));
    EXPECT_EQ((std::vector<std::string>{"0:Unknown", "1:Male", "2:Female"}),
              words(TextInfo::TI_GENDER));
    EXPECT_EQ((std::vector<std::string>{"1:Mr", "2:Mrs", "3:Miss", "4:Ms", "5:Dr", "6:Rev"}),
              words(TextInfo::TI_TITLE));
    EXPECT_EQ((std::vector<std::string>{"1:Breakfast", "2:Lunch", "3:Dinner"}),
              words(TextInfo::TI_MEALTYPE));
    // 14 relationships, 3 genders, 6 titles and 3 meal types make 26, so no other list was filled.
    EXPECT_EQ(26, count("select count(*) from textinfo"));
    // This option records that the job has run; the steps below show that attaching again does
    // nothing while it is set.
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "TextInfo", 0));
    // A list emptied later is not filled again.
    exec("delete from textinfo where type = 3");
    // Detaching and attaching again makes the start-up checks run a second time on the same
    // database.
    theDabrik.attachDB(nullptr, false);
    theDabrik.attachDB(&db, false);
    // 26 less the 6 deleted titles: the recorded level kept the job from filling the empty list.
    EXPECT_EQ(20, count("select count(*) from textinfo"));
    // Before the job has run, only the empty lists are filled.
    exec("delete from textinfo where type = 14");
    // A fourth gender makes that list differ from the first one, so a refill or reset of it would
    // show.
    add(TextInfo::TI_GENDER, 7, "Other");
    // Without the option the database looks as if the job had never run, while most of its words
    // are still there.
    db.removeOption("tablecheck", "TextInfo");
    theDabrik.attachDB(nullptr, false);
    theDabrik.attachDB(&db, false);
    // Titles and meal types were empty and come back with 6 and 3 words. The gender list was not
    // empty, so it keeps its 4, "Other" included.
    EXPECT_EQ(6u, words(TextInfo::TI_TITLE).size());
    EXPECT_EQ(3u, words(TextInfo::TI_MEALTYPE).size());
    EXPECT_EQ(4u, words(TextInfo::TI_GENDER).size());
}

TEST_P(TextInfos, AWordRenumberedIsUpdatedAndRemovedUnderItsNewKey)
{
    add(TextInfo::TI_COUNTY, 4, "Kent");
    add(TextInfo::TI_COUNTY, 5, "Essex");
    TextInfo w;
    ASSERT_TRUE(w.load(TextInfo::TI_COUNTY, 4));
    // The record remembers the key it was read with, so save can find row 4 and move it to 9
    // instead of adding a second word.
    w.id(9);
    ASSERT_TRUE(w.save(false));
    EXPECT_EQ((std::vector<std::string>{"5:Essex", "9:Kent"}), words(TextInfo::TI_COUNTY));
    // The type is the other half of the key, so changing it moves the word to another list. This
    // save works only if the one before it moved the remembered key on to 9.
    w.type(TextInfo::TI_BUSINESS_CATEGORY);
    ASSERT_TRUE(w.save(false));
    EXPECT_EQ(std::vector<std::string>{"5:Essex"}, words(TextInfo::TI_COUNTY));
    EXPECT_EQ(std::vector<std::string>{"9:Kent"}, words(TextInfo::TI_BUSINESS_CATEGORY));
    EXPECT_TRUE(w.remove());
    EXPECT_TRUE(words(TextInfo::TI_BUSINESS_CATEGORY).empty());
    EXPECT_EQ(std::vector<std::string>{"5:Essex"}, words(TextInfo::TI_COUNTY));
    // A renumbering onto a word that exists is refused and changes neither.
    TextInfo essex;
    ASSERT_TRUE(essex.load(TextInfo::TI_COUNTY, 5));
    add(TextInfo::TI_COUNTY, 6, "Surrey");
    // Id 6 belongs to Surrey, so the save must fail with both words left as they were.
    essex.id(6);
    EXPECT_FALSE(essex.save(false));
    EXPECT_EQ((std::vector<std::string>{"5:Essex", "6:Surrey"}), words(TextInfo::TI_COUNTY));
    TextInfo fresh;
    fresh.type(TextInfo::TI_COUNTY);
    fresh.id(5);
    EXPECT_FALSE(fresh.remove()) << "a word that was not loaded is not removed";
    EXPECT_EQ(2u, words(TextInfo::TI_COUNTY).size());
}

TEST_P(TextInfos, ListsAreOrderedByTypeAndIdAndTypesHaveWords)
{
    // Saved with the higher id first, so that the order checked below cannot come from the order
    // of insertion.
    add(TextInfo::TI_COUNTY, 3, "C");
    add(TextInfo::TI_COUNTY, 1, "A");
    zeviq::ZKArray<TextInfo> all;
    ASSERT_TRUE(TextInfo::loadRecords(all, "", ""));
    // The 26 first words and the two counties added here.
    ASSERT_EQ(28, all.size());
    // Neighbours are compared from the second row on. The ids must rise strictly within a type, so
    // a repeated key would fail as well.
    for (int i = 1; i < all.size(); ++i)
        EXPECT_TRUE(all[i - 1].type() < all[i].type() ||
                    (all[i - 1].type() == all[i].type() && all[i - 1].id() < all[i].id()));
    // The clause must bring its own "where". The refused call also empties the array, which held
    // 28 rows.
    EXPECT_FALSE(TextInfo::loadRecords(all, "type = 1", "")) << "not a where clause";
    EXPECT_EQ(0, all.size());
    struct Case {
        int type;
        const char *word;
    };
    // 0 and 14 are the ends of the tested range that have words; 15 and -1 lie just outside it and
    // give "Unknown" rather than fail.
    for (const Case &c : {Case{0, "None"}, Case{1, "Relationship"}, Case{14, "Meal Type"},
                          Case{15, "Unknown"}, Case{-1, "Unknown"}})
        EXPECT_EQ(c.word, TextInfo::typeAsString(c.type).toUtf8()) << c.type;
    TextInfo w;
    ASSERT_TRUE(w.load(TextInfo::TI_GENDER, 1));
    EXPECT_EQ("Gender", w.typeAsString().toUtf8());
}

DABRIK_ENGINE_TESTS(TextInfos);

// Programs that start on one fresh database at once make the reference data once.
class ReferenceData : public EngineTest {};

TEST_P(ReferenceData, ProgramsAttachingAFreshDatabaseAtOnceMakeItOnce)
{
    const int programs = 8;
    std::vector<std::unique_ptr<zktest::ChildProcess>> started;
    // Each child gets the engine type and connection parameters of the same scratch database. They
    // are all started before the first wait, since waiting inside this loop would run them one
    // after another.
    for (int i = 0; i < programs; ++i)
        started.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_TEST_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8()}));
    for (auto &p : started) {
        ASSERT_TRUE(p->started());
        EXPECT_EQ(0, p->wait());
    }
    // The two operator counts together show that the only operator is admin. A program that
    // repeated the set-up would push one of these totals above its expected value.
    EXPECT_EQ(1, db.getRecordCount("operator", ""));
    EXPECT_EQ(1, db.getRecordCount("operator", "where username = 'admin'"));
    EXPECT_EQ(26, db.getRecordCount("textinfo", ""));
    EXPECT_EQ(1, db.getRecordCount("organisation", ""));
}

DABRIK_ENGINE_TESTS(ReferenceData);

} // namespace
