// The mailing-list tables of the web site.
#include "dabrik/WSMailingList.h"

// Describes the tables of mailing lists and of their members, as column and index arrays that each
// end with a row whose name is null. A member row names its list by number in listid, and nothing
// in the definitions stops a member row from outliving its list.
db::db_fielddef WSMailingList::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},
    {"site", db::DB_TYPE_INT32, 4, 0},
    {"name", db::DB_TYPE_TEXT, 64, 0},
    {"senderemail", db::DB_TYPE_TEXT, 64, 0},
    {"sendername", db::DB_TYPE_TEXT, 64, 0},
    {"subscription", db::DB_TYPE_BOOLEAN, 1, 0},
    {"publicflag", db::DB_TYPE_BOOLEAN, 1, 0},
    {"memberflag", db::DB_TYPE_BOOLEAN, 1, 0},
    {"automemberflag", db::DB_TYPE_BOOLEAN, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSMailingList::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

// Both contactid and contactmail are numbers, while name, surname and email hold text in the row
// itself, so a row can be read without another table.
db::db_fielddef WSMailingListMember::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"listid", db::DB_TYPE_INT32, 4, 0},
    {"contactid", db::DB_TYPE_INT32, 4, 0},   {"contactmail", db::DB_TYPE_INT32, 4, 0},
    {"title", db::DB_TYPE_TEXT, 8, 0},        {"name", db::DB_TYPE_TEXT, 32, 0},
    {"surname", db::DB_TYPE_TEXT, 32, 0},     {"email", db::DB_TYPE_TEXT, 64, 0},
    {"vcode", db::DB_TYPE_TEXT, 64, 0},       {"verified", db::DB_TYPE_BOOLEAN, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSMailingListMember::IndexDefs[] = {
    {"primary", "id", 1},
    {"primary", "listid", 0},
    {nullptr, nullptr, 0},
};
