// The forum tables of the web site.
#include "dabrik/WSForum.h"

// Describes three tables as plain data, each by one array of columns and one of indexes. An
// article row points to its topic through topicid and a topic to its group through groupid. The
// arrays carry no length: a row with a null name ends each, so a new column or index goes in
// before that row.
db::db_fielddef WSForumGroup::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"title", db::DB_TYPE_TEXT, 64, 0},
    {"active", db::DB_TYPE_BOOLEAN, 1, 0},    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSForumGroup::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

// The last three columns before the end row are stored values that nothing here derives from the
// article rows, so code that writes articles must keep them in step.
db::db_fielddef WSForumTopic::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"groupid", db::DB_TYPE_INT32, 4, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},
    {"title", db::DB_TYPE_TEXT, 64, 0},
    {"active", db::DB_TYPE_BOOLEAN, 1, 0},
    {"articlecount", db::DB_TYPE_INT32, 4, 0},
    {"lastarticleowner", db::DB_TYPE_INT32, 4, 0},
    {"lastarticledate", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSForumTopic::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "groupid", 0},
    {nullptr, nullptr, 0},
};

db::db_fielddef WSForumArticle::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"topicid", db::DB_TYPE_INT32, 4, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},       {"title", db::DB_TYPE_TEXT, 64, 0},
    {"message", db::DB_TYPE_TEXT, 60000, 0},  {"active", db::DB_TYPE_BOOLEAN, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSForumArticle::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "topicid", 0},
    {nullptr, nullptr, 0},
};
