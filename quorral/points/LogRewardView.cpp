/*
 * Redeems loyalty rewards for a member and lists today's redemptions below the form. Member and
 * reward are verified separately, and each verification holds while its field still shows the
 * verified code; updateButtons checks this and opens the next step. OnRedeem then loads both
 * again, compares the points needed with the balance and has writeRedemption take the stock and
 * write points, ledger and journal in one transaction. As handlers begin by reading the controls,
 * changed members must be written with UpdateData(FALSE) before the next handler or updateButtons
 * runs.
 */
#include "points/LogRewardView.h"

#include <climits>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>

#include "QMX.h"
#include "dabrik/Journal.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsEntry.h"
#include "dabrik/Member.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/Stock.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "mfc/TemplateControls.h"
#include "zeviq/ZKCheckedFormat.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

constexpr COLORREF Blue = 0xFF0000;
constexpr COLORREF Red = 0x0000FF;
// The library's string of this number names a scan-code type: the text is the program's own.
constexpr const char *NoMemberText = "No member found with membership ID %s.";
constexpr UINT NoRewardString = 20271;

// Unlike the points form, this one has no choice of organisation, and the captions of the two code
// fields are buttons that open a selection dialog.
void buildForm(QWidget *page)
{
    using V = LogRewardView;
    auto place = [page](QWidget *w, int id, int x, int y, int width, int height) {
        return mfc::placeControl(page, w, id, x, y, width, height);
    };
    place(new QPushButton("Member No. / Code:"), V::IDC_PICK_MEMBER, 10, 10, 130, 24);
    makeUpperCase(place(new QLineEdit, V::IDC_MEMBER_CODE, 145, 10, 200, 24));
    place(new QPushButton("Verify Member"), V::IDC_VERIFY_MEMBER, 355, 10, 130, 24);
    auto *member = new QLabel;
    member->setAlignment(Qt::AlignCenter);
    place(member, V::IDC_MEMBER_INFO, 10, 40, 475, 70);
    place(new QPushButton("Reward Code:"), V::IDC_PICK_REWARD, 10, 115, 130, 24);
    makeUpperCase(place(new QLineEdit, V::IDC_REWARD_CODE, 145, 115, 200, 24));
    place(new QPushButton("Verify Reward"), V::IDC_VERIFY_REWARD, 355, 115, 130, 24);
    auto *reward = new QLabel;
    reward->setAlignment(Qt::AlignCenter);
    place(reward, V::IDC_REWARD_INFO, 10, 145, 475, 60);
    place(new QLabel("Facility:"), 0, 10, 210, 130, 24);
    place(new QComboBox, V::IDC_FACILITY, 145, 210, 200, 24);
    place(new QLabel("Location:"), 0, 10, 240, 130, 24);
    place(new QLineEdit, V::IDC_LOCATION, 145, 240, 200, 24);
    place(new QLabel("No. of rewards to redeem:"), 0, 10, 270, 170, 24);
    auto *count = new QLineEdit;
    // At most nine digits can be typed, so the largest count, 999999999, still fits an int. An
    // empty field is accepted and is read as 0. The edit owns the validator.
    count->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), count));
    place(count, V::IDC_COUNT, 185, 270, 60, 24);
    place(new QPushButton("Redeem Reward(s)"), V::IDC_BOOK, 145, 300, 200, 28);
    place(new QLabel("Todays Transactions:"), 0, 10, 335, 200, 20);
    place(CColorListCtrl::createView(page), V::IDC_LIST, 10, 357, 600, 200);
}

// An installation's text of the section "Errors", used as a format only when its placeholders
// fit the arguments; the fixed wording otherwise, and when the installation has none.
template <typename... Args>
ZKString errorText(const char *key, const char *fallback, const Args &...args)
{
    // The lookup gets an empty default, so an empty result means that the fixed wording is used.
    // The arguments must fit the placeholders of that wording, against which the installation's
    // text is checked.
    const ZKString text = theFennick.loadString("Errors", key, ZKString());
    return zeviq::zk_formatChecked(text.isEmpty() ? ZKString(fallback) : text, fallback, args...);
}

} // namespace

IMPLEMENT_DYNCREATE(LogRewardView, CFormView)

void LogRewardView::addResources()
{
    auto &resources = mfc::ResourceModule::program();
    if (!resources.dialog(IDD))
        resources.addDialog(IDD, {"Log Rewards", CSize(620, 565), buildForm});
    addMenu();
}

LogRewardView::LogRewardView() : LogDeskView(IDD, false) {}

// The first exchange binds the list and the coloured labels, which must happen before columns and
// colours are set. The facilities are loaded before the combo's handler is connected, so filling
// the combo does not run updateButtons.
void LogRewardView::OnInitialUpdate()
{
    UpdateData(FALSE); // binds the colour controls
    m_list.SetColumns(zeviq::ZKStringArray{"Facility", "Location", "Hostname", "Operator", "ID",
                                           "Name", "Time", "Reward", "Code", "Points",
                                           "Description"});
    m_memberInfo.SetWindowText(ZKString());
    m_memberInfo.SetTextColor(Blue);
    loadFacilities();
    onClicked(IDC_VERIFY_MEMBER, [this] { OnVerifyMember(); });
    onClicked(IDC_VERIFY_REWARD, [this] { OnVerifyReward(); });
    onClicked(IDC_PICK_MEMBER, [this] { OnPickMember(); });
    onClicked(IDC_PICK_REWARD, [this] { OnPickReward(); });
    onClicked(IDC_BOOK, [this] { OnRedeem(); });
    for (int id : {IDC_MEMBER_CODE, IDC_REWARD_CODE, IDC_LOCATION, IDC_COUNT})
        onEdited(id, [this] { updateButtons(); });
    onPicked(IDC_FACILITY, [this] { updateButtons(); });
    pressDefaultOnReturn(IDC_MEMBER_CODE);
    pressDefaultOnReturn(IDC_REWARD_CODE);
    UpdateData(FALSE);
    OnRefresh();
}

void LogRewardView::DoDataExchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_MEMBER_INFO, m_memberInfo);
    DDX_Control(dx, IDC_REWARD_INFO, m_rewardInfo);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Text(dx, IDC_MEMBER_CODE, m_memberCode);
    DDX_Text(dx, IDC_REWARD_CODE, m_rewardCode);
    DDX_Text(dx, IDC_LOCATION, m_location);
    DDX_CBIndex(dx, IDC_FACILITY, m_facilityIndex);
    // The count passes through a text of its own: when writing, the number formatted here reaches
    // the field; when reading, the field replaces it and is parsed below. A text that is no int
    // gives 0, which keeps the redeem button disabled.
    ZKString count = ZKString::format("%d", m_count);
    DDX_Text(dx, IDC_COUNT, count);
    if (dx->m_bSaveAndValidate) {
        bool ok = false;
        const int value = zeviq::toQString(count).trimmed().toInt(&ok, 10);
        m_count = ok ? value : 0;
    }
}

// Each code that no longer matches its field loses its own verification and its info text; the
// other one stays. Changing the reward code after both were verified therefore asks for the reward
// again but not for the member.
void LogRewardView::updateButtons()
{
    UpdateData(TRUE);
    if (!m_verifiedMember.isEmpty() && m_verifiedMember != m_memberCode) {
        m_verifiedMember = ZKString();
        m_memberInfo.SetWindowText(ZKString());
    }
    if (!m_verifiedReward.isEmpty() && m_verifiedReward != m_rewardCode) {
        m_verifiedReward = ZKString();
        m_rewardInfo.SetWindowText(ZKString());
    }
    const bool member = !m_verifiedMember.isEmpty();
    const bool reward = !m_verifiedReward.isEmpty();
    enable(IDC_VERIFY_MEMBER, !m_memberCode.isEmpty() && !member);
    enable(IDC_VERIFY_REWARD, !m_rewardCode.isEmpty() && !reward);
    // No redemption of fewer than one reward.
    enable(IDC_BOOK,
           member && reward && m_count >= 1 && (!requireLocation() || !m_location.isEmpty()));
    // The default button follows the open step, so Return in a code field verifies the member
    // first, then the reward, and redeems once both are verified.
    setDefaultButton(!member ? IDC_VERIFY_MEMBER : !reward ? IDC_VERIFY_REWARD : IDC_BOOK);
    UpdateData(FALSE);
}

// Only the code is kept as proof of verification; the record is local, and OnRedeem loads the
// member afresh. The parsed code is written back at once because updateButtons compares the field
// with m_verifiedMember and would drop the verification if the swiped text were still there.
void LogRewardView::OnVerifyMember()
{
    UpdateData(TRUE);
    m_memberCode = Fennick::parseMagneticStripeString(m_memberCode);
    UpdateData(FALSE);
    Member member;
    if (!member.load(m_memberCode, theAppConfig.getDefaultOrganisationID(), true)) {
        showMessage(ZKString::format(NoMemberText, Fennick::plainTextToHtml(m_memberCode)));
        // Emptying the code is enough to end an earlier verification too, since updateButtons
        // finds that the two no longer match.
        m_memberCode = ZKString();
        UpdateData(FALSE);
        updateButtons();
        focus(IDC_MEMBER_CODE);
        return;
    }
    const ZKString status = member.getString("status");
    const ZKString name = member.getString("fullname");
    const ZKString points = member.getString("loyaltypoints");
    m_memberInfo.SetWindowText(status.isEmpty()
                                   ? name + "\n\n" + points + " loyalty points"
                                   : name + "\n" + points + " loyalty points\n\n" + status);
    m_memberInfo.SetTextColor(member.getStatusColor());
    m_verifiedMember = m_memberCode;
    updateButtons();
    focus(IDC_REWARD_CODE);
}

// The chosen member's number is used as if it had been typed as the code, so picking and typing
// share the checks in OnVerifyMember. Cancelling leaves the form untouched.
void LogRewardView::OnPickMember()
{
    int id = 0;
    if (theFennick.dlgSelectContact(id, true, this) != IDOK)
        return;
    // Reading first keeps what was typed in the other fields, which the write below would
    // otherwise replace with older values.
    UpdateData(TRUE);
    m_memberCode = ZKString::format("%d", id);
    UpdateData(FALSE);
    OnVerifyMember();
}

void LogRewardView::OnVerifyReward()
{
    UpdateData(TRUE);
    LoyaltyReward reward;
    if (reward.load(m_rewardCode)) {
        const ZKString code = reward.code();
        // The stock figure is information for the operator and reserves nothing; the stock is
        // taken in writeRedemption, which can still find too little.
        m_rewardInfo.SetWindowText(
            code + " - " + reward.description() + "\nPoints value: " +
            ZKString::format("%d", reward.pointsvalue()) + "\nStock available: " +
            ZKString::format("%d", Stock::available(Stock::getItemForCode(code), code)));
        // This keeps the code as it stands in the field, not the record's own spelling, because
        // updateButtons compares it with the field.
        m_verifiedReward = m_rewardCode;
    } else {
        showMessage(zeviq::zk_formatChecked(AfxLoadString(NoRewardString),
                                            "No reward was found matching the code <b>%s</b>.",
                                            Fennick::plainTextToHtml(m_rewardCode)));
        m_rewardCode = ZKString();
        UpdateData(FALSE);
        updateButtons();
        focus(IDC_REWARD_CODE);
    }
    updateButtons();
}

// Looks the reward up by its number to get its code, then lets OnVerifyReward load it by that code
// as if typed. If the number cannot be loaded, the form stays as it is.
void LogRewardView::OnPickReward()
{
    int id = 0;
    if (theFennick.dlgSelectLoyaltyReward(id, this) != IDOK)
        return;
    UpdateData(TRUE);
    LoyaltyReward reward;
    if (!reward.load(id))
        return;
    m_rewardCode = reward.code();
    UpdateData(FALSE);
    OnVerifyReward();
}

// Writes one redemption and gives true only after the commit in its last line; the earlier returns
// leave without committing. failure is filled only when stock is short, so an empty text with a
// false result means another cause. On false, written may already hold entries that were not kept,
// so the caller must use it only on success. For 3 rewards of 200 points it books one points entry
// of 600, 3 ledger rows of 200 and 3 journal lines of 200.
bool LogRewardView::writeRedemption(const Member &member, LoyaltyReward &reward, int count,
                                    int required, zeviq::ZKArray<LoyaltyRewardEntry> &written,
                                    ZKString &failure)
{
    // One time is taken for the whole redemption, so its ledger rows and the journal carry the
    // same moment.
    const zeviq::ZKLocalTime now = zeviq::ZKLocalTime::now();
    const int organisation = theAppConfig.getDefaultOrganisationID();
    const int facility = facilityId();
    const int terminal = terminalId();
    const int operatorId = theAppConfig.getOperatorID();
    const int software = static_cast<int>(theAppConfig.program().id());
    const ZKString code = reward.code();
    // The stock, the points, the ledger rows and the journal go together or not at all.
    RecordTransaction transaction;
    if (!transaction.isOpen())
        return false;
    if (!Stock::use(Stock::getItemForCode(code), code, count, false)) {
        // The status is read straight after the failed call, before another call could replace it.
        const unsigned status = zk_status_getLastError();
        if (status == DABRIK_STATUS_NOT_ENOUGH_STOCK || status == DB_STATUS_NO_ROW)
            failure = errorText("InsufficientStockAvailableForReward",
                                "There is not enough stock available for this reward.");
        return false;
    }
    // The points are booked as one sum, with the reward and the count in the note, such as "Mug x
    // 3".
    if (!theFennick.logMemberPoints(member.id(), organisation, facility, m_location, m_hostName,
                                    terminal, operatorId, LoyaltyPointsEntry::Redeem, required,
                                    reward.description() + " x " + ZKString::format("%d", count)))
        return false;
    for (int i = 0; i < count; ++i) {
        LoyaltyRewardEntry entry;
        entry.member(member.id());
        entry.logtime(now);
        // 2 is the number that rowTexts shows as "REDEEM".
        entry.action(2);
        entry.rewardID(reward.id());
        entry.pointsvalue(reward.pointsvalue());
        entry.moneyvalue(reward.moneyvalue());
        entry.code(code);
        entry.description(reward.description());
        entry.setStandardLoggingParams(organisation, facility, m_location, m_hostName, terminal,
                                       operatorId, software);
        if (!entry.save())
            return false;
        written.add(entry);
    }
    Journal journal;
    journal.member(member.id());
    // No money changes hands: the payment is 0 and the list of payments handed to save stays
    // empty, while the lines carry the reward's money and points values.
    journal.payment(0);
    journal.entrytime(now);
    journal.setStandardLoggingParams(organisation, facility, m_location, m_hostName, terminal,
                                     operatorId, software);
    zeviq::ZKArray<JournalEntry> lines;
    for (int i = 0; i < count; ++i) {
        JournalEntry line;
        line.entry(1);
        line.code(code);
        line.type(JournalEntry::TypeRedeemPointsAsReward);
        line.amount(reward.moneyvalue());
        line.points(reward.pointsvalue());
        line.description(reward.description());
        lines.add(line);
    }
    zeviq::ZKArray<JournalPayment> payments;
    // The order of the two calls matters: if the journal cannot be saved, the commit is not
    // reached.
    return journal.save(lines, payments) && transaction.commit();
}

// Works from the verified codes and loads both records again, so the points value and the balance
// are those of this moment, not of the verification. Each refusal returns with the form unchanged,
// so the operator can correct it and try again.
void LogRewardView::OnRedeem()
{
    UpdateData(TRUE);
    if (m_count < 1)
        return;
    Member member;
    if (!member.load(m_verifiedMember, theAppConfig.getDefaultOrganisationID(), true)) {
        showMessage(errorText("NoSuchMemberCode", "No member was found with the code %s.",
                              Fennick::plainTextToHtml(m_memberCode)));
        return;
    }
    LoyaltyReward reward;
    if (!reward.load(m_verifiedReward)) {
        showMessage(errorText("NoSuchRewardCode", "No reward was found with the code %s.",
                              Fennick::plainTextToHtml(m_rewardCode)));
        return;
    }
    LoyaltyPoints balance;
    // A member without a balance record gets one with 0 points. This is saved before the
    // transaction of writeRedemption opens, so it does not depend on whether the redemption
    // succeeds.
    if (!balance.load(member.id(), member.organisation())) {
        balance.id(member.id());
        balance.organisation(member.organisation());
        balance.amount(0);
        balance.save();
    }
    // The product is formed in 64 bits because a large count can exceed an int: 5000 points times
    // 999999999 is far beyond INT_MAX. Sums above that limit are refused, which also makes the
    // later cast to int exact. With 3 rewards of 250 points and a balance of 700, the need is 750
    // and the redemption is refused; unlike the points desk, this one offers no way to go below
    // zero.
    const int64_t required = int64_t(reward.pointsvalue()) * m_count;
    if (required > INT_MAX || balance.amount() < required) {
        showMessage(errorText(
            "InsufficientPointsAvailable", "This redemption needs %d points; the member has %d.",
            static_cast<int>(std::min<int64_t>(required, INT_MAX)), balance.amount()));
        return;
    }
    zeviq::ZKArray<LoyaltyRewardEntry> written;
    ZKString failure;
    // Qt keeps override cursors on a stack, so this must be matched by exactly one restore, made
    // here before the result is looked at so that both outcomes pass through it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done =
        writeRedemption(member, reward, m_count, static_cast<int>(required), written, failure);
    QApplication::restoreOverrideCursor();
    if (!done) {
        showMessage(!failure.isEmpty()
                        ? failure
                        : ZKString("The redemption could not be written. Nothing of it was kept: "
                                   "the stock and the member's points are as they were."));
        return;
    }
    for (const LoyaltyRewardEntry &entry : written)
        insertRow(entry);
    // Hint 4 also brings this view to OnRefresh, which rebuilds the list from the stored rows. The
    // pointer argument only carries the member's number and must not be dereferenced.
    theApp.UpdateAllViews(nullptr, 4,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(member.id())));
    // Emptying the codes ends both verifications once updateButtons compares them. The write has
    // to come before that call, which starts by reading the controls.
    m_memberCode = ZKString();
    m_rewardCode = ZKString();
    m_location = startLocation();
    if (defaultFacilityAfterEntry())
        m_facilityIndex = m_defaultFacilityIndex;
    m_count = 1;
    UpdateData(FALSE);
    updateButtons();
    focus(IDC_MEMBER_CODE);
}

// The points desk sends the same hint after a booking, so this list is reloaded then as well.
void LogRewardView::OnUpdate(CView *, LPARAM hint, CObject *)
{
    if (hint == 4)
        OnRefresh();
}

// The order of the texts is that of the columns in OnInitialUpdate. The points are those of a
// single reward, as each redeemed piece has its own row, and the name stays empty when the member
// cannot be loaded.
zeviq::ZKStringArray LogRewardView::rowTexts(const LoyaltyRewardEntry &entry) const
{
    static const char *const Actions[] = {"ADD", "REDEEM", "SET"};
    Member member;
    const ZKString name = member.load(entry.member(), theAppConfig.getDefaultOrganisationID())
                              ? member.getString("fullname")
                              : ZKString();
    const int action = entry.action();
    zeviq::ZKStringArray texts;
    texts.add(facilityName(entry.facility()));
    texts.add(entry.location());
    texts.add(entry.hostname());
    texts.add(theDabrik.getOperatorName(entry.operatorID()));
    texts.add(ZKString::format("%d", entry.member()));
    texts.add(name);
    texts.add(entry.logtime().toString("%H:%M:%S"));
    texts.add(action >= 1 && action <= 3 ? ZKString(Actions[action - 1]) : ZKString("????"));
    texts.add(entry.code());
    texts.add(ZKString::format("%d", entry.pointsvalue()));
    texts.add(entry.description());
    return texts;
}

void LogRewardView::insertRow(const LoyaltyRewardEntry &entry)
{
    const int row = m_list.Insert(0, rowTexts(entry));
    const int action = entry.action();
    const COLORREF background = action == 1   ? 0xEBFFEB
                                : action == 2 ? 0xEBEBFF
                                : action == 3 ? 0xFFEBEB
                                              : 0xFFFFFF;
    m_list.SetRowTextColor(row, action >= 1 && action <= 3 ? 0x000000 : Red);
    m_list.SetRowBackgroundColor(row, background);
}

// Reloads today's rows from the ledger; as each is inserted at the top, the last one loaded stands
// first. The closing updateButtons reads the form before writing it, so codes being typed are
// kept.
void LogRewardView::OnRefresh()
{
    m_list.DeleteAllItems();
    zeviq::ZKArray<LoyaltyRewardEntry> entries;
    LoyaltyRewardEntry::loadRecords(entries, todayCondition(), ZKString());
    for (const LoyaltyRewardEntry &entry : entries)
        insertRow(entry);
    m_list.SetAllColumnWidths(-2);
    m_list.SetFlags(CColorListCtrl::FullRowSelect);
    updateButtons();
}
