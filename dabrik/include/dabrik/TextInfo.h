// Text-info words: the editable word lists (relationships, genders, titles, meal types and
// others), each word keyed by its list's type and its id within the list; and the open job
// that fills the first lists of a new database.
#ifndef DABRIK_TEXTINFO_H
#define DABRIK_TEXTINFO_H

#include "dabrik/DataObject.h"

class TextInfo : public DataRecord<TextInfo> {
public:
    static constexpr const char *TableName = "textinfo";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum Type {
        TI_NONE = 0,
        TI_RELATIONSHIP = 1,
        TI_GENDER = 2,
        TI_TITLE = 3,
        TI_COUNTY = 4,
        TI_HORSE_TYPE = 5,
        TI_HORSE_BREED = 6,
        TI_HORSE_COLOR = 7,
        TI_HORSE_EQUIPMENT_CATEGORY = 8,
        TI_BUSINESS_CATEGORY = 9,
        TI_HORSE_EVENT_CATEGORY = 10,
        TI_HORSEBOX_MAKE = 11,
        TI_HORSE_GENDER = 12,
        TI_BRUNNOLT_VOUCHERCODE = 13,
        TI_MEALTYPE = 14,
    };

    TextInfo() = default;
    TextInfo(const TextInfo &) = default;
    TextInfo &operator=(const TextInfo &) = default;
    ~TextInfo() override = default;

    // The word of that type and id.
    bool load(int type, int id);
    // Inserts a word that is not loaded (or any, when forced) under the type and id it holds;
    // updates a loaded one under the type and id it was read or last saved with, so a word can
    // change its id or type. The loaded flag is left alone.
    virtual bool save(bool force);
    // Deletes the row of the type and id the word was read or last saved with; false, running
    // nothing, for a word that is not loaded.
    virtual bool remove();

    // Ordered by type and id unless an order is given.
    static bool loadRecords(zeviq::ZKArray<TextInfo> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<TextInfo> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecordsOfType(int type, zeviq::ZKArray<TextInfo> &records,
                                  const zeviq::ZKString &order);

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString text() const { return getString(zeviq::zkName<"vtext">()); }
    void text(const zeviq::ZKString &value) { set(zeviq::zkName<"vtext">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    // Words are equal when their types and ids are.
    bool operator==(const TextInfo &other) const
    {
        return id() == other.id() && type() == other.type();
    }

    // The display word of a type from the string tables (section "TextInfo", the type's key
    // word; "UNKNOWN" for a type outside the table); empty when the tables lack it.
    zeviq::ZKString typeAsString() const { return typeAsString(type()); }
    static zeviq::ZKString typeAsString(int type);

    // The open job "checkTextInfo": fills each of the first lists that has no words, once per
    // database (option "tablecheck" / "TextInfo").
    static unsigned checkTextInfo(void *argument);
};

#endif
