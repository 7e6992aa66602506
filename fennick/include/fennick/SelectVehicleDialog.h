// SelectVehicleDialog: a vehicle by its plate, VIN, number or scan code, or from the list of
// every vehicle (dialog 823).
#ifndef FENNICK_SELECTVEHICLEDIALOG_H
#define FENNICK_SELECTVEHICLEDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class SelectVehicleDialog : public CDialog {
public:
    static constexpr UINT IDD = 823;
    enum Control { IDC_TEXT = 1519, IDC_LIST = 1528 };
    static constexpr int TextLimit = 16;

    explicit SelectVehicleDialog(CWnd *parent);
    ~SelectVehicleDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_id = 0;
    zeviq::ZKString m_text;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    void selectFromList();
};

#endif
