// MemberWizardAddress: the member sheet's Address page (template 876): the contact's five
// address slots, each edited in a working copy or taken from the contact's group, the primary
// slot, and an address filled in from its postcode.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDADDRESS_H
#define QUORRAL_MEMBERS_MEMBERWIZARDADDRESS_H

#include <functional>

#include "members/MemberWizardPage.h"

class Address;
class QLineEdit;

namespace Pellock {
class PLAddress;
}

// The five texts of an address as the address pages edit them (the street's lines end in
// CR LF), and what the address pages do alike with them. The pages' controls have the ids of
// MemberWizardAddress.
struct AddressTexts {
    zeviq::ZKString street, town, county, postcode, country;

    bool isEmpty() const;
    void load(const Address &address);
    void store(Address &address) const;
    // Exchanged with the edits of an address page, never more than the address columns hold;
    // the edits and Find Address are live when own, Find Address only for a postcode where
    // look-ups work.
    void exchange(CDataExchange *dx, CWnd *page, bool own = true);
    // What a postcode look-up found; the country is emptied.
    void take(const Pellock::PLAddress &found);
    // The shown texts filled in from their postcode's look-up, when it finds an address.
    void findAddress(CGenericPropertyPage *page);

    // The rows of the edits, from the street down to the country, the first at row; row ends
    // below them. Returns the postcode's edit.
    static QLineEdit *placeEdits(QWidget *page, QGridLayout *grid, int &row);
    // The street edit kept within its column as it is typed into.
    static void limitStreet(CWnd *page);
    // The address-type box: the slots' names the first time, then the shown slot (0 for one
    // outside the slots).
    static void exchangeSlot(CDataExchange *dx, CWnd *page, bool &filled, int &slot);
    // The address-type box names another slot than shown, the one before: show moves the
    // texts from that slot to the one named, between reading the edits and filling them.
    static void switchSlot(CDialog *page, int shown, const std::function<void(int was)> &show);
    // Typing marks the page changed; a postcode is read at once, so that Find Address follows.
    static void edited(CGenericPropertyPage *page, int id);
};

class MemberWizardAddress : public MemberWizardPage {
public:
    static constexpr UINT IDD = 876;
    enum {
        IDC_TYPE = 1000,
        IDC_PRIMARY = 1003,
        IDC_FROMGROUP = 1543,
        IDC_STREET = 1501,
        IDC_TOWN = 1646,
        IDC_COUNTY = 1563,
        IDC_POSTCODE = 1629,
        IDC_FIND = 1762,
        IDC_COUNTRY = 1605,
    };
    static constexpr int Slots = 5;

    struct AddressEntry : AddressTexts {
        int fromGroup = 0;
    };

    explicit MemberWizardAddress(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    // A multi-line edit exchanged with its text (lines ending in CR LF), never more than most
    // characters; and the edit kept to that many as it is typed into or pasted.
    static void exchangeLines(CDataExchange *dx, CWnd *edit, zeviq::ZKString &text, int most);
    static void limitLines(CWnd *edit, int most);

    AddressEntry m_entries[Slots];
    int m_fromGroup = 0;
    AddressTexts m_shown;
    int m_primaryValue = 0;
    int m_primary = 0;
    int m_slot = 0;

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;
    void onEditChange(int id) override;
    void onSelChange(int id) override;
    BOOL OnInitDialog() override;

private:
    void toScreen(int slot);
    void fromScreen(int slot);
    bool groupHasId() const;

    bool m_filled = false;
};

#endif
