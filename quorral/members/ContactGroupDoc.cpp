/*
 * Loads a group's record and titles the document from it; the id asked for is kept apart, so a
 * failed load does not lose it.
 */
#include "members/ContactGroupDoc.h"

IMPLEMENT_DYNCREATE(ContactGroupDoc, CDocument)

BOOL ContactGroupDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void ContactGroupDoc::setContactGroup(int id)
{
    m_groupId = id;
    m_group.clear();
    m_group.load(id);
    const zeviq::ZKString title = zeviq::ZKString::format("ContactGroup %d", m_group.id()) + " " +
                                  m_group.getString("name") + " " + m_group.getString("surname");
    SetTitle(CString(title));
}
