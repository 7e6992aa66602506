// Organisations: the clubs or bodies whose memberships are kept apart; and the open job that
// makes sure one exists.
#ifndef DABRIK_ORGANISATION_H
#define DABRIK_ORGANISATION_H

#include "dabrik/DataObject.h"

class Organisation : public DataRecord<Organisation> {
public:
    static constexpr const char *TableName = "organisation";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 28;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    Organisation() = default;
    Organisation(const Organisation &) = default;
    Organisation &operator=(const Organisation &) = default;
    ~Organisation() override = default;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    // The open job "checkOrganisationInfo": a database without organisations gets "Default".
    static unsigned checkOrganisationInfo(void *argument);
};

#endif
