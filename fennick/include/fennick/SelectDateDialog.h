// SelectDateDialog: one date in a date picker that shows and takes the configured date
// format (dialog 814).
#ifndef FENNICK_SELECTDATEDIALOG_H
#define FENNICK_SELECTDATEDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKString.h"

class SelectDateDialog : public CDialog {
public:
    static constexpr UINT IDD = 814;
    enum Control { IDC_DATE = 1509 };

    SelectDateDialog(const zeviq::ZKDate &date, CWnd *parent);
    ~SelectDateDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    const zeviq::ZKDate &date() const { return m_date; }

private:
    zeviq::ZKDate m_date;
    zeviq::ZKString m_text;
};

#endif
