// The two payment-notification tables, which share their columns.
#include "dabrik/PaypalIpn.h"

namespace dabrik {

db::db_fielddef PaypalIpnFieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"vtext", db::DB_TYPE_TEXT, 4096, 0},
    // A date and time: the column is read and written as a local time.
    {"tstamp", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef PaypalIpnIndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

} // namespace dabrik

db::db_fielddef *PaypalIpnReceived::FieldDefs = dabrik::PaypalIpnFieldDefs;
db::db_indexdef *PaypalIpnReceived::IndexDefs = dabrik::PaypalIpnIndexDefs;
db::db_fielddef *PaypalIpnResponse::FieldDefs = dabrik::PaypalIpnFieldDefs;
db::db_indexdef *PaypalIpnResponse::IndexDefs = dabrik::PaypalIpnIndexDefs;
