// LogRewardView: the reward desk (form 847), at which an operator gives a member loyalty
// rewards for points: the member and the reward are verified by code (typed, scanned or
// picked), and a redemption takes the rewards out of stock, books the points and writes the
// reward-ledger rows and a journal, all of it or none. Below, today's reward transactions.
#ifndef QUORRAL_POINTS_LOGREWARDVIEW_H
#define QUORRAL_POINTS_LOGREWARDVIEW_H

#include "dabrik/LoyaltyReward.h"
#include "lintrel/CColorListCtrl.h"
#include "lintrel/CColorStatic.h"
#include "points/LogDeskView.h"

class LogRewardView : public LogDeskView {
    DECLARE_DYNCREATE(LogRewardView)

public:
    static constexpr UINT IDD = 847;
    static constexpr int IDC_REWARD_INFO = 1594;
    static constexpr int IDC_VERIFY_REWARD = 1637;
    static constexpr int IDC_REWARD_CODE = 1638;
    static constexpr int IDC_PICK_MEMBER = 1654;
    static constexpr int IDC_PICK_REWARD = 1655;
    static constexpr int IDC_COUNT = 1668;

    LogRewardView();

    void OnInitialUpdate() override;
    static void addResources();

    CColorListCtrl &list() { return m_list; }
    zeviq::ZKStringArray rowTexts(const LoyaltyRewardEntry &entry) const;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnUpdate(CView *sender, LPARAM hint, CObject *hintObject) override;
    void OnRefresh() override;
    void updateButtons() override;

private:
    void OnVerifyMember();
    void OnVerifyReward();
    void OnPickMember();
    void OnPickReward();
    void OnRedeem();
    // What the redemption wrote, for the list; false when nothing of it was kept.
    bool writeRedemption(const class Member &member, LoyaltyReward &reward, int count, int required,
                         zeviq::ZKArray<LoyaltyRewardEntry> &written, zeviq::ZKString &failure);
    void insertRow(const LoyaltyRewardEntry &entry);

    CColorStatic m_memberInfo;
    CColorStatic m_rewardInfo;
    CColorListCtrl m_list;
    zeviq::ZKString m_memberCode;
    zeviq::ZKString m_rewardCode;
    zeviq::ZKString m_verifiedMember;
    zeviq::ZKString m_verifiedReward;
    int m_count = 1;
};

#endif
