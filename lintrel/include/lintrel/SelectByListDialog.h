// The list picker: rows of text cells in a colour list, from which the user picks one.
#ifndef LINTREL_SELECTBYLISTDIALOG_H
#define LINTREL_SELECTBYLISTDIALOG_H

#include "lintrel/CColorListCtrl.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKValue.h"

// The picker's template in the library's resources and its controls.
constexpr UINT IDD_SELECT_BY_LIST = 821;
constexpr int IDC_SELECT_LIST = 1202;
constexpr int IDC_SELECT_DESCRIPTION = 1644;

struct SelectByListRow {
    zeviq::ZKArray<zeviq::ZKValue> cells;
    int color = -1; // the row's text colour; -1 is the list's own
};

class SelectByListDialog : public CDialog {
public:
    explicit SelectByListDialog(CWnd *parent = nullptr);

    void setCaption(const zeviq::ZKString &caption) { m_caption = caption; }
    // Left empty, the template's instruction stays.
    void setDescription(const zeviq::ZKString &description) { m_description = description; }
    const zeviq::ZKString &description() const { return m_description; }
    zeviq::ZKArray<zeviq::ZKString> &columns() { return m_columns; }
    zeviq::ZKArray<SelectByListRow> &rows() { return m_rows; }
    // The row the user picked, once the dialog ended with IDOK.
    int chosenRow() const { return m_chosen; }
    CColorListCtrl &list() { return m_list; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Puts the template into the library's resources; done when the library loads.
    static void registerTemplate();

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    void enableOk();

    CColorListCtrl m_list;
    int m_chosen = 0;
    zeviq::ZKArray<zeviq::ZKString> m_columns;
    zeviq::ZKArray<SelectByListRow> m_rows;
    zeviq::ZKString m_caption;
    zeviq::ZKString m_description;
};

#endif
