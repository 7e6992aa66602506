// Facilities: the sites and rooms at which visits are logged, numbered by the user, with their
// capacity.
#ifndef DABRIK_FACILITY_H
#define DABRIK_FACILITY_H

#include "dabrik/DataObject.h"

class Facility : public DataRecord<Facility> {
public:
    static constexpr const char *TableName = "facility";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    Facility() = default;
    Facility(const Facility &) = default;
    Facility &operator=(const Facility &) = default;
    ~Facility() override = default;

    // Inserts a facility that is not loaded (or any, when forced) under the number it holds;
    // updates a loaded one under the number it was read or last saved with, so that it can
    // take another number. The loaded flag is left alone.
    virtual bool save(bool force);
    // Deletes the row of the current number, loaded or not.
    virtual bool remove();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    zeviq::ZKString description() const { return getString(zeviq::zkName<"description">()); }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    // The most visitors present at once; 0 for no limit.
    int maxVisitors() const { return getInt32(zeviq::zkName<"maxvisitors">(), 0); }
    void maxVisitors(int value) { set(zeviq::zkName<"maxvisitors">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
};

#endif
