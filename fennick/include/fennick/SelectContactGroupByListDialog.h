// SelectContactGroupByListDialog: the alphabetic list of contact groups (dialog 815).
#ifndef FENNICK_SELECTCONTACTGROUPBYLISTDIALOG_H
#define FENNICK_SELECTCONTACTGROUPBYLISTDIALOG_H

#include "lintrel/CColorListCtrl.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

#include <vector>

class SelectContactGroupByListDialog : public CDialog {
public:
    static constexpr UINT IDD = 815;
    enum Control {
        IDC_LIST = 1200,
        IDC_LETTER_A = 1100, // to 1125 for "Z"
        IDC_LETTER_ALL = 1126,
    };
    struct Row {
        int id = 0;
        zeviq::ZKString name;
    };

    SelectContactGroupByListDialog();
    ~SelectContactGroupByListDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    int chosenId() const { return m_chosenId; }
    CColorListCtrl &list() { return m_list; }

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void fill(char16_t letter);
    void sortBy(int column);
    void showRows();
    void updateOk();

    int m_chosenId = 0;
    std::vector<Row> m_rows;
    std::vector<int> m_shown;
    CColorListCtrl m_list;
};

#endif
