// LogLoyaltyPointsView: the points desk (form 887), at which an operator adds points to a
// member's account or redeems them, typed as points or, by configuration, as a sales value
// that the loyalty ratios turn into points; below, today's point transactions.
#ifndef QUORRAL_POINTS_LOGLOYALTYPOINTSVIEW_H
#define QUORRAL_POINTS_LOGLOYALTYPOINTSVIEW_H

#include "dabrik/LoyaltyPointsEntry.h"
#include "dabrik/Member.h"
#include "dabrik/Organisation.h"
#include "lintrel/CColorListCtrl.h"
#include "lintrel/CColorStatic.h"
#include "points/LogDeskView.h"

class LogLoyaltyPointsView : public LogDeskView {
    DECLARE_DYNCREATE(LogLoyaltyPointsView)

public:
    static constexpr UINT IDD = 887;
    static constexpr int IDC_ORGANISATION = 1004;
    static constexpr int IDC_AMOUNT = 1506;
    static constexpr int IDC_AMOUNT_LABEL = 1634;
    static constexpr int IDC_CONVERTED = 1635;
    static constexpr int IDC_SALES_VALUE = 1637;
    static constexpr int IDC_NOTE = 1644;
    static constexpr int IDC_ADD = 5000;
    static constexpr int IDC_REDEEM = 5001;

    LogLoyaltyPointsView();

    void OnInitialUpdate() override;
    // The form's template; once.
    static void addResources();

    int amount() const { return m_amount; }
    const zeviq::ZKString &verifiedCode() const { return m_verifiedCode; }
    CColorListCtrl &list() { return m_list; }
    // A ledger row's texts and colours, as the list shows them.
    zeviq::ZKStringArray rowTexts(const LoyaltyPointsEntry &entry) const;
    static void rowColours(int action, COLORREF &text, COLORREF &background);

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnUpdate(CView *sender, LPARAM hint, CObject *hintObject) override;
    void OnRefresh() override;
    void updateButtons() override;

private:
    void computeAmount();
    int organisationId() const;
    void readOptions();
    void OnVerifyMember();
    void OnBook();
    void clearEntry();
    void resetAfterEntry();
    void showMemberNotFound(const zeviq::ZKString &code);
    void OnAmountEdited();

    CColorStatic m_memberInfo;
    CColorStatic m_converted;
    CColorListCtrl m_list;
    zeviq::ZKString m_code;
    zeviq::ZKString m_amountText;
    zeviq::ZKString m_note;
    zeviq::ZKString m_verifiedCode;
    zeviq::ZKString m_amountLabel;
    zeviq::ZKString m_convertedText;
    COLORREF m_convertedColour = 0xFF0000;
    Member m_member;
    zeviq::ZKArray<Organisation> m_organisations;
    int m_organisationIndex = -1;
    int m_defaultOrganisationIndex = 0;
    int m_mode = 0;
    int m_salesValue = 0;
    int m_redeemHasValue = 0;
    int m_amount = 0;
};

#endif
