// The guest log record: its table and the logging values it holds without storing them.
#include "dabrik/VisitGuestLog.h"

// Defines the guest log's table and takes a caller's logging values into plain members. No column
// carries them, so reading a row does not bring them back.
db::db_fielddef VisitGuestLog::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},     {"member", db::DB_TYPE_INT32, 4, 0},
    {"name", db::DB_TYPE_TEXT, 64, 0},   {"town", db::DB_TYPE_TEXT, 64, 0},
    {"guests", db::DB_TYPE_INT32, 4, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef VisitGuestLog::IndexDefs[] = {
    {"primary", "id", 0},
    {nullptr, nullptr, 0},
};

// Neighbouring arguments share a type, so a swapped pair, such as terminal and operatorId,
// compiles without complaint; keep the order.
void VisitGuestLog::setStandardLoggingParams(int organisation, int facility,
                                             const zeviq::ZKString &location,
                                             const zeviq::ZKString &hostname, int terminal,
                                             int operatorId, int software)
{
    m_organisation = organisation;
    m_facility = facility;
    m_location = location;
    m_hostname = hostname;
    m_terminal = terminal;
    m_operator = operatorId;
    m_software = software;
}
