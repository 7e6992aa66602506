// The visit desk: its form, the current-session list and its refresh, Log Visit, the filters,
// the session commands and the settings the view keeps.
#include "visits/LogView.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>

#include "QMX.h"
#include "QuorralResources.h"
#include "dabrik/ContactPhoto.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/Member.h"
#include "dabrik/TransactionCode.h"
#include "dorvex/DBGeneralDatabase.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "fennick/TotalCounter.h"
#include "lintrel/CHtmlMessageBox.h"
#include "lintrel/GGrid.h"
#include "lintrel/GParagraph.h"
#include "lintrel/GTextBox.h"
#include "mfc/CPrintInfo.h"
#include "mfc/Resources.h"
#include "reports/SelectFieldsDialog.h"
#include "trevik/zk_status.h"
#include "visits/ConfirmMemberEntryDialog.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKRegistryKey.h"
#include "zeviq/ZKTokenizer.h"

using zeviq::ZKString;

IMPLEMENT_DYNCREATE(LogView, CFormView)

namespace {

constexpr const char *Options = QMX::OptionsSection;
constexpr const char *Texts = "LogView";
constexpr UINT TimerId = 1;
// In milliseconds, so the list is read again every ten seconds.
constexpr UINT RefreshPeriod = 10000;
constexpr int RightEditContacts = 69;
constexpr int RightViewContacts = 78;
constexpr COLORREF White = 0xFFFFFF;
// Room kept between the list's right edge and the window's; the list never gets smaller.
constexpr int RightGap = 10;
constexpr int MinListSize = 100;

// key is both the name a column is saved under in the settings and the field its text is read
// from; title is the id of a string resource. member tells which record has the field: the
// member's if true, the visit session's if false.
struct Column {
    const char *key;
    UINT title;
    bool member;
};

// A column's position here is its bit in m_columns and decides its place in the list, from left to
// right. Bits 0 and 1 are also set by number in OnInitialUpdate, so the first two entries cannot
// be moved without changing that code. The users' saved choices hold keys rather than positions
// and survive a new order, but not a renamed key.
constexpr Column ColumnTable[LogView::ColumnCount] = {
    {"logtime", 20144, false},
    {"organisationname", 20239, false},
    {"facilityname", 20027, false},
    {"location", 20038, false},
    {"hostname", 20034, false},
    {"session", 20062, false},
    {"id", 20035, true},
    {"code", 20010, true},
    {"fullname", 20029, true},
    {"surname", 20064, true},
    {"name", 20051, true},
    {"type", 20065, true},
    {"gender", 20030, true},
    {"birthday", 20009, true},
    {"guests", 20031, false},
    {"expires", 20016, true},
    {"status", 20063, true},
};

// The columns' keys as texts, made once: every row reads one for each column shown.
const ZKString &columnKeyText(int bit)
{
    static const std::vector<ZKString> keys = [] {
        std::vector<ZKString> made;
        for (const Column &column : ColumnTable)
            made.emplace_back(column.key);
        return made;
    }();
    // The bit is not checked against the range; callers loop from 0 to ColumnCount - 1.
    return keys[static_cast<size_t>(bit)];
}

bool module(int id) { return theAppConfig.isEnabled(id); }

int userInt(const char *key, int def)
{
    return theAppConfig.getRegistryInteger(Options, key, def, zeviq::ZKRegistryCurrentUser);
}

void setUserInt(const char *key, int value)
{
    theAppConfig.setRegistryInteger(Options, key, value, zeviq::ZKRegistryCurrentUser);
}

// The default is an empty text, which notWritten tests for to fall back on its built-in message.
ZKString text(const char *key) { return theFennick.loadString(Texts, key, ZKString()); }

ZKString hostName()
{
    // The buffer starts zeroed and gethostname is told it is one byte shorter, so the name ends in
    // a zero byte even if it had to be cut. A failed call gives an empty name.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0)
        return ZKString();
    return ZKString::fromUtf8(name);
}

// The wait cursor for the length of a step.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to an object's life covers early returns, and copying is forbidden because a copy would
    // restore a second time.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Gives a control its position and the id under which GetDlgItem finds it later. Labels that no
// code looks up are placed with id 0.
QWidget *place(QWidget *control, int id, int x, int y, int w, int h)
{
    control->setGeometry(x, y, w, h);
    mfc::bindControl(control, id);
    return control;
}

QLineEdit *upperCaseEdit(QWidget *page, int id, int x, int y, int w)
{
    auto *edit = new QLineEdit(page);
    place(edit, id, x, y, w, 24);
    // textEdited is emitted for typing and not for setText, so the correction does not call
    // itself. setText moves the cursor to the end, which would disturb typing in the middle of a
    // code; the position is therefore kept and put back, and a text already in upper case is left
    // alone.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
        const QString upper = typed.toUpper();
        if (upper != typed) {
            const int at = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(at);
        }
    });
    return edit;
}

void buildForm(QWidget *page)
{
    place(new QPushButton("Member No. / Code:", page), LogView::IdcSelectContact, 10, 10, 150, 26);
    upperCaseEdit(page, LogView::IdcMemberCode, 170, 11, 200);
    place(new QLabel("No. of guests:", page), LogView::IdcGuestsLabel, 10, 44, 150, 24);
    auto *guests = new QLineEdit(page);
    place(guests, LogView::IdcGuests, 170, 44, 60, 24);
    // Up to three digits, or nothing at all, can be typed. DoDataExchange depends on this when it
    // turns the text into a number from 0 to 999.
    guests->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), guests));
    guests->setMaxLength(3);
    place(new QLabel("Session:", page), LogView::IdcSessionLabel, 10, 76, 150, 24);
    upperCaseEdit(page, LogView::IdcSession, 170, 76, 200);
    int x = 390;
    // The order matters: DDX_Radio counts from the Entry button, so m_logType becomes 0 for Entry,
    // 1 for Exit and 2 for Auto, the values OnLogVisit switches on. The buttons land at x = 390,
    // 465 and 540.
    for (auto [id, caption] :
         {std::pair{LogView::IdcEntry, "Entry"}, std::pair{LogView::IdcExit, "Exit"},
          std::pair{LogView::IdcAuto, "Auto"}}) {
        place(new QRadioButton(caption, page), id, x, 12, 70, 22);
        x += 75;
    }
    auto *log = new QPushButton("Log Visit", page);
    log->setDefault(true);
    place(log, LogView::IdcLogVisit, 390, 44, 140, 28);
    place(new QLabel("Organisation:", page), 0, 620, 10, 90, 24);
    place(new QComboBox(page), LogView::IdcOrganisation, 710, 10, 220, 24);
    place(new QLabel("Facility:", page), 0, 620, 40, 90, 24);
    place(new QComboBox(page), LogView::IdcFacility, 710, 40, 220, 24);
    place(new QCheckBox("Show entries only for selected organisation", page),
          LogView::IdcOrganisationFilter, 940, 10, 320, 24);
    place(new QCheckBox("Show entries only for selected facility", page),
          LogView::IdcFacilityFilter, 940, 40, 320, 24);
    place(new QLabel("Location:", page), 0, 620, 72, 90, 24);
    place(new QLineEdit(page), LogView::IdcLocation, 710, 72, 220, 24);
    place(new QLabel(page), LogView::IdcCaption, 10, 112, 600, 22);
    // The size given here is a starting value; OnSize stretches the list to the window and keeps
    // its top left corner.
    QTableView *list = CColorListCtrl::createView(page);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    place(list, LogView::IdcList, 10, 140, 600, 300);
}

} // namespace

// Registers the form under IDD and the menu under IdResource. The constructor hands IDD to
// CFormView, so this has to run before a view is created. The accelerator's key code 0x74 is F5,
// as the text of the Refresh item says.
void LogView::addResources()
{
    auto &resources = mfc::ResourceModule::program();
    resources.addDialog(IDD, {"", CSize(1280, 600), buildForm});
    quorral::addWindowMenu(IdResource,
                           {"&Visits",
                            0,
                            {{"&Clear Session Data", IdClearSession},
                             {"Log e&xit for all members in current session", IdLogExitAll},
                             {},
                             {"&Refresh\tF5", IdRefresh},
                             {"&Select Columns...", IdSelectColumns},
                             {},
                             {"&Print...", ID_FILE_PRINT},
                             {"Print Pre&view", ID_FILE_PRINT_PREVIEW}}},
                           {{FVIRTKEY, 0x74, IdRefresh}});
}

// Turns a saved list of keys into column bits: "logtime,fullname" sets bits 0 and 8. The order of
// the keys has no effect, a repeated key sets the same bit again, and a key the table does not
// know is ignored, so settings that name a column no longer in the table still load.
zeviq::ZKFlags32 LogView::parseColumns(const ZKString &keys)
{
    zeviq::ZKFlags32 columns;
    zeviq::ZKTokenizer tokens(keys, ",");
    while (tokens.hasMoreTokens()) {
        const ZKString key = tokens.nextToken();
        for (int bit = 0; bit < ColumnCount; ++bit) {
            if (key == ColumnTable[bit].key)
                columns.setBit(bit);
        }
    }
    return columns;
}

// The reverse of parseColumns. Keys come out in table order whatever order they were read in:
// "fullname,logtime" is written back as "logtime,fullname".
ZKString LogView::columnKeys(const zeviq::ZKFlags32 &columns)
{
    ZKString keys;
    for (int bit = 0; bit < ColumnCount; ++bit) {
        if (!columns.getBit(bit))
            continue;
        if (!keys.isEmpty())
            keys += ",";
        keys += ColumnTable[bit].key;
    }
    return keys;
}

// Unlike columnKeyText this one accepts any number and answers an empty key outside the table.
const char *LogView::columnKey(int bit)
{
    return bit >= 0 && bit < ColumnCount ? ColumnTable[bit].key : "";
}

// Restores the user's settings and wires the menu commands to their handlers. No control is
// touched here: the members set now reach the form with the first UpdateData(FALSE) in
// OnInitialUpdate, and the saved organisation and facility are looked up later, when fillCombos
// has the records.
LogView::LogView() : CFormView(IDD), m_font("Arial", 10), m_margin(10, 10, 15, 15)
{
    m_facilityFilter = userInt("LogViewShowOnlySelectedFacility", 0);
    m_organisationFilter = userInt("LogViewShowOnlySelectedOrganisation", 0);
    m_location = theAppConfig.getRegistryString(Options, "LogViewLocation", ZKString(),
                                                zeviq::ZKRegistryCurrentUser);
    m_logType = userInt("LogViewLogType", 0);
    // A stored value outside the three modes falls back to Entry, so that one of the radio buttons
    // is checked and OnLogVisit gets a mode it knows.
    if (m_logType < 0 || m_logType > 2)
        m_logType = 0;
    m_guestsModule = module(ModuleGuests);
    m_hostName = hostName();
    db::DBGeneralDatabase *db = theDabrik.getDB();
    // Without a database, and by default with one, the caption says that the current session is
    // kept.
    const bool kept = !db || db->getOptionInteger("options", "EnableCurrentVisitSession", 1) != 0;
    m_caption = text(kept ? "csenabled" : "csdisabled");
    m_page.setDefaultFont(m_font);

    AddCommand(IdClearSession, [this] { OnClearSession(); });
    AddCommand(IdLogExitAll, [this] { OnLogExitAll(); });
    AddCommand(IdRefresh, [this] { OnRefresh(); });
    AddCommand(IdSelectColumns, [this] { OnSelectColumns(); });
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

// Saves the choices that have no save of their own. The two filters are stored when they are
// clicked and the columns when they are chosen. The values come from members rather than from
// controls, so the state of the last UpdateData(TRUE) is what gets saved.
LogView::~LogView()
{
    theAppConfig.setRegistryString(Options, "LogViewLocation", ZKString(m_location),
                                   zeviq::ZKRegistryCurrentUser);
    setUserInt("LogViewFacility", selectedFacilityId());
    setUserInt("LogViewOrganisation", selectedOrganisationId());
    setUserInt("LogViewLogType", m_logType);
}

// With no organisation loaded the default one is used, so that visits can still be logged. An
// index outside a list that does have records gives 0 instead.
int LogView::selectedOrganisationId() const
{
    if (m_organisationIndex < 0 || m_organisationIndex >= m_organisations.size())
        return m_organisations.isEmpty() ? theAppConfig.getDefaultOrganisationID() : 0;
    return m_organisations[m_organisationIndex].id();
}

// The first entry of the box stands for no particular facility, so index 1 is m_facilities[0].
// Index 0, and -1 for no selection, both give 0.
int LogView::selectedFacilityId() const
{
    const int i = m_facilityIndex - 1;
    return i >= 0 && i < m_facilities.size() ? m_facilities[i].id() : 0;
}

namespace {

// Every row names its facility and organisation: by id, the first record of an id as a search
// would find it.
template <typename T>
std::unordered_map<int, ZKString> namesById(const zeviq::ZKArray<T> &records)
{
    std::unordered_map<int, ZKString> names;
    for (int i = 0; i < records.size(); ++i)
        names.emplace(records[i].id(), records[i].name());
    return names;
}

// An id without a record gives an empty name; rowTexts and the printout test for that and show
// something else.
ZKString nameOf(const std::unordered_map<int, ZKString> &names, int id)
{
    const auto at = names.find(id);
    return at == names.end() ? ZKString() : at->second;
}

} // namespace

ZKString LogView::facilityName(int id) const { return nameOf(m_facilityNames, id); }

ZKString LogView::organisationName(int id) const { return nameOf(m_organisationNames, id); }

// Read from the machine's settings rather than the user's, so everyone who works at this desk logs
// under the same number; 0 when none is set.
int LogView::terminalId() const
{
    return theAppConfig.getRegistryInteger("common/info", "TerminalID", 0,
                                           zeviq::ZKRegistryLocalMachine);
}

// A DDX routine that rejects a field leaves by throwing CUserException, which becomes FALSE here.
// Any other exception passes through to the caller.
BOOL LogView::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException &) {
        return FALSE;
    }
    return TRUE;
}

// Runs once, from the first DoDataExchange, before the box indexes are exchanged. The settings
// hold record ids because positions shift as records come and go; here each id is turned back into
// an index, and an id that is gone leaves index 0.
void LogView::fillCombos()
{
    auto *organisations = qobject_cast<QComboBox *>(GetDlgItem(IdcOrganisation)->m_hWnd);
    auto *facilities = qobject_cast<QComboBox *>(GetDlgItem(IdcFacility)->m_hWnd);
    m_organisations.clear();
    // Without the multi-membership module the box offers the default organisation alone. If that
    // record cannot be loaded the array stays empty, a case selectedOrganisationId covers.
    if (module(ModuleMultiMembership)) {
        Organisation::loadRecords(m_organisations, ZKString(), ZKString());
    } else {
        Organisation organisation;
        if (organisation.load(theAppConfig.getDefaultOrganisationID()))
            m_organisations.add(organisation);
    }
    const int wantedOrganisation = userInt("LogViewOrganisation", 0);
    m_organisationIndex = 0;
    organisations->clear();
    for (int i = 0; i < m_organisations.size(); ++i) {
        organisations->addItem(zeviq::toQString(m_organisations[i].name()));
        if (m_organisations[i].id() == wantedOrganisation)
            m_organisationIndex = i;
    }
    // The names are collected once with the boxes. rowTexts falls back on the session's own text
    // for an organisation or facility that was added afterwards.
    m_organisationNames = namesById(m_organisations);
    m_facilities.clear();
    Facility::loadRecords(m_facilities, ZKString(), ZKString());
    const int wantedFacility = userInt("LogViewFacility", 0);
    m_facilityIndex = 0;
    facilities->clear();
    // This entry is not in m_facilities, so box indexes run one ahead of the array:
    // m_facilities[2] is shown at index 3. The i + 1 below and the - 1 in selectedFacilityId
    // belong to this line.
    facilities->addItem(zeviq::toQString(ZKString(AfxLoadString(20160))));
    for (int i = 0; i < m_facilities.size(); ++i) {
        facilities->addItem(zeviq::toQString(m_facilities[i].name()));
        if (wantedFacility != 0 && m_facilities[i].id() == wantedFacility)
            m_facilityIndex = i + 1;
    }
    m_facilityNames = namesById(m_facilities);
    m_combosFilled = true;
}

// Called from each data exchange, so the guest and session fields follow their modules without a
// handler of their own.
void LogView::enableControls()
{
    const bool guests = module(ModuleGuests);
    const bool sessions = module(ModuleSessions);
    GetDlgItem(IdcGuestsLabel)->EnableWindow(guests);
    GetDlgItem(IdcGuests)->EnableWindow(guests);
    GetDlgItem(IdcSessionLabel)->EnableWindow(sessions);
    GetDlgItem(IdcSession)->EnableWindow(sessions);
}

// Moves the form's values in either direction. The list is attached and the boxes are filled
// before the rest, since DDX_CBIndex can select an index only once the entries exist.
void LogView::DoDataExchange(CDataExchange *dx)
{
    DDX_Control(dx, IdcList, m_list);
    if (!m_combosFilled)
        fillCombos();
    // The guest count travels as text so that 0 shows as an empty box rather than as a figure to
    // be deleted before typing.
    CString guests = m_guests > 0 ? CString(ZKString::format("%d", m_guests)) : CString();
    DDX_Text(dx, IdcMemberCode, m_memberCode);
    DDX_Text(dx, IdcGuests, guests);
    DDX_Text(dx, IdcSession, m_sessionCode);
    DDX_Radio(dx, IdcEntry, m_logType);
    DDX_CBIndex(dx, IdcOrganisation, m_organisationIndex);
    DDX_CBIndex(dx, IdcFacility, m_facilityIndex);
    DDX_Check(dx, IdcOrganisationFilter, m_organisationFilter);
    DDX_Check(dx, IdcFacilityFilter, m_facilityFilter);
    DDX_Text(dx, IdcLocation, m_location);
    DDX_Text(dx, IdcCaption, m_caption);
    if (dx->m_bSaveAndValidate) {
        // The box takes digits only, at most three.
        bool ok = false;
        const int n = zeviq::toQString(ZKString(guests)).toInt(&ok);
        m_guests = ok && n > 0 ? n : 0;
        // With no radio button checked the exchange gives -1, which is treated as Entry.
        if (m_logType < 0)
            m_logType = 0;
    }
    enableControls();
}

void LogView::connectControls()
{
    // A second round of connections would run each handler twice per click, so the flag lets this
    // happen once per view.
    if (m_connected)
        return;
    m_connected = true;
    for (int id : {IdcSelectContact, IdcLogVisit}) {
        auto *button = qobject_cast<QPushButton *>(GetDlgItem(id)->m_hWnd);
        QObject::connect(button, &QPushButton::clicked, m_hWnd,
                         [this, id] { SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); });
    }
    for (int id : {IdcOrganisationFilter, IdcFacilityFilter}) {
        auto *box = qobject_cast<QCheckBox *>(GetDlgItem(id)->m_hWnd);
        // clicked is emitted for the user's click and not when DDX_Check sets the box, so writing
        // the form does not start a refresh. The command takes the same road through OnCommand as
        // a button's.
        QObject::connect(box, &QCheckBox::clicked, m_hWnd,
                         [this, id] { SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); });
    }
    // Enter in the member, guests or session box logs the visit, as the default button would.
    for (int id : {IdcMemberCode, IdcGuests, IdcSession}) {
        auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(id)->m_hWnd);
        QObject::connect(edit, &QLineEdit::returnPressed, m_hWnd,
                         [this] { SendMessage(WM_COMMAND, static_cast<WPARAM>(IdcLogVisit), 0); });
    }
    for (int id : {IdcOrganisation, IdcFacility}) {
        auto *combo = qobject_cast<QComboBox *>(GetDlgItem(id)->m_hWnd);
        // activated reports a choice made by the user, not an index set by the program, so filling
        // the boxes and DDX_CBIndex do not cause a refresh. OnRefresh reads the new index itself.
        QObject::connect(combo, &QComboBox::activated, m_hWnd, [this] { OnRefresh(); });
    }
    QObject::connect(m_list.view(), &QTableView::doubleClicked, m_hWnd,
                     [this] { OnListDoubleClick(); });
}

// The order matters. The first UpdateData attaches the list and fills the boxes, connectControls
// needs the attached list, and the columns have to be known before OnRefresh makes the first rows.
// The timer starts after that first fill, and the closing OnSize call fits the list to the window
// as it is now.
void LogView::OnInitialUpdate()
{
    UpdateData(FALSE);
    connectControls();
    CFormView::OnInitialUpdate();
    m_columns = parseColumns(theAppConfig.getRegistryString(
        Options, "LogViewColumns", ZKString(DefaultColumns), zeviq::ZKRegistryCurrentUser));
    // The time and organisation columns are shown when a view opens, whatever the saved choice
    // says.
    m_columns.setBit(0);
    m_columns.setBit(1);
    OnRefresh();
    m_timer = SetTimer(TimerId, RefreshPeriod);
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
}

BOOL LogView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(wParam & 0xFFFF);
    // Ids from 1000 to 2000 are taken as the form's own controls. They end here even without a
    // handler, while the menu commands outside that range go on to CFormView and the handlers
    // added in the constructor.
    if (id >= 1000 && id <= 2000) {
        switch (id) {
        case IdcOrganisationFilter:
        case IdcFacilityFilter: OnFilterClicked(id); break;
        case IdcLogVisit: OnLogVisit(); break;
        case IdcSelectContact: OnSelectContact(); break;
        default: break;
        }
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

void LogView::OnTimer(UINT_PTR id)
{
    OnRefresh();
    CFormView::OnTimer(id);
}

// Keeps the list's top left corner and pulls its other edges to the window's. In a client area
// 1280 wide, a list at x = 10 becomes 1280 - 10 - 10 = 1260 wide. Neither side falls below 100, so
// a very small window cuts the list off instead of giving it a negative size.
void LogView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    CWnd *list = GetDlgItem(IdcList);
    // A size message can arrive before the controls have been created.
    if (!list)
        return;
    const QRect at = list->m_hWnd->geometry();
    const int width = std::max(cx - RightGap - at.left(), MinListSize);
    const int height = std::max(cy - at.top(), MinListSize);
    list->MoveWindow(at.left(), at.top(), width, height);
}

void LogView::OnClose()
{
    // Stopped before the view closes so that no further tick starts a refresh; the zero keeps a
    // second close from stopping it again.
    if (m_timer) {
        KillTimer(m_timer);
        m_timer = 0;
    }
    CFormView::OnClose();
}

void LogView::OnFilterClicked(int id)
{
    // Brings both boxes' new states into the members, one of which is then saved, and OnRefresh
    // reads the sessions with it.
    UpdateData(TRUE);
    if (id == IdcFacilityFilter)
        setUserInt("LogViewShowOnlySelectedFacility", m_facilityFilter);
    else
        setUserInt("LogViewShowOnlySelectedOrganisation", m_organisationFilter);
    OnRefresh();
}

namespace {

// The stored values compared in place: a refresh compares every present row.
bool sameSession(const VisitSession &a, const VisitSession &b)
{
    // Rows read alike hold the same columns in one order: equal throughout, they are equal in
    // the defined ones.
    if (a.hasSameValues(b))
        return true;
    // Collected on the first call. FieldDefs has no length; an entry with a null name ends it.
    static const std::vector<ZKString> names = [] {
        std::vector<ZKString> all;
        for (const db::db_fielddef *f = VisitSession::FieldDefs; f->name; ++f)
            all.emplace_back(f->name);
        return all;
    }();
    for (const ZKString &name : names) {
        const zeviq::ZKValue *x = a.find(name), *y = b.find(name);
        // Two present values are compared. Otherwise at least one pointer is null, and x != y is
        // true when just one of them is: a field missing on both sides counts as equal.
        if (x && y ? !(*x == *y) : x != y)
            return false;
    }
    return true;
}

// A member at a facility as one number, for the set of who is present.
uint64_t presence(int member, int facility)
{
    // The casts to unsigned keep a negative facility from spreading its sign bits over the
    // member's half. Member 5 at facility 3 gives 0x0000000500000003.
    return uint64_t(uint32_t(member)) << 32 | uint32_t(facility);
}

} // namespace

const Member *LogView::memberOf(const VisitSession &session)
{
    // The session's own organisation: the same member has a record in each of them.
    return session.member() != 0
               ? theDabrik.findMember(session.member(), session.organisation(), false)
               : nullptr;
}

// Makes one text for each shown column, in bit order, so that the position in row.texts is the
// list's column index. With bits 0, 1 and 8 shown, the full name is text 2. Every branch has to
// add exactly one text, an empty one if need be, or the cells after it would move to the left.
LogView::RowText LogView::rowTexts(VisitSession &session, const Member *member)
{
    RowText row;
    // Held once for the row's texts, each of which would take it again.
    const zeviq::ZKLockGuard hold(row.texts, true);
    const int memberId = session.member();
    for (int bit = 0; bit < ColumnCount; ++bit) {
        if (!m_columns.getBit(bit))
            continue;
        const Column &column = ColumnTable[bit];
        const ZKString &key = columnKeyText(bit);
        if (!column.member) {
            if (key == "logtime") {
                row.texts.add(session.logtime().toString("%H:%M:%S"));
            } else if (key == "facilityname") {
                const ZKString name = facilityName(session.facility());
                // Facility 0 means none and stays empty. An id the loaded names lack shows the
                // text the session itself has for it.
                row.texts.add(name.isEmpty() && session.facility() != 0 ? session.getString(key)
                                                                        : name);
            } else if (key == "organisationname") {
                const ZKString name = organisationName(session.organisation());
                row.texts.add(name.isEmpty() ? session.getString(key) : name);
            } else {
                row.texts.add(session.getString(key));
            }
        } else if (member) {
            // A session without a member stands for guests alone and carries the guests' label in
            // the name column. If a member is named but not found, the member columns stay empty.
            row.texts.add(member->getString(key));
        } else if (memberId == 0 && key == "fullname") {
            row.texts.add(text("totalguests"));
        } else {
            row.texts.add(ZKString());
        }
    }
    row.color = member ? member->getStatusColor() : 0;
    return row;
}

// These three ids tell one visit session from another; the record's other values may change while
// the row stays the same.
LogView::RowKey LogView::keyOf(const VisitSession &session)
{
    return {session.member(), session.organisation(), session.facility()};
}

// Puts the member in the upper half and mixes the other two into the lower: member 2, organisation
// 1 and facility 3 give 0x200010003. Different keys may share a hash, which costs a comparison but
// no wrong match, because the map still compares the keys themselves.
size_t LogView::RowKeyHash::operator()(const RowKey &k) const
{
    return std::hash<long long>()((static_cast<long long>(k.member) << 32) ^
                                  (static_cast<long long>(k.organisation) << 16) ^ k.facility);
}

int LogView::rowOfKey(const RowKey &key)
{
    // The index is made on the first look-up, since a refresh that finds its rows in their old
    // order needs none. emplace keeps the first row if a key occurs twice. Once made, addRow and
    // removeRows keep it up to date until clearRows drops it.
    if (!m_rowIndexed) {
        m_rowIndex.reserve(m_rowStates.size());
        for (size_t r = 0; r < m_rowStates.size(); ++r)
            m_rowIndex.emplace(m_rowStates[r].key, static_cast<int>(r));
        m_rowIndexed = true;
    }
    const auto at = m_rowIndex.find(key);
    return at == m_rowIndex.end() ? -1 : at->second;
}

// m_rows and m_rowStates describe the same rows, and the index and images refer to them, so all
// are emptied together. The list control is not touched: callers delete its items themselves.
void LogView::clearRows()
{
    m_rows.clear();
    m_rowStates.clear();
    m_rowIndex.clear();
    m_rowIndexed = false;
    m_images.clear();
    m_imagesLeft = 0;
}

std::string_view LogView::imageOf(const RowState &state) const
{
    // The view points into m_images and is good only until keepImage or packImages changes that
    // string. A row that has no image yet gives an empty view.
    return std::string_view(m_images).substr(state.imageAt, state.imageSize);
}

// Images are only ever appended. When an 80-byte image is replaced by one of 90 bytes, m_images
// grows by 90 and the old 80 are added to m_imagesLeft as bytes no row uses any more. A new row
// has size 0 and leaves nothing behind.
void LogView::keepImage(RowState &state, const std::string &image)
{
    m_imagesLeft += state.imageSize;
    state.imageAt = m_images.size();
    state.imageSize = image.size();
    m_images += image;
}

// Copies the images still in use into a fresh string, row by row, and points each row at its new
// place. An image has to be copied before its imageAt is overwritten, as the old offset is needed
// to find it.
void LogView::packImages()
{
    std::string packed;
    packed.reserve(m_images.size() - m_imagesLeft);
    for (RowState &state : m_rowStates) {
        const size_t at = packed.size();
        packed.append(m_images, state.imageAt, state.imageSize);
        state.imageAt = at;
    }
    m_images.swap(packed);
    m_imagesLeft = 0;
}

// Appends to the list, m_rows and m_rowStates alike, so that one row number serves all three. The
// member's id goes in as the item's data, where OnListDoubleClick reads it. The row's image is not
// set here; OnRefresh adds it straight afterwards.
void LogView::addRow(VisitSession &session, const Dabrik::MemberPlace &place)
{
    const Member *member = memberOf(session);
    const RowText row = rowTexts(session, member);
    const int index = m_list.Add(row.texts, -1, -1,
                                 reinterpret_cast<void *>(static_cast<intptr_t>(session.member())));
    m_rows.add(session);
    m_rowStates.push_back({keyOf(session), member, place});
    // An index not made yet needs no entry, as rowOfKey will include this row when it makes it.
    if (m_rowIndexed)
        m_rowIndex.emplace(m_rowStates.back().key, static_cast<int>(m_rowStates.size()) - 1);
    m_list.SetRowTextColor(index, row.color);
    m_list.SetRowBackgroundColor(index, White);
    // Measuring goes over the whole list, so during a refresh it is left to OnRefresh, which does
    // it once at the end.
    if (!m_refreshing)
        m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
}

void LogView::removeRow(int row) { removeRows({row}); }

// In one pass: row by row, each removal would move every row after it. The rows kept move
// down in place, so that the array keeps its room for the rows that come next, and the index
// follows them rather than being made again.
void LogView::removeRows(const std::vector<int> &rows)
{
    // The index's entry of a row, when the index is made and holds that row under its key.
    const auto indexed = [this](int row) {
        if (!m_rowIndexed)
            return m_rowIndex.end();
        const auto at = m_rowIndex.find(m_rowStates[static_cast<size_t>(row)].key);
        return at != m_rowIndex.end() && at->second == row ? at : m_rowIndex.end();
    };
    // The row numbers must be ascending and without repeats, because next moves on only when its
    // row is reached. Removing {1, 3} from five rows moves row 2 to 1 and row 4 to 2 and ends with
    // kept at 3. Given as {3, 1}, row 1 would have been passed before its turn came.
    int kept = 0;
    size_t next = 0;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (next < rows.size() && rows[next] == row) {
            ++next;
            if (const auto at = indexed(row); at != m_rowIndex.end())
                m_rowIndex.erase(at);
            // The removed row's image stays in m_images as unused bytes until packImages runs.
            m_imagesLeft += m_rowStates[static_cast<size_t>(row)].imageSize;
            continue;
        }
        if (kept != row) {
            if (const auto at = indexed(row); at != m_rowIndex.end())
                at->second = kept;
            m_rows[kept] = std::move(m_rows[row]);
            m_rowStates[static_cast<size_t>(kept)] =
                std::move(m_rowStates[static_cast<size_t>(row)]);
        }
        ++kept;
    }
    m_rows.setSize(kept);
    m_rowStates.resize(static_cast<size_t>(kept));
    // The list still has its old numbering, so it gets the original row numbers rather than
    // shifted ones.
    m_list.DeleteItems(rows);
}

// Brings the list in line with the database while touching as few rows as it can. It reads the
// sessions, matches them to the rows held, has the missing members loaded together, then adds and
// rewrites rows and finally removes those that left. Removal comes last because the row numbers
// gathered during matching must hold until then.
void LogView::OnRefresh()
{
    if (!m_hWnd)
        return;
    // Tells addRow to leave the column widths alone; each way out from here has to clear it again.
    m_refreshing = true;
    UpdateData(TRUE);
    // The cells follow the old choice of columns, so nothing can be reused: the rows are dropped
    // and all sessions come in as new. Setting m_columnsMeasured to -1 has the widths measured
    // even if no row follows.
    if (m_columnsChanged) {
        m_list.DeleteAllItems();
        while (m_list.GetColumnCount() > 0)
            m_list.DeleteColumn(0);
        clearRows();
        m_columnsMeasured = -1;
        zeviq::ZKStringArray titles;
        for (int bit = 0; bit < ColumnCount; ++bit) {
            if (m_columns.getBit(bit))
                titles.add(ZKString(AfxLoadString(ColumnTable[bit].title)));
        }
        m_list.SetColumns(titles);
        m_columnsChanged = false;
    }
    // Only the sessions that came or changed are made records: a row read again exactly as it
    // was read before is known by its image.
    db::DBRecordSet rows;
    // An empty optional means no filter, which leaves 0 free to be passed as an id.
    const std::optional<int> organisation =
        m_organisationFilter ? std::optional<int>(selectedOrganisationId()) : std::nullopt;
    const std::optional<int> facility =
        m_facilityFilter ? std::optional<int>(selectedFacilityId()) : std::nullopt;
    // A read that failed says nothing about who left: the list stays as it is.
    if (!VisitSession::selectSessions(
            rows, organisation, facility,
            organisation || facility ? ZKString() : ZKString("order by organisation, facility"))) {
        m_refreshing = false;
        return;
    }

    // Taken before any row is added, so rows below this number are the old ones. found has this
    // size, and the final pass for rows that left stops at it.
    const int held = m_rows.size();
    const int count = rows.rowCount();
    const int memberColumn = rows.columnIndex("member");
    const int organisationColumn = rows.columnIndex("organisation");
    const int facilityColumn = rows.columnIndex("facility");
    // The rows come in the order they are shown, less those that went and with new ones
    // after them: the row after the last one found is tried first, and the others are looked
    // up only once one is out of place.
    std::vector<char> found(static_cast<size_t>(held), 0);
    std::vector<RowKey> keys(static_cast<size_t>(count));
    std::vector<int> rowOf(static_cast<size_t>(count), -1);
    std::vector<Dabrik::MemberPlace> places(static_cast<size_t>(count));
    // Per session its record among those made, else -1, and per record made its row's image.
    std::vector<int> madeOf(static_cast<size_t>(count), -1);
    std::vector<VisitSession> made;
    std::vector<std::string> images;
    int next = 0;
    int i = 0;
    for (auto it = rows.iterator(); it.hasNext(); ++i) {
        const db::DBRecord &cells = it.next();
        const RowKey key{static_cast<int>(cells.getInt64(memberColumn)),
                         static_cast<int>(cells.getInt64(organisationColumn)),
                         static_cast<int>(cells.getInt64(facilityColumn))};
        keys[static_cast<size_t>(i)] = key;
        int row = -1;
        // Say the rows are A, B, C, D and the query gives A, C, D, E. A matches row 0; C is not at
        // row 1 and is looked up at row 2; D is then met at row 3 without a look-up; E is in no
        // row and will be added. B is never marked as found, which makes it a candidate for
        // removal.
        if (next < held && m_rowStates[static_cast<size_t>(next)].key == key)
            row = next;
        else
            row = rowOfKey(key);
        if (row >= 0) {
            next = row + 1;
            found[static_cast<size_t>(row)] = 1;
            rowOf[static_cast<size_t>(i)] = row;
            places[static_cast<size_t>(i)] = m_rowStates[static_cast<size_t>(row)].place;
            // The session reads exactly as it did last time, so no record is made and madeOf stays
            // -1. A changed or new session goes on and gets one.
            if (cells.hasImage(imageOf(m_rowStates[static_cast<size_t>(row)])))
                continue;
        }
        // Taken before the record is appended, so it is that record's index in made and, since
        // images grows at the same pace, its image's index too.
        madeOf[static_cast<size_t>(i)] = static_cast<int>(made.size());
        made.emplace_back().loadCurrentRecord(rows);
        images.push_back(cells.image());
    }

    std::vector<const Member *> current;
    loadPresentMembers(keys, current, &places);

    // The columns are measured again only when a row came, went or changed its texts.
    bool changed = false;
    // Drawing is held back until the rows are complete and has to be switched on again below.
    m_list.SetRedraw(FALSE);
    for (i = 0; i < count; ++i) {
        const int row = rowOf[static_cast<size_t>(i)];
        const int m = madeOf[static_cast<size_t>(i)];
        // A session without a row always had a record made, so m is a valid index here. New rows
        // go to the end and leave the old row numbers as they are.
        if (row < 0) {
            addRow(made[static_cast<size_t>(m)], places[static_cast<size_t>(i)]);
            keepImage(m_rowStates.back(), images[static_cast<size_t>(m)]);
            changed = true;
            continue;
        }
        RowState &state = m_rowStates[static_cast<size_t>(row)];
        state.place = places[static_cast<size_t>(i)];
        // A row of the same session and the same member object would get the same texts.
        const Member *member = current[static_cast<size_t>(i)];
        if (m < 0 && member && member == state.member)
            continue;
        VisitSession &session = m >= 0 ? made[static_cast<size_t>(m)] : m_rows[row];
        // null means that the cache had no current object before the load. The loading is done by
        // now, so the member is looked up again.
        if (!member)
            member = memberOf(session);
        const bool same = m < 0 || sameSession(m_rows[row], session);
        // The image is kept even if the values turn out equal: its bytes differed, and with the
        // old image the next refresh would make a record for this session again.
        if (m >= 0)
            keepImage(state, images[static_cast<size_t>(m)]);
        if (member == state.member && same)
            continue;
        const RowText texts = rowTexts(session, member);
        for (int c = 0; c < texts.texts.size(); ++c) {
            if (CListCtrlCell *cell = m_list.GetCell(row, c))
                cell->SetText(texts.texts[c]);
        }
        m_list.SetRowTextColor(row, texts.color);
        m_list.SetRowBackgroundColor(row, White);
        // Moved only after rowTexts has read the session, and only if it is a new record;
        // otherwise session is already m_rows[row] itself.
        if (m >= 0)
            m_rows[row] = std::move(session);
        state.member = member;
        changed = true;
    }
    // A row no session was found for stays while its member is still at its facility.
    std::unordered_set<uint64_t> present;
    std::vector<int> gone;
    for (int row = 0; row < held; ++row) {
        if (found[static_cast<size_t>(row)])
            continue;
        // The set is built when the first unmatched row turns up, so a refresh in which nobody
        // left does not pay for it. The organisation is left out on purpose of the test: a row for
        // member 7, organisation 1, facility 2 stays if the query has member 7 at facility 2 under
        // organisation 3.
        if (present.empty())
            for (const RowKey &key : keys)
                present.insert(presence(key.member, key.facility));
        const RowKey &key = m_rowStates[static_cast<size_t>(row)].key;
        if (!present.count(presence(key.member, key.facility)))
            gone.push_back(row);
    }
    if (!gone.empty()) {
        removeRows(gone);
        changed = true;
    }
    // Packing waits until more than half the bytes are unused, so its cost is spread over many
    // changes: of 1000 bytes, 501 unused ones start it and 500 do not.
    if (m_imagesLeft > m_images.size() / 2)
        packImages();
    m_list.SetRedraw(TRUE);
    // The second test covers columns that were just set up again with no session to show.
    if (changed || m_columnsMeasured != m_list.GetColumnCount()) {
        m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
        m_columnsMeasured = m_list.GetColumnCount();
    }
    m_list.SetFlags(CColorListCtrl::FullRowSelect);
    m_refreshing = false;
}

// The rows read their members from the library's cache. Those it lacks or holds too long are read
// together with one query (and their contacts with another), so that a refresh reads as many
// statements for a thousand present as for one: a few by their ids, many as the present ones.
// `current` gets each session's member where the cache holds it current and it is not read
// again, else null.
void LogView::loadPresentMembers(const zeviq::ZKArray<VisitSession> &sessions,
                                 std::vector<const Member *> &current)
{
    // Used by the printout, which has no rows and so no remembered places to pass on.
    std::vector<RowKey> keys;
    keys.reserve(static_cast<size_t>(sessions.size()));
    for (int i = 0; i < sessions.size(); ++i)
        keys.push_back(keyOf(sessions[i]));
    loadPresentMembers(keys, current, nullptr);
}

// places runs parallel to sessions and may be null. Each place is tried first; if it no longer
// leads to a current member, the look-up by id and organisation is given the place to fill, and
// OnRefresh stores it with the row for the next time.
void LogView::loadPresentMembers(const std::vector<RowKey> &sessions,
                                 std::vector<const Member *> &current,
                                 std::vector<Dabrik::MemberPlace> *places)
{
    // A set, so that a member present at several facilities or organisations is asked for once.
    std::set<int> due;
    current.assign(sessions.size(), nullptr);
    for (size_t i = 0; i < sessions.size(); ++i) {
        const RowKey &session = sessions[i];
        const int member = session.member;
        if (member == 0)
            continue;
        const Member *&got = current[i];
        if (places) {
            // A row's place finds its member without a look-up by key.
            Dabrik::MemberPlace &place = (*places)[i];
            got = theDabrik.currentMember(place);
            if (!got)
                got = theDabrik.currentMember(member, session.organisation, &place);
        } else {
            got = theDabrik.currentMember(member, session.organisation);
        }
        if (!current[i])
            due.insert(member);
    }
    // When everything is cached no statement is sent. After a load, members that were due are
    // still null in current, and callers fetch them through findMember.
    if (due.empty())
        return;
    constexpr size_t FewMembers = 1000;
    ZKString ids;
    // The ids are listed when they are at most a quarter of the sessions and no more than 1000,
    // which also bounds the statement's length. Of 1000 sessions, 250 missing members are listed,
    // while 251 switch to the subquery over all present ones. A single session with its member
    // missing uses the subquery too, since 1 * 4 exceeds 1.
    if (due.size() <= FewMembers && due.size() * 4 <= sessions.size()) {
        for (const int member : due)
            ids += (ids.isEmpty() ? "" : ",") + ZKString::valueOf(member);
    } else {
        ids = presentMembers(-1);
        // Every present member is read again, and one that changed is a new object.
        current.assign(current.size(), nullptr);
    }
    // Column names are qualified by their table because the inner select compares the two tables'
    // columns with each other. Matching the organisation as well limits the read to the member's
    // record in the organisation of the visit.
    const auto id = [](const char *table, const char *column) {
        return DataObject::identifier(table) + "." + DataObject::identifier(column);
    };
    // The id list comes first, so that engines look the members up by their key instead of
    // testing every member against the sessions.
    theDabrik.loadMemberMap(
        "where " + DataObject::identifier("id") + " in (" + ids + ") and exists (select 1 from " +
        DataObject::identifier(VisitSession::TableName) + " where " +
        id(VisitSession::TableName, "member") + " = " + id(Member::TableName, "id") + " and " +
        id(VisitSession::TableName, "organisation") + " = " +
        id(Member::TableName, "organisation") + ")");
}

// Returns the text of a select, not its result, for use inside "in (...)" of other statements. A
// negative facility means all of them; 0 is a filter like any other id.
zeviq::ZKString LogView::presentMembers(int facility)
{
    ZKString query = "select " + DataObject::identifier("member") + " from " +
                     DataObject::identifier(VisitSession::TableName);
    if (facility >= 0)
        query +=
            " where " + DataObject::identifier("facility") + " = " + ZKString::valueOf(facility);
    return query;
}

// What the printed rows show besides the members' own records: their photos, and the people
// of their emergency contacts with those people's home addresses, each kind read for every row
// with one query.
void LogView::loadPrintedCompanions(int facility, std::map<int, ContactPhoto> &photos)
{
    const ZKString present = presentMembers(facility);
    const ZKString id = DataObject::identifier("id");
    zeviq::ZKArray<ContactPhoto> read;
    // If the photos cannot be read the map stays empty and the contacts are still tried.
    if (ContactPhoto::loadRecords(read, "where " + id + " in (" + present + ")", ZKString()))
        for (int i = 0; i < read.size(); ++i)
            photos.emplace(read[i].id(), read[i]);

    // The statement is nested in two others: once to read the people and once to find their home
    // addresses, so neither needs a list of ids.
    const ZKString people = "select " + id + " from " +
                            DataObject::identifier(EmergencyContact::TableName) + " where " +
                            DataObject::identifier("contactfor") + " in (" + present + ")";
    zeviq::ZKArray<Contact> persons;
    if (!Contact::loadRecords(persons, "where " + id + " in (" + people + ")", ZKString()))
        return;
    // The people go into the library's map first, because the loop below gives the addresses to
    // the objects findContact returns and not to the local copies in persons.
    theDabrik.updateContactMap(persons);
    zeviq::ZKArray<Address> homes;
    if (!Address::loadRecords(homes,
                              "where " + id + " in (select " +
                                  DataObject::identifier("addresshome") + " from " +
                                  DataObject::identifier(Contact::TableName) + " where " + id +
                                  " in (" + people + "))",
                              ZKString()))
        return;
    // The pointers refer to elements of homes, which must not be changed while this map is in use.
    std::unordered_map<int, const Address *> byId;
    for (int i = 0; i < homes.size(); ++i)
        byId.emplace(homes[i].id(), &homes[i]);
    for (int i = 0; i < persons.size(); ++i) {
        const auto home = byId.find(persons[i].address(Address::Home));
        if (home == byId.end())
            continue;
        if (const Contact *person = theDabrik.findContact(persons[i].id(), false))
            person->adoptAddress(Address::Home, *home->second);
    }
}

// A negative organisation or facility matches any. The first match is returned, and -1 if there is
// none.
int LogView::findRow(int member, int organisation, int facility) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const VisitSession &s = m_rows[i];
        if (s.member() == member && (organisation < 0 || s.organisation() == organisation) &&
            (facility < 0 || s.facility() == facility))
            return i;
    }
    return -1;
}

void LogView::notWritten(const char *key, const char *fallback)
{
    ZKString message = text(key);
    if (message.isEmpty())
        message = fallback;
    HtmlMessageBox(message, MB_OK | MB_ICONEXCLAMATION, 0, 10);
}

// Checks the session code, finds the member, gathers warnings, asks the operator if there is a
// reason to, and then logs the visit. Warnings do not block by themselves: the operator may still
// accept. Every path through the inner lambda ends at the common tail, which empties the inputs
// for the next person unless keepInputs is set.
void LogView::OnLogVisit()
{
    UpdateData(TRUE);
    const bool sessions = module(ModuleSessions);
    const ZKString sessionCode(m_sessionCode);
    if (sessions && !sessionCode.isEmpty()) {
        TransactionCode code;
        // The code must exist and be a session code; other transaction codes are refused. The
        // inputs stay, so the operator can correct the entry. The typed text is converted for the
        // message box, which reads HTML.
        if (!code.load(sessionCode) || code.type() != TransactionCode::TypeSession) {
            HtmlMessageBox(ZKString(AfxLoadString(20143)) + Fennick::plainTextToHtml(sessionCode),
                           MB_ICONEXCLAMATION, 0, 10);
            return;
        }
    }
    ZKString memberCode(m_memberCode);
    // A text that begins with a magnetic stripe delimiter came from a card, and the member code
    // has to be taken out of it first.
    if (!memberCode.isEmpty() && Fennick::isMagneticStripeDelimiter(memberCode.charAt(0)))
        memberCode = Fennick::parseMagneticStripeString(memberCode);

    bool keepInputs = false;
    // A lambda, so that a return inside it still reaches the clearing of the inputs below. An
    // unknown code or a cancelled confirmation therefore empties the form, while a failed write
    // keeps it.
    [&] {
        const int organisation = selectedOrganisationId();
        const int facilityId = selectedFacilityId();
        Member member;
        if (!member.load(memberCode, organisation, true)) {
            ZKString message(AfxLoadString(20163));
            message.replace("%ls", Fennick::plainTextToHtml(memberCode));
            HtmlMessageBox(message, MB_ICONEXCLAMATION, 0, 10);
            return;
        }
        VisitSession current;
        // Presence is looked up for this organisation and facility, so a member who is in at
        // another facility counts as absent here.
        const bool present = current.load(member.id(), organisation, facilityId);
        int logCode = 1;
        ZKString warnings;
        auto warn = [&warnings](const ZKString &text) {
            if (!warnings.isEmpty())
                warnings += "<br>";
            warnings += text;
        };
        // Settles what to log: code 1 is an entry, 2 an exit. A fixed mode that contradicts the
        // member's presence gives a warning but keeps its code, whereas Auto takes whichever fits
        // and has nothing to warn about.
        switch (m_logType) {
        case 1:
            logCode = 2;
            if (!present)
                warnings = text("notpresent");
            break;
        case 2: logCode = present ? 2 : 1; break;
        default:
            if (present)
                warnings = text("alreadypresent");
            break;
        }
        if (logCode == 1) {
            if (module(ModuleGuests) && facilityId != 0) {
                Facility facility;
                if (facility.load(facilityId) && facility.maxVisitors() != 0) {
                    int members = 0, guests = 0;
                    VisitSession::getTotalsForFacility(facilityId, members, guests);
                    // The 1 stands for the member, who arrives with m_guests guests. With a limit
                    // of 50 and 45 members and 3 guests inside, bringing one guest makes 50 and
                    // passes; bringing two makes 51 and warns. A limit of 0 means there is none.
                    if (members + guests + m_guests + 1 > facility.maxVisitors())
                        warn(text("visitorexceedlimit"));
                }
            }
            zeviq::ZKStringArray missing;
            // Status 0 means there is nothing to object to. Otherwise the reason is shown,
            // followed by the names in missing, if there are some, as in "reason: a, b".
            const int status = theFennick.checkMemberVisit(member, facilityId, &missing);
            if (status != 0) {
                ZKString reason = theFennick.getVisitStatusAsString(status);
                if (missing.size() > 0) {
                    reason += ": ";
                    for (int i = 0; i < missing.size(); ++i)
                        reason += (i ? ", " : "") + missing[i];
                }
                warn(reason);
            }
        }
        // The confirmation appears for a warning, for an error flag on the member, or on every
        // visit if the user's option asks for it. Exits can bring it up too.
        if (!warnings.isEmpty() || member.hasErrorFlag(false) ||
            userInt("AlwaysVerifyVisits", 0) != 0) {
            ConfirmMemberEntryDialog confirm(this);
            confirm.m_mode = logCode;
            confirm.m_memberId = member.id();
            confirm.m_organisation = organisation;
            confirm.m_warnings = warnings;
            if (confirm.DoModal() != IDOK)
                return;
        }
        WaitCursor wait;
        const int guests = module(ModuleGuests) ? m_guests : 0;
        const ZKString session = sessions ? sessionCode : ZKString();
        // Auto mode decided by the member's presence: another desk changing it meanwhile
        // must not make this one log the same entry or exit again.
        const Fennick::Presence decided =
            m_logType == 2 ? (present ? Fennick::Presence::Present : Fennick::Presence::Absent)
                           : Fennick::Presence::Unchecked;
        if (!theFennick.logMemberVisit(member.id(), member.type(), logCode, organisation,
                                       facilityId, ZKString(m_location), m_hostName, terminalId(),
                                       theAppConfig.getOperatorID(), guests, session, 0, nullptr,
                                       true, decided)) {
            // Read before any other call, which might replace the status of the failed one.
            const unsigned status = zk_status_getLastError();
            // A refusal is an answer and not a failed write, so the inputs are cleared and the
            // list is read again. The other failures keep the inputs for another try.
            if (status == FENNICK_STATUS_VISIT_REFUSED) {
                HtmlMessageBox(theFennick.getVisitStatusAsString(Fennick::VisitQuotaEmpty),
                               MB_ICONEXCLAMATION, 0, 10);
                OnRefresh();
                return;
            }
            keepInputs = true;
            if (status == FENNICK_STATUS_PRESENCE_CHANGED)
                notWritten("presencechanged",
                           "The member was logged in or out at another desk meanwhile. Nothing "
                           "was logged; please log the visit again.");
            else
                notWritten("notlogged", "The visit could not be written to the database. "
                                        "Nothing was logged; please try again.");
            return;
        }
        // An entry has to be read back from the database to get its row. For an exit the row is
        // simply taken out, which saves the query; if it was not shown there is nothing to do.
        if (logCode == 1) {
            OnRefresh();
        } else {
            const int row = findRow(member.id(), organisation, facilityId);
            if (row >= 0)
                removeRow(row);
        }
    }();
    if (keepInputs)
        return;
    m_memberCode = CString();
    m_guests = 0;
    m_sessionCode = CString();
    UpdateData(FALSE);
}

void LogView::OnSelectContact()
{
    int id = 0;
    if (theFennick.dlgSelectContact(id, true, this) == IDOK) {
        // The other fields are read first, because UpdateData(FALSE) writes the whole form and
        // would put old values over what has been typed since the last exchange.
        UpdateData(TRUE);
        m_memberCode = CString(ZKString::format("%d", id));
        UpdateData(FALSE);
    }
}

void LogView::OnClearSession()
{
    if (AfxMessageBox(AfxLoadString(20219), MB_ICONWARNING | MB_YESNO) != IDYES)
        return;
    UpdateData(TRUE);
    bool cleared = false;
    {
        // The block ends the wait cursor before a message can appear.
        WaitCursor wait;
        // The selected organisation is passed whether or not its filter is on, the facility only
        // with its filter; 0 stands for no particular one. OnLogExitAll differs in both respects:
        // it passes the organisation under its filter alone and true to have the exits logged.
        cleared = theFennick.clearVisitSession(
            selectedOrganisationId(), m_facilityFilter ? selectedFacilityId() : 0, false,
            ZKString(m_location), m_hostName, terminalId(), theAppConfig.getOperatorID());
    }
    if (!cleared) {
        notWritten("notcleared", "The session data could not be cleared. Nothing was changed; "
                                 "please try again.");
        return;
    }
    OnRefresh();
}

void LogView::OnLogExitAll()
{
    if (AfxMessageBox(AfxLoadString(20224), MB_ICONWARNING | MB_YESNO) != IDYES)
        return;
    UpdateData(TRUE);
    bool logged = false;
    {
        WaitCursor wait;
        // The exits are the operator's: each is recorded with who logged it.
        logged = theFennick.clearVisitSession(m_organisationFilter ? selectedOrganisationId() : 0,
                                              m_facilityFilter ? selectedFacilityId() : 0, true,
                                              ZKString(m_location), m_hostName, terminalId(),
                                              theAppConfig.getOperatorID());
    }
    if (!logged) {
        notWritten("notcleared", "The session data could not be cleared. Nothing was changed; "
                                 "please try again.");
        return;
    }
    // The sessions shown are over, so the rows are dropped without reading the database. The list
    // and the arrays behind it are emptied together to keep their numbering in step.
    m_list.DeleteAllItems();
    clearRows();
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    m_refreshing = false;
}

void LogView::OnSelectColumns()
{
    SelectFieldsDialog dialog(20195, this);
    for (int bit = 0; bit < ColumnCount; ++bit)
        dialog.items.add(SelectFieldRecord{bit, ZKString(AfxLoadString(ColumnTable[bit].title)),
                                           m_columns.getBit(bit)});
    if (dialog.DoModal() != IDOK)
        return;
    // Each item carries its column bit, so the result does not depend on the order the dialog
    // returns the items in.
    for (int i = 0; i < dialog.items.size(); ++i)
        m_columns.setBit(dialog.items[i].item, dialog.items[i].selected);
    theAppConfig.setRegistryString(Options, "LogViewColumns", columnKeys(m_columns),
                                   zeviq::ZKRegistryCurrentUser);
    // The rows have cells for the old columns; the flag makes OnRefresh build columns and rows
    // from scratch.
    m_columnsChanged = true;
    OnRefresh();
}

void LogView::OnListDoubleClick()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0)
        return;
    // addRow stored the member's id as the item's data. 0 marks a row of guests, for whom there is
    // no page to open. The right to edit comes before the right to view, and with neither the
    // double click does nothing.
    const int id = static_cast<int>(m_list.GetItemData(row));
    if (id == 0)
        return;
    if (theAppConfig.isOperatorEnabled(RightEditContacts))
        theApp.EditMember(id, nullptr);
    else if (theAppConfig.isOperatorEnabled(RightViewContacts))
        theApp.OpenMemberPage(id);
}

void LogView::OnUpdate(CView *, LPARAM hint, CObject *object)
{
    if (hint == 4) {
        OnRefresh();
    } else if (hint == 5) {
        // For hint 5 the object argument is a contact's id cast to a pointer and must not be
        // dereferenced. A contact can have several rows, in more than one facility or
        // organisation; they are collected in ascending order, as removeRows requires, and an
        // empty result removes nothing.
        const int contact = static_cast<int>(reinterpret_cast<intptr_t>(object));
        std::vector<int> rows;
        for (int row = 0; row < m_rows.size(); ++row)
            if (m_rows[row].member() == contact)
                rows.push_back(row);
        removeRows(rows);
    }
}

// The printout of who is present: built each time printing starts.

BOOL LogView::OnPreparePrinting(CPrintInfo *info)
{
    // The content is made before the print dialog or preview starts, so the pages that follow all
    // draw from one read of the sessions.
    buildPage();
    return DoPreparePrinting(info);
}

void LogView::OnBeginPrinting(CDC *dc, CPrintInfo *info)
{
    const CRect rect = GetPrintableRect(*dc, m_margin);
    m_page.recalculate(GPage::ChangePrinting);
    // How many pages there are depends on the printer's area, so the page is fitted to it before
    // the count is taken.
    m_page.fit(dc, rect);
    info->SetMaxPage(static_cast<UINT>(m_page.getPageCount()));
}

void LogView::OnPrint(CDC *dc, CPrintInfo *info)
{
    const CRect rect = GetPrintableRect(*dc, m_margin);
    // Print pages count from 1 and m_page's from 0.
    m_page.draw(dc, rect, static_cast<int>(info->m_nCurPage) - 1);
}

void LogView::OnEndPrinting(CDC *, CPrintInfo *) { m_page.recalculate(GPage::ChangePrinting); }

// Builds the printout from its own read of the sessions instead of from the rows on screen.
// Members, photos and contacts are loaded in bulk first, then come a grid with one row per
// session, the totals, and the header and footer.
void LogView::buildPage()
{
    WaitCursor wait;
    UpdateData(TRUE);
    m_page.clear();
    m_page.setDefaultFont(m_font);
    zeviq::ZKArray<VisitSession> sessions;
    // -1 asks for all facilities; 0 would restrict the printout to sessions without one.
    const int facilityShown = m_facilityFilter ? selectedFacilityId() : -1;
    if (m_facilityFilter)
        VisitSession::loadRecordsForFacility(sessions, facilityShown);
    else
        VisitSession::loadRecords(sessions, ZKString(), "order by facility");
    // Called for what it puts into the member cache, where findMember gets each row's member
    // below; the pointers themselves are not used.
    std::vector<const Member *> current;
    loadPresentMembers(sessions, current);
    std::map<int, ContactPhoto> photos;
    loadPrintedCompanions(facilityShown, photos);

    // Colours carry blue in the high byte and red in the low one, so this is a dark blue.
    constexpr COLORREF HeaderBackground = 0x960000;
    const GFont cellFont("Arial", 10, 0, 0);
    const GFont boldFont("Arial", 10, GFont::Bold, 0);
    const GFont titleFont("Arial", 12, GFont::Bold, 0);
    // Facility 0 gives an empty text, and an id without a known name is shown by number, as in
    // "Facility #7".
    const auto facilityText = [this](int id) {
        if (id == 0)
            return ZKString();
        const ZKString name = facilityName(id);
        return name.isEmpty() ? ZKString::format("Facility #%d", id) : name;
    };
    const auto headerRow = [&](GGrid *grid, std::initializer_list<const char *> titles) {
        GGridRow *row = grid->addRow();
        row->fgColor(White);
        row->bgColor(HeaderBackground);
        row->setFont(boldFont);
        int c = 0;
        for (const char *title : titles)
            row->cell(c++)->setText(ZKString(title));
    };

    auto *grid = new GGrid;
    grid->setMinWidthPercent(100);
    grid->setFont(cellFont);
    grid->fgColor(cellFont.color());
    grid->setEvenRowBackgroundColor(White);
    grid->setOddRowBackgroundColor(0xFAFAFA);
    const int aligns[] = {GObject::AlignLeft, GObject::AlignLeft,   GObject::AlignCentre,
                          GObject::AlignLeft, GObject::AlignCentre, GObject::AlignLeft,
                          GObject::AlignLeft};
    // The seven alignments, columns and titles go together by position. Only the last two columns,
    // the address and the emergency contact, may shrink and grow, as their texts vary most in
    // length.
    for (int c = 0; c < 7; ++c) {
        GGridColumn *column = grid->addColumn();
        column->setHAlign(aligns[c]);
        if (c >= 5) {
            column->setShrink(true);
            column->setExpand(true);
        }
    }
    headerRow(grid,
              {"Entry Time", "Facility", "ID", "Photo", "Name", "Address", "Emergency Contact"});
    std::vector<TotalCounter> counters;
    for (int i = 0; i < sessions.size(); ++i) {
        VisitSession &session = sessions[i];
        GGridRow *row = grid->addRow();
        row->cell(0)->setText(session.logtime().toString("%H:%M:%S"));
        row->cell(1)->setText(facilityText(session.facility()));
        row->cell(2)->setText(ZKString::format("%d", session.member()));
        // The session's own organisation holds the member's record for this visit.
        const Member *member =
            session.member() != 0
                ? theDabrik.findMember(session.member(), session.organisation(), false)
                : nullptr;
        if (member) {
            const auto stored = photos.find(member->id());
            // A member without a stored photo gets the file name an empty ContactPhoto gives. If
            // no such file exists the cell says "n/a".
            const ZKString photo = stored != photos.end() ? stored->second.getPhotoFilename()
                                                          : ContactPhoto().getPhotoFilename();
            if (!photo.isEmpty() && zeviq::ZKFileInfo::isFile(photo)) {
                auto *picture = new GPicture(photo, 64, 64);
                picture->setFlags(GObject::Scale | GObject::KeepAspect | GObject::FitWidth);
                row->cell(3)->setContents(picture);
            } else {
                row->cell(3)->setText(ZKString("n/a"));
            }
            row->cell(4)->setText(member->getString("fullname"));
            row->cell(5)->setText(member->getString("m_address"));
            row->cell(6)->setText(member->getString("FULLEMERGENCYCONTACT"));
        }
        // The key has a count of 0, so it can match a counter only if equality rests on something
        // other than the count, here the facility. Sessions at facilities 2, 2 and 5 make two
        // counters, 2 and 1, in the order the facilities first appear.
        const TotalCounter key(session.facility(), 0, zeviq::ZKMoney());
        auto found = std::find(counters.begin(), counters.end(), key);
        if (found == counters.end())
            counters.push_back(TotalCounter(session.facility(), 1, zeviq::ZKMoney()));
        else
            ++found->m_count;
    }
    m_page.addParagraph(grid, GPage::SectionBody);

    // Without sessions there is nothing to total, and the page ends after the empty grid's title
    // row.
    if (!counters.empty()) {
        auto *totals = new GGrid;
        totals->setFont(cellFont);
        totals->addColumn()->setHAlign(GObject::AlignLeft);
        totals->addColumn()->setHAlign(GObject::AlignRight);
        const auto titleRow = [&](const char *title) {
            GGridRow *row = totals->addRow();
            row->setFont(titleFont);
            row->cell(0)->setText(ZKString(title));
            row->cell(0)->spanCols(2);
        };
        const auto valueRow = [&](const ZKString &name, unsigned value) {
            GGridRow *row = totals->addRow();
            row->cell(0)->setText(name);
            row->cell(1)->setText(ZKString::format("%u", value));
        };
        titleRow("Totals by Facility");
        headerRow(totals, {"Facility", "Total"});
        unsigned entries = 0;
        for (const TotalCounter &counter : counters) {
            valueRow(facilityText(counter.m_key), counter.m_count);
            // The sum of the facilities' counts is the number of sessions printed: 2 and 1 give 3
            // session entries.
            entries += counter.m_count;
        }
        totals->addRow();
        titleRow("Summary");
        valueRow(ZKString("Session Entries"), entries);
        unsigned members = 0;
        if (db::DBGeneralDatabase *db = theDabrik.getDB()) {
            db::DBRecordSet rows;
            if (db->execute(ZKString("select count(*) from ") + VisitSession::getTableName() +
                                " group by member",
                            rows) == 0) {
                // Grouping gives one result row per member, so it is the rows that are counted and
                // not the values in them. Someone present at two facilities is one member but two
                // session entries. If the query fails, the number stays 0.
                for (auto it = rows.iterator(); it.hasNext(); it.next())
                    ++members;
            }
        }
        valueRow(ZKString("Members present"), members);
        m_page.addParagraph(totals, GPage::SectionBody);
    }

    GParagraph *header = m_page.header();
    header->setHAlign(GObject::AlignCentre);
    header->addString(ZKString("Members in Current Session\n"), GFont("Arial", 18, GFont::Bold, 0));
    header->addString(
        DabrikClock::today().toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)) +
            "\n\n",
        GFont("Arial", 14, GFont::Bold, 0x800000));
    GParagraph *footer = m_page.footer();
    footer->setHAlign(GObject::AlignCentre);
    footer->addString("\n\n" + theAppConfig.getProductString("PRODUCT_TITLE") + " - " +
                          theAppConfig.getProductString("PRODUCT_COMPANY_URL"),
                      GFont("Arial", 8, 0, 0xFF0000));
    // Done last, when the body, header and footer are complete, since the layout depends on all of
    // them.
    m_page.recalculate(GPage::ChangePrinting);
}
