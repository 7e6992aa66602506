// EditHistoryEntryDialog: the date and text of one history entry (dialog 804), changed in the
// record only on OK; a stored entry keeps its date. The caller saves the record.
#ifndef QUORRAL_MEMBERS_EDITHISTORYENTRYDIALOG_H
#define QUORRAL_MEMBERS_EDITHISTORYENTRYDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class History;

class EditHistoryEntryDialog : public CDialog {
public:
    static constexpr UINT IDD = 804;
    enum Control { IDC_DATE = 1566, IDC_TEXT = 1644 };
    static constexpr int DateLength = 10;

    EditHistoryEntryDialog(History *record, CWnd *parent);
    ~EditHistoryEntryDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    zeviq::ZKString m_text, m_date;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    void checkDate();

    History *m_record;
    bool m_exchanging = false;
};

#endif
