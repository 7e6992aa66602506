// LogView: the back office's visit desk. The operator types or scans a member's number or
// code and logs an entry or exit; the list below shows everybody in the current visit
// session, kiosks' and gates' visits included, refreshed every 10 seconds. The view also
// clears the session, logs everybody out, chooses its columns and prints who is present.
#ifndef QUORRAL_LOGVIEW_H
#define QUORRAL_LOGVIEW_H

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dabrik/Dabrik.h"
#include "dabrik/Facility.h"
#include "dabrik/Organisation.h"
#include "dabrik/VisitSession.h"
#include "lintrel/CColorListCtrl.h"
#include "lintrel/GFont.h"
#include "lintrel/GMargin.h"
#include "lintrel/GPage.h"
#include "mfc/CDialog.h"
#include "mfc/CView.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKFlags32.h"
#include "zeviq/ZKString.h"

class ContactPhoto;
class Member;

class LogView : public CFormView {
    DECLARE_DYNCREATE(LogView)

public:
    static constexpr UINT IDD = 807;
    static constexpr UINT IdResource = 130;

    static constexpr int IdcSelectContact = 1654;
    static constexpr int IdcMemberCode = 1610;
    static constexpr int IdcGuests = 1595;
    static constexpr int IdcGuestsLabel = 1307;
    static constexpr int IdcSession = 1637;
    static constexpr int IdcSessionLabel = 1309;
    static constexpr int IdcEntry = 5000;
    static constexpr int IdcExit = 5001;
    static constexpr int IdcAuto = 5002;
    static constexpr int IdcLogVisit = 1604;
    static constexpr int IdcOrganisation = 1004;
    static constexpr int IdcFacility = 1585;
    static constexpr int IdcOrganisationFilter = 1550;
    static constexpr int IdcFacilityFilter = 1549;
    static constexpr int IdcLocation = 1600;
    static constexpr int IdcCaption = 1670;
    static constexpr int IdcList = 1200;

    static constexpr UINT IdClearSession = 30003;
    static constexpr UINT IdLogExitAll = 30011;
    static constexpr UINT IdRefresh = 30015;
    static constexpr UINT IdSelectColumns = 30017;

    static constexpr int ModuleSessions = 10004;
    static constexpr int ModuleGuests = 10011;
    static constexpr int ModuleMultiMembership = 10020;

    static constexpr int ColumnCount = 17;
    static constexpr const char *DefaultColumns =
        "entrytime,id,organisationname,facilityname,location,fullname,guests,expires,status,flags";

    LogView();
    ~LogView() override;

    // The form 807 and the menu and accelerators of the view's window.
    static void addResources();

    // The keys in the string, in the column table's order; unknown keys are left out.
    static zeviq::ZKFlags32 parseColumns(const zeviq::ZKString &keys);
    static zeviq::ZKString columnKeys(const zeviq::ZKFlags32 &columns);
    static const char *columnKey(int bit);

    void OnInitialUpdate() override;
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void OnRefresh();
    void OnLogVisit();
    void OnSelectContact();
    void OnFilterClicked(int id);
    void OnClearSession();
    void OnLogExitAll();
    void OnSelectColumns();
    void OnListDoubleClick();
    void loadPresentMembers(const zeviq::ZKArray<VisitSession> &sessions,
                            std::vector<const Member *> &current);
    // The query of the present members' ids, of one facility or (-1) of all.
    static zeviq::ZKString presentMembers(int facility);
    void loadPrintedCompanions(int facility, std::map<int, ContactPhoto> &photos);

    // The first row of the member and, when not negative, of the organisation and facility.
    int findRow(int member, int organisation, int facility) const;
    CColorListCtrl &list() { return m_list; }
    const zeviq::ZKArray<VisitSession> &rows() const { return m_rows; }
    const zeviq::ZKFlags32 &columns() const { return m_columns; }
    int selectedOrganisationId() const;
    int selectedFacilityId() const;
    // The printout as it is built for printing.
    GPage &page() { return m_page; }
    void buildPage();

protected:
    void DoDataExchange(CDataExchange *dx);
    void OnUpdate(CView *sender, LPARAM hint, CObject *object) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;
    void OnDraw(CDC *) override {}

    BOOL OnPreparePrinting(CPrintInfo *info) override;
    void OnBeginPrinting(CDC *dc, CPrintInfo *info) override;
    void OnPrint(CDC *dc, CPrintInfo *info) override;
    void OnEndPrinting(CDC *dc, CPrintInfo *info) override;

private:
    struct RowText {
        zeviq::ZKStringArray texts;
        COLORREF color = 0;
    };
    // The member of a session's row, read from the library's cache; null for the guests' row
    // and a member who no longer exists.
    static const Member *memberOf(const VisitSession &session);
    RowText rowTexts(VisitSession &session, const Member *member);
    void addRow(VisitSession &session, const Dabrik::MemberPlace &place = {});
    void removeRow(int row);
    // Rows in increasing order.
    void removeRows(const std::vector<int> &rows);
    void fillCombos();
    void enableControls();
    void connectControls();
    zeviq::ZKString facilityName(int id) const;
    zeviq::ZKString organisationName(int id) const;
    int terminalId() const;
    // Tells the operator that what was asked was not written.
    void notWritten(const char *key, const char *text);

    int m_logType = 0;
    CString m_location;
    CString m_memberCode;
    CString m_sessionCode;
    int m_guests = 0;
    zeviq::ZKString m_hostName;
    CString m_caption;

    zeviq::ZKArray<Organisation> m_organisations;
    zeviq::ZKArray<Facility> m_facilities;
    std::unordered_map<int, zeviq::ZKString> m_organisationNames;
    std::unordered_map<int, zeviq::ZKString> m_facilityNames;
    int m_organisationIndex = 0;
    int m_facilityIndex = 0;
    bool m_combosFilled = false;
    int m_facilityFilter = 0;
    int m_organisationFilter = 0;

    zeviq::ZKFlags32 m_columns;
    bool m_columnsChanged = true;
    zeviq::ZKArray<VisitSession> m_rows;
    struct RowKey {
        int member = 0;
        int organisation = 0;
        int facility = 0;
        bool operator==(const RowKey &) const = default;
    };
    static RowKey keyOf(const VisitSession &session);
    // Beside each row's session: its key, kept so that a refresh does not read it again from
    // every row; the member object its texts were made from (the cache hands out another one
    // once it reads the member again); the member's place in the cache; and where the image of
    // the row it was read from stands in m_images, empty for a session that was not read.
    struct RowState {
        RowKey key;
        const Member *member = nullptr;
        Dabrik::MemberPlace place;
        size_t imageAt = 0, imageSize = 0;
    };
    std::vector<RowState> m_rowStates;
    // The rows' images one after another, in the order of the rows: a refresh compares every
    // row with its image, and images each on a heap block of its own cost a cache miss each. A
    // replaced or removed image leaves its bytes behind until they are half of the whole.
    std::string m_images;
    size_t m_imagesLeft = 0;
    std::string_view imageOf(const RowState &state) const;
    void keepImage(RowState &state, const std::string &image);
    void packImages();
    struct RowKeyHash {
        size_t operator()(const RowKey &k) const;
    };
    // Each row's number by its key: made when a refresh first finds a row out of place, then
    // kept as rows come and go.
    std::unordered_map<RowKey, int, RowKeyHash> m_rowIndex;
    bool m_rowIndexed = false;
    // The row of the key, else -1.
    int rowOfKey(const RowKey &key);
    // Drops every row's session, state and index entry.
    void clearRows();
    // The members of the sessions with the keys given; places, when given, holds a place in the
    // member cache for each session (empty where none is known) and gets each session's place.
    void loadPresentMembers(const std::vector<RowKey> &sessions,
                            std::vector<const Member *> &current,
                            std::vector<Dabrik::MemberPlace> *places);
    // The number of columns the widths were last measured for.
    int m_columnsMeasured = -1;
    bool m_refreshing = false;
    UINT_PTR m_timer = 0;
    bool m_guestsModule = false;
    bool m_connected = false;

    CColorListCtrl m_list;
    GPage m_page;
    GFont m_font;
    GMargin m_margin;
};

#endif
