// ConfirmMemberEntryDialog: shown before a visit is logged when there is something to say
// about it: the member's photo, name, gender and type, the warnings in red and the member's
// flag texts in the member's status colour. The operator accepts or cancels the visit.
#ifndef QUORRAL_CONFIRMMEMBERENTRYDIALOG_H
#define QUORRAL_CONFIRMMEMBERENTRYDIALOG_H

#include "dabrik/Member.h"
#include "lintrel/CHtmlStatic.h"
#include "lintrel/CPicture.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class ConfirmMemberEntryDialog : public CDialog {
public:
    static constexpr UINT IDD = 800;
    static constexpr int IdcPhoto = 1627;
    static constexpr int IdcSummary = 1612;
    static constexpr int IdcEditMember = 1575;
    // Centred both ways, scaled to the control with its proportions kept.
    static constexpr int PhotoMode = 0x322;

    explicit ConfirmMemberEntryDialog(CWnd *parent = nullptr);
    ~ConfirmMemberEntryDialog() override;

    // The summary's HTML for the loaded member.
    zeviq::ZKString summary() const;
    const Member &member() const { return m_member; }
    CHtmlStatic &summaryControl() { return m_summary; }
    CPictureCtrl &photoControl() { return m_photo; }

    int m_mode = 1;
    int m_memberId = 0;
    // The organisation of the visit being logged, whose record of the member is shown.
    int m_organisation = 0;
    zeviq::ZKString m_warnings;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void build();

    Member m_member;
    CPictureCtrl m_photo;
    CHtmlStatic m_summary;
};

#endif
