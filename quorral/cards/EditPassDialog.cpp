/*
 * Builds the pass window from Qt widgets bound to control ids and runs it through MFC-style data
 * exchange. The constructor loads the pass types, then either the stored pass or a blank one with
 * the first type's defaults. While the window is open, UpdateData moves values between controls
 * and members, and enableControls ends each exchange. OnOK copies the members into m_pass, then
 * updates the stored pass or hands over to createPasses. Outside pre-assigned mode a new pass's
 * code is only a preview until createPasses takes one from the counter. A chosen owner goes
 * straight into m_pass but is stored only by a save.
 */
#include "cards/EditPassDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "dabrik/DabrikClock.h"
#include "dabrik/PendingPrint.h"
#include "dabrik/StoredCode.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

using D = EditPassDialog;

// Binds the box to its control id, which GetDlgItem and the DDX calls later use to reach it.
QWidget *check(QWidget *parent, QLayout *layout, int id, const char *text)
{
    auto *box = new QCheckBox(text, parent);
    mfc::bindControl(box, id);
    layout->addWidget(box);
    return box;
}

void build(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *code = new QLabel(page);
    mfc::bindControl(code, D::IdcCode);
    layout->addWidget(code);
    auto *run = new QHBoxLayout;
    check(page, run, D::IdcMultiple, "Create multiple passes");
    auto *count = new QLineEdit(page);
    // At most three digits get through, which limits a run to 999 passes. A typed 0 is accepted
    // here and raised to 1 by countLeft.
    count->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), count));
    mfc::bindControl(count, D::IdcCount);
    run->addWidget(count);
    layout->addLayout(run);
    auto *form = new QFormLayout;
    auto *type = new QComboBox(page);
    mfc::bindControl(type, D::IdcType);
    form->addRow("Type:", type);
    layout->addLayout(form);
    auto *flags = new QHBoxLayout;
    check(page, flags, D::IdcActive, "Active");
    check(page, flags, D::IdcCancelled, "Cancelled");
    layout->addLayout(flags);
    auto *entries = new QGroupBox("Entries", page);
    auto *entriesForm = new QFormLayout(entries);
    auto *unlimited = new QCheckBox("Unlimited entries", entries);
    mfc::bindControl(unlimited, D::IdcUnlimited);
    entriesForm->addRow(unlimited);
    for (auto [id, label] : {std::pair{D::IdcUsed, "Used:"}, std::pair{D::IdcTotal, "Total:"}}) {
        auto *edit = new QLineEdit(entries);
        mfc::bindControl(edit, id);
        entriesForm->addRow(label, edit);
    }
    layout->addWidget(entries);
    auto *expiry = new QGroupBox("Expiry", page);
    auto *expiryForm = new QFormLayout(expiry);
    auto *noExpiry = new QCheckBox("Pass does not expire", expiry);
    mfc::bindControl(noExpiry, D::IdcNoExpiry);
    expiryForm->addRow(noExpiry);
    auto *date = new QDateEdit(expiry);
    date->setCalendarPopup(true);
    date->setDateRange(QDate(1753, 1, 1), QDate(9999, 12, 31));
    mfc::bindControl(date, D::IdcExpires);
    expiryForm->addRow("Expires on:", date);
    layout->addWidget(expiry);
    auto *owner = new QGroupBox("Owner", page);
    auto *ownerLayout = new QVBoxLayout(owner);
    auto *ownerRow = new QHBoxLayout;
    auto *ownerText = new QLabel(owner);
    mfc::bindControl(ownerText, D::IdcOwner);
    ownerRow->addWidget(ownerText, 1);
    auto *select = new QPushButton("Select", owner);
    mfc::bindControl(select, D::IdcSelectOwner);
    ownerRow->addWidget(select);
    ownerLayout->addLayout(ownerRow);
    check(owner, ownerLayout, D::IdcOwnerOnly, "Can only be used by the assigned owner");
    layout->addWidget(owner);
    auto *buttons = new QHBoxLayout;
    for (auto [id, text] : {std::pair{D::IdcDelete, "Delete Pass"}, std::pair{int(IDOK), "OK"},
                            std::pair{int(IDCANCEL), "Cancel"}}) {
        auto *button = new QPushButton(text, page);
        mfc::bindControl(button, id);
        buttons->addWidget(button);
        if (id == D::IdcDelete)
            buttons->addStretch(1);
    }
    layout->addLayout(buttons);
}

// The static initialiser registers the template on the first call only, and before dialog() asks
// for it. Later dialogs reuse the same entry.
const mfc::DialogTemplate &passTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::program().addDialog(D::IDD, {"Edit Pass", CSize(420, 560), build});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::program().dialog(D::IDD);
}

int option(const char *key) { return theAppDB.getOptionInteger("options", key, 0); }

ZKString dateFormat() { return theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored); }

// The same day count months later; a day the month lacks becomes its last day.
ZKDate addMonths(const ZKDate &date, int months)
{
    // Counting months from year 0, with January as 0, lets division and remainder carry over year
    // ends. 31 December 2023 plus 2 months gives 24276 + 11 + 2 = 24289, hence year 2024, month 2,
    // and the day drops from 31 to 29.
    const int index = date.year() * 12 + (date.month() - 1) + months;
    const int year = index / 12, month = index % 12 + 1;
    // A result outside years 1 to 9999 leaves the date as it was.
    if (year < 1 || year > 9999)
        return date;
    return ZKDate(std::min(date.day(), ZKDate::daysInMonth(month, year)), month, year, false);
}

// The message with its "%s" filled in order by the codes, shown as typed, never as markup.
ZKString withCodes(const char *message, const ZKString &first, const ZKString &last = ZKString())
{
    // The text is joined from its pieces rather than replaced in place, so a code that itself
    // contains "%s" is not filled in again. Markup in the message stays active, because only the
    // codes are converted.
    const QStringList parts = QString(message).split(QStringLiteral("%s"));
    QString text = parts.value(0);
    for (int i = 1; i < parts.size(); ++i)
        text += zeviq::toQString(Fennick::plainTextToHtml(i == 1 ? first : last)) + parts[i];
    return zeviq::fromQString(text);
}

void setColour(QWidget *label, COLORREF colour)
{
    label->setStyleSheet(QString("color: rgb(%1, %2, %3)")
                             .arg(GetRValue(colour))
                             .arg(GetGValue(colour))
                             .arg(GetBValue(colour)));
}

// Shows the busy cursor for as long as the object lives, so early returns restore it too. Qt
// stacks override cursors, and a copy would restore once too often, hence no copying.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

EditPassDialog::EditPassDialog(const ZKString &code, bool preAssigned, bool usePreAssigned,
                               CWnd *parent)
    : CDialog(IDD, parent), m_preAssigned(preAssigned || usePreAssigned),
      m_usePreAssigned(usePreAssigned)
{
    InitModalIndirect(passTemplate(), parent);
    // The types must be there before the pass: a stored pass looks up its assignment in them, and
    // a new one takes its defaults from the first.
    PassType::loadRecords(m_types, ZKString(), ZKString());
    if (m_pass.load(code)) {
        m_used = m_pass.used();
        m_unlimited = m_pass.unlimited() ? 1 : 0;
        m_total = m_pass.unlimited() ? 0 : m_pass.total();
        m_noExpiry = m_pass.expires().isEmpty() ? 1 : 0;
        // Today stands in for a missing expiry, so the date field has a real day to show.
        // m_noExpiry alone decides whether that day counts.
        m_expiry = m_noExpiry ? DabrikClock::today() : m_pass.expires();
        m_typeId = m_pass.type();
        m_codeText = m_pass.code();
        m_cancelled = m_pass.cancelled() ? 1 : 0;
        m_active = m_pass.active() ? 1 : 0;
        m_ownerOnly = m_pass.ownerOnly() ? 1 : 0;
        // Only the assignment comes from the type here. Entries, expiry and flags keep the stored
        // pass's own values, which may differ from the type's defaults.
        for (int i = 0; i < m_types.size(); ++i)
            if (m_types[i].id() == m_typeId)
                m_assignment = m_types[i].assignment();
    } else {
        m_pass.clear();
        m_pass.code(code);
        m_new = true;
        m_codeText = code;
        m_pass.type(0);
        m_pass.cancelled(false);
        m_pass.active(false);
        // A new pass starts on the first type, so that OK makes a pass of it.
        if (!m_types.isEmpty()) {
            applyPassType(0);
            m_typeIndex = 0;
            m_typeId = m_types[0].id();
        }
    }
    m_ownerText = m_pass.ownerAsString(true);
    m_canDelete = !m_new && option("EnableDeletePass") != 0;
    m_canEditAttributes = option("EnableEditPassAttributes") != 0;
    // Depends on m_new, so it has to follow the load. Runs draw their codes from the counter,
    // which rules them out for an existing pass and for pre-assigned codes.
    m_canCreateRun = m_new && option("UsePreAssignedPasses") == 0 && !m_preAssigned;
    m_count = 1;
}

// Day and week spans count today as their first day: from 1 March, 1 day ends on 1 March, 30 days
// on 30 March and 2 weeks on 14 March. Months and years keep the day number where they can, so 1
// month from 15 March ends on 15 April.
ZKDate EditPassDialog::expiryFor(const PassType &type, const ZKDate &today)
{
    if (type.doesNotExpire())
        return ZKDate();
    const int count = type.expiryCount();
    switch (type.expiryUnit()) {
    case PassType::Days: return today + (count - 1);
    case PassType::Weeks: return today + (7 * count - 1);
    case PassType::Months: return addMonths(today, count);
    case PassType::Years: return addMonths(today, 12 * count);
    default: return today;
    }
}

// Overwrites the assignment, the owner-only flag, the entries and the expiry. The used count and
// the active and cancelled flags stay as they are, and m_typeIndex and m_typeId are left to the
// caller.
void EditPassDialog::applyPassType(int position)
{
    // With an empty list the upper bound of the clamp would be -1, below its lower bound, which
    // std::clamp does not allow.
    if (m_types.isEmpty())
        return;
    const PassType &type = m_types[std::clamp(position, 0, m_types.size() - 1)];
    m_assignment = type.assignment();
    m_ownerOnly = type.ownerOnly() ? 1 : 0;
    // A negative entry count in the type means unlimited entries.
    if (type.entryCount() < 0) {
        m_total = 0;
        m_unlimited = 1;
    } else {
        m_total = type.entryCount();
        m_unlimited = 0;
    }
    const ZKDate today = DabrikClock::today();
    const ZKDate expires = expiryFor(type, today);
    m_noExpiry = expires.isEmpty() ? 1 : 0;
    m_expiry = expires.isEmpty() ? today : expires;
    // Passing false only previews the next code; createPasses takes one with true. A pre-assigned
    // code stays, whichever type is chosen.
    if (!m_preAssigned)
        m_codeText = type.getNextCode(false);
}

ZKString EditPassDialog::expiryText() const { return m_expiry.toString(dateFormat()); }

BOOL EditPassDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(CString(m_new ? TextAddTitle : TextEditTitle));
    auto *type = qobject_cast<QComboBox *>(GetDlgItem(IdcType)->m_hWnd);
    // Qt sends activated and clicked only for the user's own actions, so values set by
    // UpdateData(FALSE) do not come back through these handlers. With m_hWnd as the context
    // object, the connections end with the window.
    QObject::connect(type, &QComboBox::activated, m_hWnd, [this] { typeChosen(); });
    for (int id : {IdcUnlimited, IdcNoExpiry, IdcMultiple}) {
        auto *box = qobject_cast<QCheckBox *>(GetDlgItem(id)->m_hWnd);
        // Reading the controls is enough, since the exchange ends in enableControls, which
        // switches the dependent fields on or off.
        QObject::connect(box, &QCheckBox::clicked, m_hWnd, [this] { UpdateData(TRUE); });
    }
    auto *count = qobject_cast<QLineEdit *>(GetDlgItem(IdcCount)->m_hWnd);
    QObject::connect(count, &QLineEdit::editingFinished, m_hWnd, [this] { countLeft(); });
    return TRUE;
}

void EditPassDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    auto *typeList = qobject_cast<QComboBox *>(GetDlgItem(IdcType)->m_hWnd);
    // The list is filled on the first load only, as later loads would add each type again. This
    // has to come before DDX_CBIndex, which selects by position.
    if (!dx->m_bSaveAndValidate && !m_typesFilled) {
        setColour(GetDlgItem(IdcCode)->m_hWnd, RGB(0, 0, 200));
        for (int i = 0; i < m_types.size(); ++i)
            typeList->addItem(zeviq::toQString(m_types[i].description()));
        if (!m_new) {
            m_typeIndex = -1;
            for (int i = 0; i < m_types.size(); ++i)
                if (m_types[i].id() == m_typeId)
                    m_typeIndex = i;
            if (m_typeIndex < 0) {
                // The extra entry stands after the known types, so its position equals
                // m_types.size(). OnOK accepts that position only while m_unknownType is set, and
                // stores it as type 0.
                typeList->addItem(
                    zeviq::toQString(theFennick.loadString("IDS", "UNKNOWN", ZKString())));
                m_unknownType = true;
                m_typeId = 0;
            }
        }
        qobject_cast<QLineEdit *>(GetDlgItem(IdcCount)->m_hWnd)->setMaxLength(3);
        m_typesFilled = true;
    }
    // The code and owner labels are written in both directions and never read back; their text
    // comes from the members.
    GetDlgItem(IdcCode)->SetWindowText(CString(m_codeText));
    DDX_CBIndex(dx, IdcType, m_typeIndex);
    DDX_Check(dx, IdcMultiple, m_multiple);
    DDX_Text(dx, IdcCount, m_count);
    DDX_Check(dx, IdcActive, m_active);
    DDX_Check(dx, IdcCancelled, m_cancelled);
    DDX_Check(dx, IdcUnlimited, m_unlimited);
    DDX_Text(dx, IdcUsed, m_used);
    DDX_Text(dx, IdcTotal, m_total);
    DDX_Check(dx, IdcNoExpiry, m_noExpiry);
    DDX_Check(dx, IdcOwnerOnly, m_ownerOnly);
    auto *date = qobject_cast<QDateEdit *>(GetDlgItem(IdcExpires)->m_hWnd);
    if (dx->m_bSaveAndValidate) {
        const QDate d = date->date();
        m_expiry = ZKDate(d.day(), d.month(), d.year(), false);
    } else {
        QString format = zeviq::toQString(dateFormat());
        // Turns the program's pattern into Qt's: DD/MM/YYYY becomes dd/MM/yyyy. MM already means
        // the month in Qt, while mm would mean minutes, so it is left alone.
        format.replace("DD", "dd").replace("YYYY", "yyyy").replace("YY", "yy");
        date->setDisplayFormat(format);
        date->setDate(QDate(m_expiry.year(), m_expiry.month(), m_expiry.day()));
    }
    GetDlgItem(IdcOwner)->SetWindowText(CString(m_ownerText));
    enableControls();
}

void EditPassDialog::enableControls()
{
    GetDlgItem(IdcUsed)->EnableWindow(!m_unlimited);
    GetDlgItem(IdcTotal)->EnableWindow(!m_unlimited);
    GetDlgItem(IdcExpires)->EnableWindow(!m_noExpiry);
    // Disabling the list also keeps typeChosen from replacing a stored pass's entries and expiry
    // with the type's defaults.
    GetDlgItem(IdcType)->EnableWindow(m_new || m_preAssigned);
    GetDlgItem(IdcDelete)->EnableWindow(m_canDelete);
    for (int id : {IdcUnlimited, IdcNoExpiry, IdcOwnerOnly})
        GetDlgItem(id)->EnableWindow(m_canEditAttributes);
    GetDlgItem(IdcMultiple)->EnableWindow(m_canCreateRun);
    GetDlgItem(IdcCount)->EnableWindow(m_multiple && m_canCreateRun);
    // Assignment 1 blocks the choice of an owner and greys the owner text. Assignment 2 holds OK
    // back until m_pass has an owner. Other values allow both choosing an owner and going without
    // one.
    GetDlgItem(IdcSelectOwner)->EnableWindow(m_assignment != 1);
    const bool hasOwner = m_pass.owner() != 0;
    setColour(GetDlgItem(IdcOwner)->m_hWnd, m_assignment == 1 ? RGB(200, 200, 200)
                                            : hasOwner        ? RGB(0, 0, 200)
                                                              : RGB(200, 0, 0));
    GetDlgItem(IDOK)->EnableWindow(hasOwner || m_assignment != 2);
}

// Reads the window first, so that a typed used count and the flags survive the refresh at the end.
// The extra unknown entry has no record in m_types and therefore brings no defaults.
void EditPassDialog::typeChosen()
{
    if (!UpdateData(TRUE))
        return;
    if (m_typeIndex >= 0 && m_typeIndex < m_types.size()) {
        applyPassType(m_typeIndex);
        m_typeId = m_types[m_typeIndex].id();
    }
    UpdateData(FALSE);
}

void EditPassDialog::countLeft()
{
    if (!UpdateData(TRUE))
        return;
    if (m_count < 1) {
        m_count = 1;
        UpdateData(FALSE);
    }
}

// Without the first exchange, the refresh after a choice would put old values back over what was
// typed. m_pass gets the owner only on IDOK, and the refresh then lets enableControls decide again
// whether OK is available.
void EditPassDialog::selectOwner()
{
    if (!UpdateData(TRUE))
        return;
    int id = m_pass.owner();
    if (theFennick.dlgSelectContact(id, false, nullptr) == IDOK) {
        m_pass.owner(id);
        m_ownerText = m_pass.ownerAsString(true);
        UpdateData(FALSE);
    }
}

void EditPassDialog::deletePass()
{
    if (Fennick::messageBox(TextDeleteQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    if (!m_pass.remove()) {
        Fennick::messageBox(withCodes("The pass with code %s could not be deleted.", m_pass.code()),
                            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Ends as a cancel, because going through OnOK would save the pass that was just removed.
    EndDialog(IDCANCEL);
}

BOOL EditPassDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word carries the control id. OK and Cancel fall through to the base class.
    switch (LOWORD(wParam)) {
    case IdcSelectOwner: selectOwner(); return TRUE;
    case IdcDelete: deletePass(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

// Also true when nothing is to be queued, so false always means that the add failed.
bool EditPassDialog::queue(const ZKString &code, bool addToPrintList)
{
    return !addToPrintList || PendingPrint::add(code, PendingPrint::TypePass);
}

// Expects m_pass to hold the window's values already. A false result keeps the dialog open,
// because OnOK then returns before EndDialog.
bool EditPassDialog::createPasses(const zeviq::ZKLocalTime &now)
{
    const bool addToPrintList = option("AddNewPassesToPrintList") != 0;
    m_pass.set("created", now);
    if (m_preAssigned) {
        // An empty code would make a pass that no scan finds.
        if (dabrik::storedCode(m_pass.code(), Pass::CodeLength).isEmpty()) {
            Fennick::messageBox("Please enter a pass code.", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (!m_pass.save(true)) {
            Fennick::messageBox(
                withCodes("The pass with code %s could not be saved.", m_pass.code()),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (!queue(m_pass.code(), addToPrintList)) {
            // The dialog stays on the stored pass: the next OK updates it and queues it.
            m_new = false;
            m_pass.setLoaded(true);
            m_queueAgain = true;
            Fennick::messageBox(
                withCodes("The pass with code %s was saved but could not be queued for printing.",
                          m_pass.code()),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        return true;
    }
    // The count matters only with the box ticked and runs allowed; otherwise one pass is made.
    const int runs = m_multiple && m_canCreateRun ? std::max(1, m_count) : 1;
    // OnOK has already checked that the position lies inside m_types.
    const PassType &type = m_types[m_typeIndex];
    ZKString first, last;
    // Reads first and last as they stand when a failure is reported: if 101 and 102 were made and
    // 103 cannot be saved, it names 101 - 102. The codes in its result are already converted, so
    // it is appended to a finished message and not passed through withCodes again.
    auto made = [&] {
        return runs < 2 || first.isEmpty()
                   ? ZKString()
                   : withCodes(" Created passes with codes %s - %s.", first, last);
    };
    WaitCursor wait;
    for (int i = 0; i < runs; ++i) {
        // A number taken from the counter stays used, whatever happens to its pass.
        const ZKString code = type.getNextCode(true);
        m_pass.code(code);
        if (code.isEmpty() || !m_pass.save(true)) {
            const ZKString shown = code.isEmpty() ? ZKString("(none)") : code;
            Fennick::messageBox(withCodes("The pass with code %s could not be saved.", shown) +
                                    made(),
                                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // Noted before queueing, so a pass that was saved but not queued still counts among the
        // created ones.
        if (first.isEmpty())
            first = code;
        last = code;
        if (!queue(code, addToPrintList)) {
            Fennick::messageBox(
                withCodes("The pass with code %s was saved but could not be queued for printing.",
                          code) +
                    made(),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (runs < 2) {
        // The window showed only a preview, and the counter may have moved on since, so the user
        // is told when the code differs.
        if (m_pass.code() != m_codeText)
            Fennick::messageBox(withCodes(TextCodeChanged, m_pass.code()),
                                MB_OK | MB_ICONINFORMATION);
    } else {
        Fennick::messageBox(withCodes(TextRun, first, last), MB_OK);
    }
    return true;
}

void EditPassDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Position -1 means that no type is selected.
    if (m_typeIndex < 0 || (m_typeIndex >= m_types.size() && !m_unknownType)) {
        Fennick::messageBox(TextNoType, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // One reading serves the whole call, so a new pass gets the same created and updated time, and
    // so do all passes of a run.
    const zeviq::ZKLocalTime now = DabrikClock::now();
    // A total of -1 marks unlimited entries, just as an empty expiry date marks a pass that does
    // not expire.
    m_pass.total(m_unlimited ? -1 : m_total);
    m_pass.used(m_used);
    m_pass.expires(m_noExpiry ? ZKDate() : m_expiry);
    m_pass.set("updated", now);
    m_pass.type(m_typeIndex < m_types.size() ? m_types[m_typeIndex].id() : 0);
    m_pass.cancelled(m_cancelled != 0);
    m_pass.ownerOnly(m_ownerOnly != 0);
    m_pass.active(m_active != 0);
    if (m_new) {
        if (m_typeIndex >= m_types.size()) {
            Fennick::messageBox(TextNoType, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!createPasses(now))
            return;
    } else if (!m_pass.save(false)) {
        Fennick::messageBox(withCodes("The pass with code %s could not be saved.", m_pass.code()),
                            MB_OK | MB_ICONEXCLAMATION);
        return;
    } else if (m_queueAgain) {
        // m_queueAgain is cleared only after the queueing works, so each further OK tries again.
        if (!queue(m_pass.code(), option("AddNewPassesToPrintList") != 0)) {
            Fennick::messageBox(
                withCodes("The pass with code %s was saved but could not be queued for printing.",
                          m_pass.code()),
                MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        m_queueAgain = false;
    }
    EndDialog(IDOK);
}
