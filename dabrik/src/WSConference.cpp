// The conference, booking and delegate tables of the web site, and the coded save.
#include "dabrik/WSConference.h"

#include "dabrik/ScanCodePrefix.h"

// One custom booking-form block of a conference: whether to ask, the kind of answer, the
// prompt, the choices and the title.
#define WS_CUSTOM_BLOCK(n)                                                                         \
    {"ask_custom" #n, db::DB_TYPE_BOOLEAN, 1, 0}, {"type_custom" #n, db::DB_TYPE_INT8, 1, 0},      \
        {"prompt_custom" #n, db::DB_TYPE_TEXT, 256, 0},                                            \
        {"select_custom" #n, db::DB_TYPE_TEXT, 256, 0},                                            \
        {"title_custom" #n, db::DB_TYPE_TEXT, 64, 0},

// Lays out the tables for conferences, their bookings and the delegates, and gives bookings and
// delegates a shared save that makes a code from the row's id. A booking names its conference, and
// a delegate names both conference and booking. The conference row holds what the booking form
// asks and the delegate row holds the answers, so the two lists of columns have to be changed
// together. The null name at the end of each list stops the code that walks it, so new columns go
// before it.
db::db_fielddef WSConference::FieldDefs[] = {
    {"site", db::DB_TYPE_INT32, 4, 0},
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},
    {"title", db::DB_TYPE_TEXT, 64, 0},
    {"description", db::DB_TYPE_TEXT, 1024, 0},
    {"cost", db::DB_TYPE_TEXT, 256, 0},
    {"duration", db::DB_TYPE_INT32, 4, 0},
    {"placestotal", db::DB_TYPE_INT32, 4, 0},
    {"placestaken", db::DB_TYPE_INT32, 4, 0},
    {"startdate", db::DB_TYPE_DATE, 8, 0},
    {"expires", db::DB_TYPE_DATE, 8, 0},
    {"maxdelegates", db::DB_TYPE_INT32, 4, 0},
    {"notify_name", db::DB_TYPE_TEXT, 64, 0},
    {"notify_email", db::DB_TYPE_TEXT, 64, 0},
    {"reply_name", db::DB_TYPE_TEXT, 64, 0},
    {"reply_email", db::DB_TYPE_TEXT, 64, 0},
    {"ask_gender", db::DB_TYPE_BOOLEAN, 1, 0},
    {"ask_birthday", db::DB_TYPE_BOOLEAN, 1, 0},
    {"ask_company", db::DB_TYPE_BOOLEAN, 1, 0},
    {"ask_address", db::DB_TYPE_BOOLEAN, 1, 0},
    {"ask_phone", db::DB_TYPE_BOOLEAN, 1, 0},
    {"ask_mobile", db::DB_TYPE_BOOLEAN, 1, 0},
    {"ask_email", db::DB_TYPE_BOOLEAN, 1, 0},
    {"ask_emergency", db::DB_TYPE_BOOLEAN, 1, 0},
    {"ask_medical", db::DB_TYPE_BOOLEAN, 1, 0},
    {"prompt_medical", db::DB_TYPE_TEXT, 256, 0},
    {"title_medical", db::DB_TYPE_TEXT, 64, 0},
    {"ask_disability", db::DB_TYPE_BOOLEAN, 1, 0},
    {"prompt_disability", db::DB_TYPE_TEXT, 256, 0},
    {"title_disability", db::DB_TYPE_TEXT, 64, 0},
    {"ask_notes", db::DB_TYPE_BOOLEAN, 1, 0},
    {"prompt_notes", db::DB_TYPE_TEXT, 256, 0},
    {"title_notes", db::DB_TYPE_TEXT, 64, 0},
    WS_CUSTOM_BLOCK(1) WS_CUSTOM_BLOCK(2) WS_CUSTOM_BLOCK(3) WS_CUSTOM_BLOCK(4) WS_CUSTOM_BLOCK(5)
        WS_CUSTOM_BLOCK(6) WS_CUSTOM_BLOCK(7) WS_CUSTOM_BLOCK(8){nullptr, db::DB_TYPE_END, 0, 0},
};

// Both keys begin with the site, so ids and codes are unique only within one site: two sites may
// each have a conference 1. A lookup has to give the site as well to be sure of one row.
db::db_indexdef WSConference::IndexDefs[] = {
    {"primary", "site,id", 1},
    {"secondary", "site,code", 1},
    {nullptr, nullptr, 0},
};

#undef WS_CUSTOM_BLOCK

// There is no site column here, unlike in the conference table; the id and the code are each
// unique over the whole table.
db::db_fielddef WSConferenceBooking::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"code", db::DB_TYPE_TEXT, 32, 0},
    {"conference", db::DB_TYPE_INT32, 4, 0},  {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"placestaken", db::DB_TYPE_INT32, 4, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},       {nullptr, db::DB_TYPE_END, 0, 0},
};

// The code is unique, so two bookings with the same code, even an empty one, cannot both be
// stored. The conference index is not unique, since a conference takes many bookings.
db::db_indexdef WSConferenceBooking::IndexDefs[] = {
    {"idx1", "id", 1},
    {"idx2", "code", 1},
    {"idx3", "conference", 0},
    {nullptr, nullptr, 0},
};

// The columns custom1 to custom8 answer the eight custom blocks of the conference, so block 3 with
// its prompt_custom3 is answered in custom3. A ninth block needs a further column here. In the
// same way medical, disability and notes answer the questions with those names.
db::db_fielddef WSConferenceDelegate::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},
    {"conference", db::DB_TYPE_INT32, 4, 0},
    {"booking", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"title", db::DB_TYPE_TEXT, 8, 0},
    {"name", db::DB_TYPE_TEXT, 32, 0},
    {"surname", db::DB_TYPE_TEXT, 32, 0},
    {"gender", db::DB_TYPE_INT32, 4, 0},
    {"birthday", db::DB_TYPE_DATE, 8, 0},
    {"company", db::DB_TYPE_TEXT, 64, 0},
    {"street", db::DB_TYPE_TEXT, 256, 0},
    {"town", db::DB_TYPE_TEXT, 48, 0},
    {"county", db::DB_TYPE_TEXT, 48, 0},
    {"postcode", db::DB_TYPE_TEXT, 16, 0},
    {"country", db::DB_TYPE_TEXT, 48, 0},
    {"phone", db::DB_TYPE_TEXT, 20, 0},
    {"mobile", db::DB_TYPE_TEXT, 20, 0},
    {"email", db::DB_TYPE_TEXT, 64, 0},
    {"notes", db::DB_TYPE_TEXT, 1024, 0},
    {"medical", db::DB_TYPE_TEXT, 1024, 0},
    {"disability", db::DB_TYPE_TEXT, 1024, 0},
    {"emergency_name", db::DB_TYPE_TEXT, 64, 0},
    {"emergency_phone", db::DB_TYPE_TEXT, 20, 0},
    {"custom1", db::DB_TYPE_TEXT, 1024, 0},
    {"custom2", db::DB_TYPE_TEXT, 1024, 0},
    {"custom3", db::DB_TYPE_TEXT, 1024, 0},
    {"custom4", db::DB_TYPE_TEXT, 1024, 0},
    {"custom5", db::DB_TYPE_TEXT, 1024, 0},
    {"custom6", db::DB_TYPE_TEXT, 1024, 0},
    {"custom7", db::DB_TYPE_TEXT, 1024, 0},
    {"custom8", db::DB_TYPE_TEXT, 1024, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSConferenceDelegate::IndexDefs[] = {
    {"idx1", "id", 1},
    {"idx2", "code", 1},
    {"idx3", "conference", 0},
    {nullptr, nullptr, 0},
};

template <class T>
bool WSCodedRecord<T>::save()
{
    // The base class depends on T, so saveRow() is found only through "this".
    return this->saveRow(T::IdCounter, false, zeviq::ZKString(), [this] {
        // The code is built from the id, so this step has to run once the id is known. The object
        // type picks the prefix, which lets bookings and delegates share this method.
        code(ScanCodePrefix::generateCode(this->id(), T::ObjectType, 0));
    });
}

// The body of save() stands in this source file, so other files can link only to the types
// instantiated here. Another coded record type needs its own line.
template class WSCodedRecord<WSConferenceBooking>;
template class WSCodedRecord<WSConferenceDelegate>;
