// VehicleWizardHistory: the vehicle's dated history entries (dialog 829), added, edited and
// removed in the entry dialog and stored with the page's save; a vehicle not stored yet has
// none.
#ifndef QUORRAL_VEHICLES_VEHICLEWIZARDHISTORY_H
#define QUORRAL_VEHICLES_VEHICLEWIZARDHISTORY_H

#include "dabrik/History.h"
#include "lintrel/CColorListCtrl.h"
#include "vehicles/VehicleWizardPage.h"
#include "zeviq/ZKArray.h"

class VehicleWizardHistory : public VehicleWizardPage {
public:
    static constexpr UINT IDD = 829;
    // The longest text a row shows before it is cut and "..." follows.
    static constexpr int ShownText = 30;

    explicit VehicleWizardHistory(VehicleWizard *sheet);

    void LoadData() override;
    void SaveData() override;
    void updateRow(int row, bool refit);
    void addRow();
    void editRow();
    void removeRow();

    zeviq::ZKArray<History> m_rows, m_removed;
    CColorListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;

private:
    bool m_initialised = false;
};

#endif
