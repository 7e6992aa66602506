// SelectFieldsDialog: a check-box list of texts the caller fills before it runs and reads
// after OK; a click on a row's check box toggles it.
#ifndef QUORRAL_SELECTFIELDSDIALOG_H
#define QUORRAL_SELECTFIELDSDIALOG_H

#include "QuorralResources.h"
#include <functional>
#include <memory>

#include "lintrel/CColorListCtrl.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKFlags32.h"
#include "zeviq/ZKString.h"

class ReportField;
class QObject;
class QTableView;

struct SelectFieldRecord {
    int item = 0;
    zeviq::ZKString text;
    bool selected = false;
};

class SelectFieldsDialog : public CDialog {
public:
    static constexpr UINT IDD = 832;
    static constexpr int IdcList = 1202;
    // The check box of a row ends this far from the row's left edge.
    static constexpr int CheckBoxWidth = 15;

    explicit SelectFieldsDialog(UINT captionId, CWnd *parent = nullptr);
    explicit SelectFieldsDialog(const zeviq::ZKString &caption, CWnd *parent = nullptr);
    ~SelectFieldsDialog() override;

    void fillFromReportFields(const zeviq::ZKArray<ReportField> &fields,
                              const zeviq::ZKFlags32 &set);
    void setItems(const zeviq::ZKArray<SelectFieldRecord> &rows);
    void getItems(zeviq::ZKArray<SelectFieldRecord> &rows) const;

    CColorListCtrl &list() { return m_list; }
    // A click on the list at x within the row; toggles the row's tick when on its check box.
    void clickRow(int row, int x);

    // The check-box pictures among the program's icons: 312 empty, 315 ticked, 313 crossed.
    static constexpr UINT IconEmpty = quorral::IconEmptyBox;
    static constexpr UINT IconTicked = quorral::IconTickedBox;
    static constexpr UINT IconCrossed = quorral::IconCrossedBox;
    static void addBoxIcons();
    // Empties the list and leaves it one column without a title and the pictures as its
    // state images.
    static void clearBoxList(CColorListCtrl &list);
    // Hands each left press on the first column of the view's rows to click, with the row and
    // the place in it; the filter belongs to the view.
    static void onRowPress(QTableView *view, std::function<void(int row, int x)> click);

    zeviq::ZKArray<SelectFieldRecord> items;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    zeviq::ZKString m_caption;
    CColorListCtrl m_list;
};

#endif
