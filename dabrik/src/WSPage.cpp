// The page, menu and form tables of the web site.
#include "dabrik/WSPage.h"

// Describes the tables of pages, menus and forms, as column and index arrays that each end with a
// row whose name is null. All three tables begin with site and id and are indexed on that pair, so
// a query for one row has to give both: id 5 of site 1 and id 5 of site 2 are different rows.
db::db_fielddef WSPage::FieldDefs[] = {
    {"site", db::DB_TYPE_INT32, 4, 0},        {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"code", db::DB_TYPE_TEXT, 64, 0},        {"title", db::DB_TYPE_TEXT, 128, 0},
    {"keywords", db::DB_TYPE_TEXT, 512, 0},   {"description", db::DB_TYPE_TEXT, 1024, 0},
    {"contents", db::DB_TYPE_TEXT, 60000, 0}, {"cssstyles", db::DB_TYPE_TEXT, 1024, 0},
    {"extrahtml", db::DB_TYPE_TEXT, 1024, 0}, {"flags", db::DB_TYPE_INT32, 4, 0},
    {"brand", db::DB_TYPE_INT32, 4, 0},       {"creator", db::DB_TYPE_INT32, 4, 0},
    {"editor", db::DB_TYPE_INT32, 4, 0},      {nullptr, db::DB_TYPE_END, 0, 0},
};

// The second index leads with site too, so a page is looked up by its code within a site, not by
// the code alone.
db::db_indexdef WSPage::IndexDefs[] = {
    {"primary", "site,id", 1},
    {"secondary", "site,code", 1},
    {nullptr, nullptr, 0},
};

// A row has room for a page's number, code and address at once; the definition does not say which
// one applies, so a reader must choose.
db::db_fielddef WSMenu::FieldDefs[] = {
    {"site", db::DB_TYPE_INT32, 4, 0},           {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},          {"level", db::DB_TYPE_INT32, 4, 0},
    {"position", db::DB_TYPE_INT32, 4, 0},       {"title", db::DB_TYPE_TEXT, 128, 0},
    {"targettype", db::DB_TYPE_INT32, 4, 0},     {"targetname", db::DB_TYPE_TEXT, 32, 0},
    {"cssmenustyle", db::DB_TYPE_TEXT, 1024, 0}, {"csspagestyle", db::DB_TYPE_TEXT, 1024, 0},
    {"hidden", db::DB_TYPE_BOOLEAN, 1, 0},       {"linktype", db::DB_TYPE_INT32, 4, 0},
    {"pageid", db::DB_TYPE_INT32, 4, 0},         {"pagecode", db::DB_TYPE_TEXT, 64, 0},
    {"pageurl", db::DB_TYPE_TEXT, 1024, 0},      {nullptr, db::DB_TYPE_END, 0, 0},
};

// With site as the first column, the index also serves a query for all rows of one site, but not
// one by id alone.
db::db_indexdef WSMenu::IndexDefs[] = {
    {"primary", "site,id", 1},
    {nullptr, nullptr, 0},
};

db::db_fielddef WSForm::FieldDefs[] = {
    {"site", db::DB_TYPE_INT32, 4, 0},         {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},  {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"name", db::DB_TYPE_TEXT, 64, 0},         {"urlcancel", db::DB_TYPE_TEXT, 256, 0},
    {"urlsubmit", db::DB_TYPE_TEXT, 256, 0},   {"mailto", db::DB_TYPE_TEXT, 64, 0},
    {"mailsubject", db::DB_TYPE_TEXT, 64, 0},  {"qmxtitle", db::DB_TYPE_TEXT, 64, 0},
    {"qmxkeywords", db::DB_TYPE_TEXT, 256, 0}, {"qmxdescription", db::DB_TYPE_TEXT, 256, 0},
    {"preview", db::DB_TYPE_BOOLEAN, 1, 0},    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSForm::IndexDefs[] = {
    {"primary", "site,id", 1},
    {nullptr, nullptr, 0},
};
