// The receipt layouts of the point of sale: one template text per receipt number and part.
#ifndef DABRIK_POSRECEIPT_H
#define DABRIK_POSRECEIPT_H

#include "dabrik/DataObject.h"

class PosReceipt : public DataRecord<PosReceipt> {
public:
    static constexpr const char *TableName = "posreceipt";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    PosReceipt() { clear(); }
    // Empties the values and forgets the remembered receipt and part.
    void clear() override;
    // Remembers the receipt number and the part name: the row that save updates.
    void saveIdentifier() override;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString param() const { return getString(zeviq::zkName<"param">(), zeviq::ZKString()); }
    void param(const zeviq::ZKString &value) { set(zeviq::zkName<"param">(), value); }
    zeviq::ZKString text() const { return getString(zeviq::zkName<"vtext">(), zeviq::ZKString()); }
    void text(const zeviq::ZKString &value) { set(zeviq::zkName<"vtext">(), value); }

    virtual bool load(int id, const zeviq::ZKString &param);
    // Inserts when not loaded or forced, else updates the row of the remembered key.
    virtual bool save(bool forceInsert);

    bool operator==(const PosReceipt &other) const
    {
        return id() == other.id() && param() == other.param();
    }

    static bool loadRecords(zeviq::ZKArray<PosReceipt> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<PosReceipt> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

    // The text of a part; false, and text emptied, when the part is missing.
    static bool getText(int id, const zeviq::ZKString &param, zeviq::ZKString &text);
    // Updates the part's text, or inserts the part.
    static void setText(int id, const zeviq::ZKString &param, const zeviq::ZKString &text);
    // Deletes every part of the receipt.
    static void removeRecordsForId(int id);

    // The open job: on an empty table, writes the default layout, receipt 0.
    static unsigned checkPosReceipt(void *);

private:
    int m_savedId = 0;
    zeviq::ZKString m_savedParam;
};

#endif
