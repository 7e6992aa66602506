// MemberDoc: the member record page, one contact as a read-only HTML report with its own
// commands (edit, delete, points balance, refresh) and the links of its file list.
#ifndef QUORRAL_MEMBERDOC_H
#define QUORRAL_MEMBERDOC_H

#include <functional>

#include "dabrik/Contact.h"
#include "reports/ReportDoc.h"

class ContactFile;

class MemberDoc : public ReportDoc {
    DECLARE_DYNCREATE(MemberDoc)

public:
    static constexpr UINT IdResource = 132;
    static constexpr UINT IdEditCurrentMember = 30010;
    static constexpr UINT IdDeleteCurrentMember = 30005;
    static constexpr UINT IdEditPointsBalance = 30009;
    static constexpr UINT IdRefresh = 30015;

    MemberDoc();
    // Deletes the private copies of attachments opened from the page.
    ~MemberDoc() override;

    // The page's menu and accelerators.
    static void addResources();

    void setContactId(int id);
    int contactId() const { return m_contactId; }
    const Contact &contact() const { return m_contact; }

    unsigned generate() override;
    int handleProgramLink(zeviq::ZKStringAssocArray &parameters, zeviq::ZKString &url) override;

    void htmlTitle();
    void htmlBody();
    void htmlAddresses();
    void htmlPhonesAndEmails();
    void htmlEmergencyContacts();
    void htmlHistory();
    void htmlFiles();
    void htmlMemberships();
    void htmlRecentVisits();
    void htmlLoyaltyPoints();
    void htmlVehicles();
    void htmlMonitoring();
    void htmlInsurance();
    void htmlLicences();

    void OnEditMember();
    void OnDeleteMember();
    void OnEditPointsBalance();
    void OnRefresh();

    // The date boundaries of the visit summary, from a given day.
    static zeviq::ZKDate weekBefore(const zeviq::ZKDate &day);
    static zeviq::ZKDate monthBefore(const zeviq::ZKDate &day);
    static zeviq::ZKDate yearBefore(const zeviq::ZKDate &day);

    // Opens a file with the desktop's handler for its type; tests put a stand-in in its place.
    std::function<bool(const zeviq::ZKString &path)> m_openFile;
    // Asks for a whole number, preset with value; false on Cancel.
    std::function<bool(int &value, const zeviq::ZKString &prompt)> m_askAmount;

private:
    void htmlCategoryRecords(const char *sql, const char *heading, const char *first);
    zeviq::ZKString privateCopy(ContactFile &file);

    int m_contactId = 0;
    Contact m_contact;
    zeviq::ZKString m_openedFolder;
};

#endif
