// The notes text of a contact, keyed by the contact's id.
#ifndef DABRIK_CONTACTNOTES_H
#define DABRIK_CONTACTNOTES_H

#include "dabrik/NotesRecord.h"

class ContactNotes : public NotesRecord<ContactNotes> {
public:
    static constexpr const char *TableName = "contactnotes";
};

#endif
