// ContactGroupDoc: the document of a contact group's page, which holds the group record.
#ifndef QUORRAL_GROUPS_CONTACTGROUPDOC_H
#define QUORRAL_GROUPS_CONTACTGROUPDOC_H

#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "mfc/CDocument.h"

class ContactGroupDoc : public CDocument {
    DECLARE_DYNCREATE(ContactGroupDoc)

public:
    // Loads the group and names the document after it; a group that does not load leaves
    // the empty record.
    void setContactGroup(int id);
    const ContactGroup &group() const { return m_group; }
    // The id the page was opened for, also when the group did not load.
    int groupId() const { return m_groupId; }

    BOOL OnNewDocument() override;

private:
    ContactGroup m_group;
    int m_groupId = 0;
};

#endif
