// EditHeldEntryDialog: one insurance or licence a member holds, its category and its period,
// changed in the record only on OK. OK is offered only for a chosen category and a period that
// starts before it ends. Entry is the held record, Category its category record; the caller
// saves the record.
#ifndef QUORRAL_MEMBERS_EDITHELDENTRYDIALOG_H
#define QUORRAL_MEMBERS_EDITHELDENTRYDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKString.h"

// What tells the insurance dialog from the licence dialog.
struct HeldEntryKind {
    UINT templateId;
    const char *caption;
    const char *label;
};

template <class Entry, class Category>
class EditHeldEntryDialog : public CDialog {
public:
    enum Control {
        IDC_CATEGORY = 1658,
        IDC_VALIDFROM = 1568,
        IDC_PICKFROM = 1589,
        IDC_VALIDTO = 1570,
        IDC_PICKTO = 1647,
    };
    static constexpr int DateLength = 10;

    EditHeldEntryDialog(const HeldEntryKind &kind, Entry *record, CWnd *parent);
    ~EditHeldEntryDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Whether the values make a whole entry: a category and a period of at least two days.
    bool isComplete() const;

    Entry *m_record;
    int m_category = 0;
    zeviq::ZKDate m_validFrom, m_validTo;
    zeviq::ZKArray<Category> m_categories;
    zeviq::ZKString m_validFromText, m_validToText;
    int m_selected = -1;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    void onDateChanged(int id);
    void onDateLeft(int id);
    void pickDate(int id);

    bool m_filled = false;
    bool m_exchanging = false;
};

#endif
