// Stock levels: one row per item code with the pieces in stock and reserved.
#ifndef DABRIK_STOCK_H
#define DABRIK_STOCK_H

#include "dabrik/DataObject.h"

// The thread's last status after a booking refused because the code has too few pieces.
#define DABRIK_STATUS_NOT_ENOUGH_STOCK 0xC1003001u

class Stock : public DataRecord<Stock> {
public:
    static constexpr const char *TableName = "stock";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    Stock();

    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    int level() const { return getInt32(zeviq::zkName<"stocklevel">(), 0); }
    void level(int value) { set(zeviq::zkName<"stocklevel">(), value); }
    int reserved() const { return getInt32(zeviq::zkName<"stockreserved">(), 0); }
    void reserved(int value) { set(zeviq::zkName<"stockreserved">(), value); }
    int available() const { return level() - reserved(); }

    static bool loadRecords(zeviq::ZKArray<Stock> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<Stock> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

    // The row of a code, compared in its stored form (see StoredCode.h).
    bool load(const zeviq::ZKString &code);
    // Inserts when new or forced, else updates the row of the record's code; an update that
    // finds no row of that code fails.
    virtual bool save(bool forceInsert);
    // Deletes the row of the record's code; a record that was not loaded gives true.
    virtual bool remove();

    // The levels of a code, each read or changed under the code's record lock (type 5), which
    // is taken without waiting: a lock held by another workstation fails the call at once.
    // After a false or 0 the thread's last status says why: DB_STATUS_LOCKED for a refused
    // lock, DB_STATUS_NO_ROW for a code without a row, DABRIK_STATUS_NOT_ENOUGH_STOCK for too
    // few pieces, ZK_STATUS_INVALID_ARGUMENT for a code that cannot be stored, a quantity out
    // of range or a change that would take a level past the 32-bit range; else the
    // database's. A change is true only when it was stored. item is the item id a new row
    // gets.
    static int getItemForCode(const zeviq::ZKString &code);
    static int available(int item, const zeviq::ZKString &code);
    static int level(int item, const zeviq::ZKString &code);
    static bool isAvailable(int item, const zeviq::ZKString &code, int quantity);
    // level >= 0; creates the row when missing.
    static bool setLevel(int item, const zeviq::ZKString &code, int level);
    // quantity > 0; creates the row when missing.
    static bool add(int item, const zeviq::ZKString &code, int quantity);
    // When at least the quantity is available; a negative quantity lowers the reservation,
    // never below 0.
    static bool reserve(int item, const zeviq::ZKString &code, int quantity);
    static bool reserve(const zeviq::ZKString &code, int quantity);
    // When at least the quantity is in stock; the level (and with alsoReserved the
    // reservation) goes down by it, never below 0.
    static bool use(int item, const zeviq::ZKString &code, int quantity, bool alsoReserved);
    static bool use(const zeviq::ZKString &code, int quantity, bool alsoReserved);
    // Sets the flag, creating the row when missing; reads it (false without a row).
    static bool orderedOnRequest(int item, const zeviq::ZKString &code, bool flag);
    static bool orderedOnRequest(int item, const zeviq::ZKString &code);
    static bool remove(int item, const zeviq::ZKString &code);

    // Writes under the code's lock those of item, level, reservation and flag in which
    // `edited` differs from `asLoaded`, onto the row as it is now (made when missing), so that
    // what other workstations booked meanwhile stays. For a record a caller edits at length.
    static bool saveChanges(const Stock &asLoaded, const Stock &edited);

private:
    zeviq::ZKString whereCode() const;
};

#endif
