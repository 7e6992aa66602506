// The club web site's mailing lists and their subscribers.
#ifndef DABRIK_WSMAILINGLIST_H
#define DABRIK_WSMAILINGLIST_H

#include "dabrik/WSRecord.h"

// Lists and subscribers take their ids from one counter.
class WSMailingList : public WSRecord<WSMailingList> {
public:
    WSMailingList() { clear(); }
    static constexpr const char *TableName = "wsmailinglist";
    static constexpr int TableVersion = 2;
    static constexpr int IdCounter = 60;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">(), zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
};

// Its two indexes share the name "primary"; the database library gives the second a name
// of its own.
class WSMailingListMember : public WSRecord<WSMailingListMember> {
public:
    WSMailingListMember() { clear(); }
    static constexpr const char *TableName = "wsmailinglistmember";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 60;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int listid() const { return getInt32(zeviq::zkName<"listid">(), 0); }
    void listid(int value) { set(zeviq::zkName<"listid">(), value); }
    zeviq::ZKString email() const { return getString(zeviq::zkName<"email">(), zeviq::ZKString()); }
    void email(const zeviq::ZKString &value) { set(zeviq::zkName<"email">(), value); }
};

#endif
