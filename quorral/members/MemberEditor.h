// MemberEditor and theMemberEditor: the back office's one way to add a member, edit one and
// pick one to edit. It holds the member's record lock while the member sheet runs and tells
// every open view afterwards (hint 4, the contact id as the object).
#ifndef QUORRAL_MEMBERS_MEMBEREDITOR_H
#define QUORRAL_MEMBERS_MEMBEREDITOR_H

class CWnd;
class CZeviqApp;
class ContactGroup;

class MemberEditor {
public:
    static constexpr int LockContact = 1;
    static constexpr int HintMemberChanged = 4;
    static constexpr unsigned LockQuestion = 20148;

    void setApp(CZeviqApp *app) { m_app = app; }
    // The id of the contact added; 0 when nothing was stored.
    int addMember(CWnd *parent, ContactGroup *group);
    void editMember(CWnd *parent, int contactId, ContactGroup *group);
    void selectAndEditMember(CWnd *parent);

private:
    // Takes the lock; when another holds it, asks and takes it by force on Yes.
    static bool lock(int contactId);
    void broadcast(int contactId) const;

    CZeviqApp *m_app = nullptr;
};

extern MemberEditor theMemberEditor;

#endif
