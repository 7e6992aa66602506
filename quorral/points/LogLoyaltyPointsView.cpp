/*
 * Books loyalty points to or from one member at a time and lists today's ledger below the form. An
 * entry goes from a code, verified by OnVerifyMember, through an amount worked out by
 * computeAmount to OnBook, which writes it and tells the open views. The members and the controls
 * are kept alike by UpdateData: handlers read the form first, change members, then write it back,
 * so a member changed without a following write is lost at the next read. m_verifiedCode ties the
 * loaded member to the code in the field, and updateButtons drops it as soon as the two differ.
 */
#include "points/LogLoyaltyPointsView.h"

#include <climits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "mfc/TemplateControls.h"
#include "zeviq/ZKCheckedFormat.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

constexpr int RightAddPoints = 66;
constexpr int RightRedeemPoints = 67;
// A COLORREF holds blue in its high byte and red in its low byte, the reverse of the usual RGB
// notation, so 0xFF0000 is blue here.
constexpr COLORREF Blue = 0xFF0000;
constexpr COLORREF Green = 0x00C800;
constexpr COLORREF Red = 0x0000FF;
// The library's string of this number names a scan-code type: the text is the program's own.
constexpr const char *NoMemberText = "No member found with membership ID %s.";
constexpr UINT OverRedeemString = 20142;
constexpr UINT NoPointsString = 20315;
constexpr UINT SalesValueString = 20491;
constexpr UINT NoneString = 20160;

// Controls with an id are reached later through GetDlgItem and the data exchange; the captions
// placed with id 0 are not addressed again.
void buildForm(QWidget *page)
{
    using V = LogLoyaltyPointsView;
    auto place = [page](QWidget *w, int id, int x, int y, int width, int height) {
        return mfc::placeControl(page, w, id, x, y, width, height);
    };
    place(new QLabel("Member No. / Code:"), 0, 10, 10, 130, 24);
    makeUpperCase(place(new QLineEdit, V::IDC_MEMBER_CODE, 145, 10, 200, 24));
    place(new QPushButton("Verify Member"), V::IDC_VERIFY_MEMBER, 355, 10, 130, 24);
    auto *info = new QLabel;
    info->setAlignment(Qt::AlignCenter);
    place(info, V::IDC_MEMBER_INFO, 10, 40, 475, 70);
    place(new QCheckBox("Sales value"), V::IDC_SALES_VALUE, 145, 115, 200, 24);
    place(new QLabel("No. of points:"), V::IDC_AMOUNT_LABEL, 10, 145, 130, 24);
    place(new QLineEdit, V::IDC_AMOUNT, 145, 145, 200, 24);
    place(new QLabel, V::IDC_CONVERTED, 355, 145, 200, 24);
    place(new QLabel("Note:"), 0, 10, 175, 130, 24);
    place(new QLineEdit, V::IDC_NOTE, 145, 175, 340, 24);
    place(new QLabel("Organisation:"), 0, 10, 205, 130, 24);
    place(new QComboBox, V::IDC_ORGANISATION, 145, 205, 200, 24);
    place(new QLabel("Facility:"), 0, 10, 235, 130, 24);
    place(new QComboBox, V::IDC_FACILITY, 145, 235, 200, 24);
    place(new QLabel("Location:"), 0, 10, 265, 130, 24);
    place(new QLineEdit, V::IDC_LOCATION, 145, 265, 200, 24);
    // The group makes the two radio buttons exclude each other, and the page owns it as its
    // parent. m_mode stands for the pair: 0 is adding, 1 is redeeming.
    auto *group = new QButtonGroup(page);
    group->addButton(static_cast<QRadioButton *>(
        place(new QRadioButton("Add points"), V::IDC_ADD, 145, 295, 120, 24)));
    group->addButton(static_cast<QRadioButton *>(
        place(new QRadioButton("Redeem points"), V::IDC_REDEEM, 270, 295, 140, 24)));
    place(new QPushButton("Add or Redeem Points"), V::IDC_BOOK, 145, 325, 200, 28);
    place(new QLabel("Todays Transactions:"), 0, 10, 360, 200, 20);
    place(CColorListCtrl::createView(page), V::IDC_LIST, 10, 382, 600, 200);
}

// A whole number in base 10 that fits an int; anything else counts as no amount.
int wholeNumber(const ZKString &text)
{
    // toInt also fails on overflow, so "2147483647" is taken as it stands, while "2147483648",
    // "12.5" and an empty field give 0, which keeps the booking button disabled.
    bool ok = false;
    const int value = zeviq::toQString(text).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// Without a database the answer is 0, the same as for an option that is not set.
int option(const char *key)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    return db ? db->getOptionInteger("options", key, 0) : 0;
}

} // namespace

IMPLEMENT_DYNCREATE(LogLoyaltyPointsView, CFormView)

void LogLoyaltyPointsView::addResources()
{
    auto &resources = mfc::ResourceModule::program();
    if (!resources.dialog(IDD))
        resources.addDialog(IDD, {"Log Points", CSize(620, 590), buildForm});
    addMenu();
}

// An operator without right 66 starts in redeem mode, since the button for adding is disabled for
// them in DoDataExchange.
LogLoyaltyPointsView::LogLoyaltyPointsView() : LogDeskView(IDD, true)
{
    m_mode = theAppConfig.isOperatorEnabled(RightAddPoints) ? 0 : 1;
    readOptions();
}

// Any non-zero option becomes 1, as the check box and computeAmount treat these members as on or
// off. It runs again after each entry, so the sales value box returns to its configured state
// whatever the operator ticked.
void LogLoyaltyPointsView::readOptions()
{
    m_salesValue = option("PointsAutoAddFromValue") != 0 ? 1 : 0;
    m_redeemHasValue = option("PointsReedemHasValue") != 0 ? 1 : 0;
}

// The order matters: the list must be bound before its columns are set, and the combos are filled
// before their handlers are connected, so filling them does not run updateButtons on a half-built
// form. The second UpdateData then shows the chosen indexes.
void LogLoyaltyPointsView::OnInitialUpdate()
{
    UpdateData(FALSE); // binds the colour controls
    m_list.SetColumns(zeviq::ZKStringArray{"Organisation", "Facility", "Location", "Hostname",
                                           "Operator", "ID", "Name", "Time", "Action", "Amount",
                                           "Info"});
    m_memberInfo.SetWindowText(ZKString());
    m_memberInfo.SetTextColor(Blue);

    loadFacilities();
    m_organisations.clear();
    Organisation::loadRecords(m_organisations, ZKString(), ZKString());
    auto *organisations = qobject_cast<QComboBox *>(GetDlgItem(IDC_ORGANISATION)->m_hWnd);
    organisations->clear();
    // Index 0 stays the default when the configured organisation is not among the loaded ones.
    m_defaultOrganisationIndex = 0;
    for (int i = 0; i < m_organisations.size(); ++i) {
        organisations->addItem(zeviq::toQString(m_organisations[i].name()));
        if (m_organisations[i].id() == theAppConfig.getDefaultOrganisationID())
            m_defaultOrganisationIndex = i;
    }
    // The placeholder row has no record behind it: index 0 is then outside the empty array, so
    // organisationId gives 0, and DoDataExchange disables the combo.
    if (m_organisations.isEmpty())
        organisations->addItem(zeviq::toQString(AfxLoadString(NoneString)));
    m_organisationIndex = m_defaultOrganisationIndex;

    onClicked(IDC_VERIFY_MEMBER, [this] { OnVerifyMember(); });
    onClicked(IDC_BOOK, [this] { OnBook(); });
    for (int id : {IDC_SALES_VALUE, IDC_ADD, IDC_REDEEM})
        onClicked(id, [this] { updateButtons(); });
    onEdited(IDC_MEMBER_CODE, [this] { updateButtons(); });
    // Typing an amount takes a lighter path than the other fields. updateButtons writes the form
    // back, which would replace the text under the cursor with its normalised form at each key;
    // that waits for editingFinished below.
    onEdited(IDC_AMOUNT, [this] { OnAmountEdited(); });
    onEdited(IDC_LOCATION, [this] { updateButtons(); });
    onPicked(IDC_FACILITY, [this] { updateButtons(); });
    onPicked(IDC_ORGANISATION, [this] { updateButtons(); });
    if (auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(IDC_AMOUNT)->m_hWnd))
        QObject::connect(edit, &QLineEdit::editingFinished, m_hWnd, [this] { updateButtons(); });
    pressDefaultOnReturn(IDC_MEMBER_CODE);
    pressDefaultOnReturn(IDC_AMOUNT);
    UpdateData(FALSE);
    OnRefresh();
}

// Gives 0 when nothing is selected (index -1) or when no organisation was loaded.
int LogLoyaltyPointsView::organisationId() const
{
    return m_organisationIndex >= 0 && m_organisationIndex < m_organisations.size()
               ? m_organisations[m_organisationIndex].id()
               : 0;
}

// Derives m_amount, the number of points to book, from the typed text, together with the label,
// the converted text and its colour. It also replaces m_amountText with a normalised form, so a
// caller that wants to keep the typing must save it first. The result depends on mode,
// organisation, facility and member, so it is worked out again at each exchange.
void LogLoyaltyPointsView::computeAmount()
{
    const int organisation = organisationId();
    const int facility = facilityId();
    if (m_salesValue && m_mode == 0) {
        zeviq::ZKMoney money;
        // Beyond what the points can count the text is no amount.
        if (!zeviq::ZKMoney::parse(m_amountText, money) || money.value() > INT_MAX ||
            money.value() < -static_cast<int64_t>(INT_MAX))
            money = zeviq::ZKMoney();
        m_amount = LoyaltyPointsRatio::getPointsForSalesValue(organisation, facility,
                                                              m_member.type(), money);
        m_amountText = money.value() == 0 ? ZKString() : money.toString(0);
        m_amountLabel = AfxLoadString(SalesValueString);
        m_convertedText = AfxLoadString(NoPointsString) + " " + ZKString::format("%d", m_amount);
        m_convertedColour = Green;
    } else if (m_redeemHasValue && m_mode == 1) {
        // Here the amount is held between 0 and the member's points: with 300 points, a typed 500
        // becomes 300. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow; a member at -20 gets the range 0 to 0.
        m_amount = std::clamp(wholeNumber(m_amountText), 0, std::max(0, m_member.points()));
        m_amountText = ZKString::format("%d", m_amount);
        const zeviq::ZKMoney money = LoyaltyPointsRatio::getSalesValueForPoints(
            organisation, facility, m_member.type(), m_amount);
        m_amountLabel = AfxLoadString(NoPointsString);
        m_convertedText = AfxLoadString(SalesValueString) + " " + money.toString(0);
        m_convertedColour = Red;
    } else {
        // Plain points are not limited to the balance here; OnBook asks about that when redeeming.
        // The text is rewritten from the number, so "007" becomes "7" and "abc" becomes "0".
        m_amount = wholeNumber(m_amountText);
        m_amountText = ZKString::format("%d", m_amount);
        m_amountLabel = AfxLoadString(NoPointsString);
        m_convertedText = ZKString();
        m_convertedColour = Blue;
    }
}

void LogLoyaltyPointsView::DoDataExchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_MEMBER_INFO, m_memberInfo);
    DDX_Control(dx, IDC_CONVERTED, m_converted);
    DDX_Control(dx, IDC_LIST, m_list);
    const bool save = dx->m_bSaveAndValidate;
    // When writing, the amount must be computed before the fields are exchanged, so that they
    // receive the normalised text and the new label. When reading, it is computed after them,
    // because it needs what was just typed and selected.
    if (!save)
        computeAmount();
    DDX_Check(dx, IDC_SALES_VALUE, m_salesValue);
    DDX_Text(dx, IDC_MEMBER_CODE, m_code);
    DDX_Text(dx, IDC_AMOUNT, m_amountText);
    DDX_Text(dx, IDC_NOTE, m_note);
    DDX_Text(dx, IDC_LOCATION, m_location);
    DDX_CBIndex(dx, IDC_ORGANISATION, m_organisationIndex);
    DDX_CBIndex(dx, IDC_FACILITY, m_facilityIndex);
    DDX_Radio(dx, IDC_ADD, m_mode);
    if (save) {
        // The amount as typed stays in the field until the form is written.
        const ZKString asTyped = m_amountText;
        computeAmount();
        m_amountText = asTyped;
    } else {
        DDX_Text(dx, IDC_AMOUNT_LABEL, m_amountLabel);
        DDX_Text(dx, IDC_CONVERTED, m_convertedText);
        m_converted.SetTextColor(m_convertedColour);
    }
    // These states are set again in both directions, so the rights and the empty organisation list
    // hold after each exchange.
    enable(IDC_ADD, theAppConfig.isOperatorEnabled(RightAddPoints));
    enable(IDC_REDEEM, theAppConfig.isOperatorEnabled(RightRedeemPoints));
    enable(IDC_ORGANISATION, !m_organisations.isEmpty());
}

// Reads the form, settles which steps are open and writes the form back. If "A12" was verified and
// the field now holds "A123", the verification and the member text go, booking is disabled and
// Return verifies again. clearEntry relies on this, as it empties the code but leaves
// m_verifiedCode alone.
void LogLoyaltyPointsView::updateButtons()
{
    UpdateData(TRUE);
    if (!m_verifiedCode.isEmpty() && m_verifiedCode != m_code) {
        m_verifiedCode = ZKString();
        m_memberInfo.SetWindowText(ZKString());
    }
    const bool verified = !m_verifiedCode.isEmpty();
    enable(IDC_VERIFY_MEMBER, !m_code.isEmpty() && !verified);
    enable(IDC_BOOK, verified && m_amount != 0 && (!requireLocation() || !m_location.isEmpty()));
    setDefaultButton(verified ? IDC_BOOK : IDC_VERIFY_MEMBER);
    UpdateData(FALSE);
}

// Reads without writing back, so the typed text stays as it is. The converted text is set directly
// because the reading direction of DoDataExchange does not show it. The condition for booking is
// the same as in updateButtons and must change with it.
void LogLoyaltyPointsView::OnAmountEdited()
{
    UpdateData(TRUE);
    m_converted.SetWindowText(m_convertedText);
    m_converted.SetTextColor(m_convertedColour);
    enable(IDC_BOOK, !m_verifiedCode.isEmpty() && m_amount != 0 &&
                         (!requireLocation() || !m_location.isEmpty()));
}

// The message is HTML, so the code is converted first; a typed "<" would otherwise be taken as
// markup.
void LogLoyaltyPointsView::showMemberNotFound(const ZKString &code)
{
    showMessage(ZKString::format(NoMemberText, Fennick::plainTextToHtml(code)));
}

void LogLoyaltyPointsView::OnVerifyMember()
{
    UpdateData(TRUE);
    m_member.clear();
    m_code = Fennick::parseMagneticStripeString(m_code);
    // The parsed code has to reach the field before updateButtons runs at the end: it reads the
    // field again and would drop the verification if the raw swipe text still stood there.
    UpdateData(FALSE);
    if (!m_member.load(m_code, organisationId(), true)) {
        showMemberNotFound(m_code);
        clearEntry();
        UpdateData(FALSE);
        updateButtons();
        focus(IDC_MEMBER_CODE);
        return;
    }
    const ZKString status = m_member.getString("status");
    const ZKString name = m_member.getString("fullname");
    const ZKString points = m_member.getString("loyaltypoints");
    // Without a status, a blank line parts the name from the points; with one, the blank line
    // moves down to set the status apart.
    m_memberInfo.SetWindowText(status.isEmpty()
                                   ? name + "\n\n" + points + " loyalty points"
                                   : name + "\n" + points + " loyalty points\n\n" + status);
    m_verifiedCode = m_code;
    focus(IDC_AMOUNT);
    updateButtons();
}

void LogLoyaltyPointsView::clearEntry()
{
    m_member.clear();
    m_code = ZKString();
    m_amountText = ZKString();
    m_note = ZKString();
}

// Reads the member again, checks the amount, asks before a redemption goes below zero, books and
// then resets the form. A refused amount and a failed booking return early and leave the entry in
// place; answering No to the question books nothing but still resets the form.
void LogLoyaltyPointsView::OnBook()
{
    UpdateData(TRUE);
    const bool redeem = m_mode == 1;
    if (m_member.isLoaded())
        m_member.load(m_code, organisationId(), true);
    if (!m_member.isLoaded()) {
        showMemberNotFound(m_code);
        resetAfterEntry();
        return;
    }
    // Adding a negative amount would take points away, redeeming one would add them: only
    // amounts from 1 are booked, whichever the operator's rights.
    if (m_amount < 1) {
        showMessage("The number of points must be a whole number of at least 1. Nothing was "
                    "booked.");
        focus(IDC_AMOUNT);
        return;
    }
    LoyaltyPoints balance;
    // A member without a balance record counts as having 0 points. The record is filled in memory
    // for the comparison below and is not saved here.
    if (!balance.load(m_member.id(), m_member.organisation())) {
        balance.id(m_member.id());
        balance.organisation(m_member.organisation());
        balance.amount(0);
    }
    bool book = true;
    // The 64-bit subtraction cannot overflow. With a balance of 120, redeeming 120 leaves 0 and
    // passes without a question, while redeeming 150 gives -30 and asks.
    if (redeem && int64_t(balance.amount()) - m_amount < 0)
        book = Fennick::messageBox(AfxLoadString(OverRedeemString),
                                   MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    if (book) {
        const int member = m_member.id();
        if (!theFennick.logMemberPoints(
                member, organisationId(), facilityId(), m_location, m_hostName, terminalId(),
                theAppConfig.getOperatorID(),
                redeem ? LoyaltyPointsEntry::Redeem : LoyaltyPointsEntry::Add, m_amount, m_note)) {
            // The entry stays on the form, so that the operator can try again.
            showMessage("The points could not be booked. Nothing was changed.");
            return;
        }
        // Hint 4 makes the desks reload their lists. The last argument is the member's number
        // carried in a pointer, not an object, so a receiver must not dereference it.
        theApp.UpdateAllViews(nullptr, 4,
                              reinterpret_cast<CObject *>(static_cast<intptr_t>(member)));
    }
    resetAfterEntry();
}

// The new values must be written to the form before updateButtons, which begins by reading the
// controls and would otherwise bring the old entry back. That call also drops the verification, as
// the code is now empty.
void LogLoyaltyPointsView::resetAfterEntry()
{
    clearEntry();
    m_location = startLocation();
    if (defaultFacilityAfterEntry())
        m_facilityIndex = m_defaultFacilityIndex;
    if (defaultOrganisationAfterEntry())
        m_organisationIndex = m_defaultOrganisationIndex;
    readOptions();
    UpdateData(FALSE);
    updateButtons();
    focus(IDC_MEMBER_CODE);
}

void LogLoyaltyPointsView::OnUpdate(CView *, LPARAM hint, CObject *)
{
    if (hint == 4)
        OnRefresh();
}

void LogLoyaltyPointsView::rowColours(int action, COLORREF &text, COLORREF &background)
{
    text = 0x000000;
    background = 0xFFFFFF;
    switch (action) {
    case 1: background = 0xEBFFEB; break;
    case 2: background = 0xEBEBFF; break;
    case 3: background = 0xFFEBEB; break;
    case 4: background = 0xFFFFEB; break;
    case 5: background = 0xEBFFFF; break;
    default: text = Red; break;
    }
}

// The texts must follow the column order set in OnInitialUpdate. An organisation that is not
// loaded shows by number, such as "Organisation 7", and number 0 leaves the cell empty; a contact
// that cannot be loaded leaves the name empty.
zeviq::ZKStringArray LogLoyaltyPointsView::rowTexts(const LoyaltyPointsEntry &entry) const
{
    static const char *const Actions[] = {"ADD", "REDEEM", "SET", "ADJUST", "DEDUCT"};
    ZKString organisation;
    if (const int id = entry.organisation(); id != 0) {
        organisation = ZKString::format("Organisation %d", id);
        for (const Organisation &o : m_organisations)
            if (o.id() == id)
                organisation = o.name();
    }
    Contact contact;
    const ZKString name = contact.load(entry.member()) ? contact.getString("fullname") : ZKString();
    const int action = entry.action();
    zeviq::ZKStringArray texts;
    texts.add(organisation);
    texts.add(facilityName(entry.facility()));
    texts.add(entry.location());
    texts.add(entry.hostname());
    texts.add(theFennick.getOperatorName(entry.operatorID()));
    texts.add(ZKString::format("%d", entry.member()));
    texts.add(name);
    texts.add(entry.logtime().toString("%H:%M:%S"));
    // Actions count from 1 and the array from 0, so 2 picks "REDEEM"; the range test keeps other
    // numbers from reading outside the array.
    texts.add(action >= 1 && action <= 5 ? ZKString(Actions[action - 1]) : ZKString("????"));
    texts.add(ZKString::format("%d", entry.amount()));
    texts.add(entry.info());
    return texts;
}

// Rebuilds the whole list. Each row goes in at the top, so the last record loaded ends up first.
// An entry being typed survives a refresh started by another view, because updateButtons reads the
// form before it writes it.
void LogLoyaltyPointsView::OnRefresh()
{
    m_list.DeleteAllItems();
    zeviq::ZKArray<LoyaltyPointsEntry> entries;
    LoyaltyPointsEntry::loadRecords(entries, todayCondition(), ZKString());
    for (const LoyaltyPointsEntry &entry : entries) {
        const int row = m_list.Insert(0, rowTexts(entry));
        COLORREF text, background;
        rowColours(entry.action(), text, background);
        m_list.SetRowTextColor(row, text);
        m_list.SetRowBackgroundColor(row, background);
    }
    m_list.SetAllColumnWidths(-2);
    m_list.SetFlags(CColorListCtrl::FullRowSelect);
    updateButtons();
}
