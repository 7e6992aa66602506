// VehicleWizardHistory: the vehicle's dated history entries (dialog 829), added, edited and
// removed in the entry dialog and stored with the page's save; a vehicle not stored yet has
// none.
#ifndef QUORRAL_VEHICLES_VEHICLEWIZARDHISTORY_H
#define QUORRAL_VEHICLES_VEHICLEWIZARDHISTORY_H

#include "dabrik/History.h"
#include "members/RecordListPage.h"
#include "zeviq/ZKArray.h"

class Vehicle;
class VehicleWizard;

class VehicleWizardHistory : public RecordListPage {
public:
    static constexpr UINT IDD = 829;
    // The longest text a row shows before it is cut and "..." follows.
    static constexpr int ShownText = 30;

    explicit VehicleWizardHistory(VehicleWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKArray<History> m_rows, m_removed;

protected:
    void columnTitles(zeviq::ZKStringArray &titles) override;
    void rowTexts(int row, zeviq::ZKStringArray &texts) override;
    int rowCount() const override { return m_rows.size(); }
    bool addRecord() override;
    bool editRecord(int row) override;
    void removeRecord(int row) override;

private:
    VehicleWizard *sheet() const;
    Vehicle &vehicle() const;
};

#endif
