// The visiting-speaker distances: the distance between two facilities, one row per pair.
#ifndef DABRIK_WZQDISTANCE_H
#define DABRIK_WZQDISTANCE_H

#include "dabrik/DataObject.h"

class WZQdistance : public DataRecord<WZQdistance> {
public:
    static constexpr const char *TableName = "wzqdistance";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    int facility1() const { return getInt32(zeviq::zkName<"facility1">(), 0); }
    void facility1(int value) { set(zeviq::zkName<"facility1">(), value); }
    int facility2() const { return getInt32(zeviq::zkName<"facility2">(), 0); }
    void facility2(int value) { set(zeviq::zkName<"facility2">(), value); }
    int distance() const { return getInt32(zeviq::zkName<"distance">(), 0); }
    void distance(int value) { set(zeviq::zkName<"distance">(), value); }

    static bool loadRecords(zeviq::ZKArray<WZQdistance> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<WZQdistance> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

    // The saved key is the pair the row was read with or last written with, (0, 0) at first.
    void clear() override;
    bool load(int facility1, int facility2);
    // Inserts when new or forced, else updates the row of the saved key; on success the
    // current pair becomes the saved key.
    bool save(bool force = false);
    // Deletes the row of the saved key, loaded or not.
    bool remove();

    bool operator==(const WZQdistance &other) const
    {
        return facility1() == other.facility1() && facility2() == other.facility2();
    }

private:
    zeviq::ZKString whereKey(int facility1, int facility2) const;
};

#endif
