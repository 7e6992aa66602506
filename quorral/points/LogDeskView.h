// LogDeskView: what the points desk and the reward desk share: a form over an empty document,
// the behaviour switches of menu 888 (kept in "qmx/views" as soon as they are toggled), the
// facility combo, today's ledger condition and the list that follows the window's size.
#ifndef QUORRAL_POINTS_LOGDESKVIEW_H
#define QUORRAL_POINTS_LOGDESKVIEW_H

#include <functional>

#include "dabrik/Facility.h"
#include "mfc/CDialog.h"
#include "mfc/CView.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

class CCmdUI;
class QWidget;

class LogDeskView : public CFormView {
public:
    // The switches' commands on menu 888.
    static constexpr UINT IdSetLocationDefault = 30023;
    static constexpr UINT IdRequireLocation = 30025;
    static constexpr UINT IdSetOrganisationDefault = 30028;
    static constexpr UINT IdSetFacilityDefault = 30035;
    static constexpr UINT IdClearLocation = 30076;
    static constexpr UINT IdMenu = 888;
    static constexpr const char *ViewsSection = "qmx/views";

    static constexpr int IDC_LIST = 1200;
    static constexpr int IDC_FACILITY = 1585;
    static constexpr int IDC_LOCATION = 1600;
    static constexpr int IDC_MEMBER_CODE = 1610;
    static constexpr int IDC_MEMBER_INFO = 1612;
    static constexpr int IDC_VERIFY_MEMBER = 1633;
    static constexpr int IDC_BOOK = 1636;

    explicit LogDeskView(UINT templateId, bool withOrganisation);

    BOOL OnCmdMsg(UINT id, int code, CCmdUI *ui) override;
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    bool clearLocationAfterEntry() const { return m_clearLocation; }
    bool defaultLocationAfterEntry() const { return m_defaultLocation; }
    bool defaultFacilityAfterEntry() const { return m_defaultFacility; }
    bool defaultOrganisationAfterEntry() const { return m_defaultOrganisation; }
    bool requireLocation() const { return m_requireLocation; }

    // Menu 888: the application's menu after a "&View" popup of the switches; once.
    static void addMenu();

protected:
    virtual void DoDataExchange(CDataExchange *dx) = 0;
    virtual void OnRefresh() = 0;
    virtual void updateButtons() = 0;
    void OnSize(UINT type, int cx, int cy) override;

    // The location a new entry starts with.
    zeviq::ZKString startLocation() const;
    void loadFacilities();
    int facilityId() const;
    zeviq::ZKString facilityName(int id) const;
    // Log time today, and only the operator's own rows without right 76.
    static zeviq::ZKString todayCondition();
    static int terminalId();
    static zeviq::ZKString hostName();
    // The control's button-click, text-edit and combo signals reach these.
    void onClicked(int id, const std::function<void()> &handler);
    void onEdited(int id, const std::function<void()> &handler);
    void onPicked(int id, const std::function<void()> &handler);
    // Return in an edit presses the default button.
    void setDefaultButton(int id);
    void pressDefaultOnReturn(int id);
    void enable(int id, bool on);
    void focus(int id);
    static void showMessage(const zeviq::ZKString &html);

    zeviq::ZKArray<Facility> m_facilities;
    int m_facilityIndex = -1;
    int m_defaultFacilityIndex = 0;
    zeviq::ZKString m_location;
    zeviq::ZKString m_hostName;

private:
    void toggle(bool &flag, const char *key);

    bool m_withOrganisation;
    int m_defaultButton = 0;
    bool m_clearLocation = false;
    bool m_defaultLocation = true;
    bool m_defaultFacility = true;
    bool m_defaultOrganisation = true;
    bool m_requireLocation = false;
};

// A line edit that takes what is typed in upper case, as the code fields want.
void makeUpperCase(QWidget *edit);

#endif
