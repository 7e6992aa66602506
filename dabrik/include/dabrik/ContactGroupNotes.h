// The notes text of a contact group, keyed by the group's id.
#ifndef DABRIK_CONTACTGROUPNOTES_H
#define DABRIK_CONTACTGROUPNOTES_H

#include "dabrik/NotesRecord.h"

class ContactGroupNotes : public NotesRecord<ContactGroupNotes> {
public:
    static constexpr const char *TableName = "contactgroupnotes";
};

#endif
