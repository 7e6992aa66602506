// ContactGroupWizardAddress: the group sheet's Addresses page (template 801): the group's five
// address slots edited one at a time in working copies, and an address filled in from its
// postcode.
#ifndef QUORRAL_GROUPS_CONTACTGROUPWIZARDADDRESS_H
#define QUORRAL_GROUPS_CONTACTGROUPWIZARDADDRESS_H

#include "members/MemberWizardAddress.h"
#include "zeviq/ZKArray.h"

class ContactGroupWizard;

class ContactGroupWizardAddress : public MemberWizardPage {
public:
    static constexpr UINT IDD = 801;
    enum {
        IDC_TYPE = 1000,
        IDC_STREET = 1501,
        IDC_TOWN = 1646,
        IDC_COUNTY = 1563,
        IDC_POSTCODE = 1629,
        IDC_COUNTRY = 1605,
        IDC_FIND = 1762,
    };
    static constexpr int Slots = 5;

    struct AddressEntry : AddressTexts {};

    explicit ContactGroupWizardAddress(ContactGroupWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKArray<AddressEntry> m_entries;
    AddressTexts m_shown;
    int m_slot = 0;

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;
    void onEditChange(int id) override;
    void onSelChange(int id) override;
    BOOL OnInitDialog() override;

private:
    bool m_filled = false;
};

#endif
