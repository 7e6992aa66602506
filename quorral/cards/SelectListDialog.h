// SelectListDialog: a check list of texts; a click on an item's check mark chooses it or not.
#ifndef QUORRAL_SELECTLISTDIALOG_H
#define QUORRAL_SELECTLISTDIALOG_H

#include <vector>

#include "lintrel/CColorListCtrl.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class SelectListDialog : public CDialog {
public:
    static constexpr UINT IDD = 822;
    static constexpr int IdcList = 1202;
    // The check mark's width at the start of a row.
    static constexpr int CheckWidth = 16;

    struct Item {
        zeviq::ZKString text;
        COLORREF colour = 0;
    };

    SelectListDialog(UINT titleId, CWnd *parent = nullptr);

    // A click at x (from the row's left edge) on the row: only the check mark toggles.
    void clickAt(int row, int x);
    bool isChosen(int item) const;
    void choose(int item, bool chosen);

    zeviq::ZKString m_title;
    std::vector<Item> m_items;
    // Bit i: item i chosen.
    std::vector<bool> m_chosen;

    CColorListCtrl &list() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    CColorListCtrl m_list;
};

#endif
