// The text-info word record: its key by type and id, saves under the key it was read with,
// type words, and the job that fills the first word lists.
#include "dabrik/TextInfo.h"

#include "dabrik/Dabrik.h"

using zeviq::ZKString;

// Keeps lists of words, such as titles and relationships, in one table where the type tells the
// lists apart. A record remembers the key it was read with, and remove and a keyed save go by that
// key, so saveIdentifier has to follow each successful save. The static loaders add a where clause
// and an order to the ones in DataRecord. checkTextInfo fills the lists that are still empty,
// going through the same save.
db::db_fielddef TextInfo::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"type", db::DB_TYPE_INT32, 4, 0},
    {"vtext", db::DB_TYPE_TEXT, 64, 0},       {nullptr, db::DB_TYPE_END, 0, 0},
};

// Ids repeat between types: 1 is Father among the relationships and Mr among the titles, so only
// type and id together name a row.
db::db_indexdef TextInfo::IndexDefs[] = {
    {"primary", "type,id", 1},
    {nullptr, nullptr, 0},
};

namespace {

// Groups the words by type and then by id, for callers that pass an empty order.
ZKString defaultOrder() { return ZKString("order by type, id"); }

// One word to be stored at first fill, with the id it gets within its list.
struct Word {
    int id;
    const char *text;
    unsigned resource; // the word from the library's string resources, when not 0
};

struct WordList {
    int type;
    std::vector<Word> words;
};

} // namespace

bool TextInfo::load(int type, int id)
{
    return loadWhere(ZKString::format("where %s = %d and %s = %d", identifier("id"), id,
                                      identifier("type"), type));
}

// The saved key moves on only when the write succeeded. After a failure it still names the row as
// it stands in the table, so the save can be repeated.
bool TextInfo::save(bool force)
{
    const bool done = saveRecord(SaveKeyed, IdCounter, force);
    if (done)
        saveIdentifier();
    return done;
}

// Goes by the key read or saved last, so a type or id changed in memory does not lead to another
// row.
bool TextInfo::remove() { return removeRecord(RemoveLoadedOnly, whereSavedKey()); }

bool TextInfo::loadRecords(zeviq::ZKArray<TextInfo> &records, const ZKString &where,
                           const ZKString &order)
{
    return DataRecord::loadRecords(records, where, order.isEmpty() ? defaultOrder() : order);
}

bool TextInfo::loadRecords(zeviq::ZKList<TextInfo> &records, const ZKString &where,
                           const ZKString &order)
{
    return DataRecord::loadRecords(records, where, order.isEmpty() ? defaultOrder() : order);
}

bool TextInfo::loadRecordsOfType(int type, zeviq::ZKArray<TextInfo> &records, const ZKString &order)
{
    return loadRecords(records, ZKString::format("where %s = %d", identifier("type"), type), order);
}

// The type is used directly as the index, so the words must stand in the order of the TI_
// constants, starting at 0. A new constant needs its word at the same place and a new upper bound
// in the range check.
ZKString TextInfo::typeAsString(int type)
{
    static const char *const keys[] = {"TI_NONE",
                                       "TI_RELATIONSHIP",
                                       "TI_GENDER",
                                       "TI_TITLE",
                                       "TI_COUNTY",
                                       "TI_HORSE_TYPE",
                                       "TI_HORSE_BREED",
                                       "TI_HORSE_COLOR",
                                       "TI_HORSE_EQUIPMENT_CATEGORY",
                                       "TI_BUSINESS_CATEGORY",
                                       "TI_HORSE_EVENT_CATEGORY",
                                       "TI_HORSEBOX_MAKE",
                                       "TI_HORSE_GENDER",
                                       "TI_BRUNNOLT_VOUCHERCODE",
                                       "TI_MEALTYPE"};
    // The range check comes before the array is read; a negative type or one above TI_MEALTYPE
    // gets the text of UNKNOWN.
    const char *key = type >= TI_NONE && type <= TI_MEALTYPE ? keys[type] : "UNKNOWN";
    return theDabrik.loadString("TextInfo", key, ZKString());
}

// Runs as upgrade step 1 of TextInfo and always returns 0, so a word that could not be saved does
// not fail the job.
unsigned TextInfo::checkTextInfo(void *)
{
    static const WordList lists[] = {
        {TI_RELATIONSHIP,
         {{1, "Father", 0},
          {2, "Mother", 0},
          {3, "HusbandWife", 0},
          {4, "Partner", 0},
          {5, "UncleAunt", 0},
          {6, "Son", 0},
          {7, "Daughter", 0},
          {8, "Brother", 0},
          {9, "Sister", 0},
          {10, "Nephew", 0},
          {11, "Niece", 0},
          {12, "Grandfather", 0},
          {13, "Grandmother", 0},
          {14, "Family Friend", 0}}},
        {TI_GENDER, {{0, "Unknown", 20173}, {1, "Male", 20129}, {2, "Female", 20124}}},
        {TI_TITLE,
         {{1, "Mr", 0}, {2, "Mrs", 0}, {3, "Miss", 0}, {4, "Ms", 0}, {5, "Dr", 0}, {6, "Rev", 0}}},
        {TI_MEALTYPE, {{1, "Breakfast", 0}, {2, "Lunch", 0}, {3, "Dinner", 0}}},
    };
    // Saves that fail are not tried again: a list is filled once, and one the users emptied
    // later stays empty.
    theDabrik.runUpgrade("TextInfo", 1, [](db::DBGeneralDatabase &db) {
        // Each list is judged by itself: if titles exist but no meal types do, only the meal types
        // are filled in.
        for (const WordList &list : lists) {
            if (db.getRecordCount(
                    TableName,
                    ZKString::format("where %s = %d", db.sqlIdentifier("type"), list.type)) != 0)
                continue;
            TextInfo word;
            for (const Word &w : list.words) {
                // The same object serves for all words of a list; without the clear, a word would
                // start with the loaded state and saved key of the one before it.
                word.clear();
                word.id(w.id);
                word.type(list.type);
                // The text from the resources wins where there is one. With a resource of 0, or
                // one that gives an empty string, the English word in the list is used.
                const ZKString resource =
                    w.resource ? ZKString::fromResource(w.resource) : ZKString();
                word.text(resource.isEmpty() ? ZKString(w.text) : resource);
                word.save(false);
            }
        }
        return 0u;
    });
    return 0;
}
