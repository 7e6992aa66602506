// SelectMultiplePassesDialog: chooses the passes to print from the valid ones (not cancelled,
// not expired), in two lists, with a filter by pass type; preselected codes that belong to no
// valid pass leave the card print queue.
#ifndef QUORRAL_SELECTMULTIPLEPASSESDIALOG_H
#define QUORRAL_SELECTMULTIPLEPASSESDIALOG_H

#include <vector>

#include "dabrik/Pass.h"
#include "dabrik/PassType.h"
#include "lintrel/CColorListCtrl.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

class SelectMultiplePassesDialog : public CDialog {
public:
    static constexpr UINT IDD = 823;
    static constexpr int IdcAvailable = 1202;
    static constexpr int IdcAdd = 1502;
    static constexpr int IdcRemove = 1572;
    static constexpr int IdcSelected = 1201;
    static constexpr int IdcFilter = 1558;

    explicit SelectMultiplePassesDialog(CWnd *parent = nullptr);

    // Fills the left-hand list: every loaded pass not chosen, of the type at that position of
    // the loaded types when given (-1: every type); a preselected code goes to the right.
    void fillAvailable(int typePosition);
    // How often the loaded pass at that index is on the right-hand list.
    int selectionCount(int index) const;

    CColorListCtrl &available() { return m_available; }
    CColorListCtrl &selected() { return m_selected; }

    zeviq::ZKArray<Pass> m_passes;
    zeviq::ZKArray<zeviq::ZKString> m_preselected;
    zeviq::ZKArray<PassType> m_types;
    int m_filter = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    zeviq::ZKString typeText(const Pass &pass) const;
    zeviq::ZKStringArray rowTexts(const Pass &pass, bool loadedTypes) const;
    void addSelectedRow(int index, bool loadedTypes);
    void moveToSelected();
    void moveToAvailable();
    void filterChosen();
    void fitColumns();
    void updateButtons();

    CColorListCtrl m_available;
    CColorListCtrl m_selected;
    std::vector<int> m_counts;
    bool m_filterFilled = false;
};

#endif
