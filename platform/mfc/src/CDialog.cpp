// Modal dialogs on QDialog, the exchange routines between controls and members, message
// boxes and the common dialogs.
#include "mfc/CDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::fromQString;
using zeviq::toQString;

namespace {

// Ends through the dialog object, so that OK and Cancel run its handlers whichever way the
// user asks: a button, Return, Escape or the close box.
class DialogWidget : public QDialog {
public:
    DialogWidget(QWidget *parent, CDialog *owner) : QDialog(parent), m_owner(owner) {}
    // Does not close anything by itself: the message reaches CDialog::OnCommand, which calls OnOK,
    // and the dialog ends only when EndDialog calls finish. A failed UpdateData therefore leaves
    // it open.
    void accept() override { m_owner->SendMessage(WM_COMMAND, IDOK, 0); }
    void reject() override { m_owner->SendMessage(WM_COMMAND, IDCANCEL, 0); }
    // Goes straight to QDialog::done, because calling accept or reject here would send the command
    // again and loop back into OnOK or OnCancel.
    void finish(int result) { QDialog::done(result); }

private:
    CDialog *m_owner;
};

// Goes through PrepareCtrl so that a missing control throws before the result is used, and so that
// a later Fail knows which control to focus.
CWnd *control(CDataExchange *dx, int id)
{
    QWidget *w = dx->PrepareCtrl(id);
    return CWnd::FromHandle(w);
}

// Shared by the numeric DDX_Text overloads: the caller supplies the parser and the text to show.
// Input is trimmed first, so " 42 " yields 42, while "4x" or an empty field shows the prompt and
// fails.
template <typename T, typename Parse>
void exchangeNumber(CDataExchange *dx, int id, T &value, Parse parse, const char *prompt,
                    const QString &shown)
{
    CWnd *wnd = control(dx, id);
    if (!dx->m_bSaveAndValidate) {
        wnd->SetWindowText(fromQString(shown));
        return;
    }
    bool ok = false;
    T parsed = parse(toQString(wnd->GetWindowText()).trimmed(), &ok);
    if (!ok) {
        AfxMessageBox(CString(prompt), MB_OK | MB_ICONWARNING);
        dx->Fail();
    }
    // Reached only after a successful parse, since Fail throws; on bad input the member keeps its
    // former value.
    value = parsed;
}

} // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

QWidget *CDataExchange::PrepareCtrl(int id)
{
    CWnd *wnd = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!wnd || !wnd->m_hWnd) {
        throw CUserException{}; // a template without the control: the exchange fails
    }
    // Remembered for Fail. Validation routines take no control id, so they rely on the exchange
    // just before them having set this.
    m_lastControl = wnd->m_hWnd;
    return m_lastControl;
}

// Never returns: the exception unwinds DoDataExchange and is caught in UpdateData, which reports
// FALSE. Callers count on this and use their pointers after a failed check without another test.
void CDataExchange::Fail()
{
    if (m_lastControl) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(m_lastControl)) {
            // Selecting the whole text lets the user type a replacement at once.
            edit->selectAll();
        }
    }
    throw CUserException{};
}

void CDataExchange::FailNumber()
{
    AfxMessageBox(CString("Please enter a number."), MB_OK | MB_ICONWARNING);
    Fail();
}

void DDX_Text(CDataExchange *dx, int id, CString &value)
{
    CWnd *wnd = control(dx, id);
    if (dx->m_bSaveAndValidate) {
        value = wnd->GetWindowText();
    } else {
        wnd->SetWindowText(value);
    }
}

void DDX_Text(CDataExchange *dx, int id, int &value)
{
    exchangeNumber(
        dx, id, value, [](const QString &s, bool *ok) { return s.toInt(ok); },
        "Please enter an integer.", QString::number(value));
}

// toUInt rejects a minus sign, so "-5" prompts and leaves the member alone instead of wrapping to
// a large number.
void DDX_Text(CDataExchange *dx, int id, UINT &value)
{
    exchangeNumber(
        dx, id, value, [](const QString &s, bool *ok) { return s.toUInt(ok); },
        "Please enter a positive integer.", QString::number(value));
}

void DDX_Text(CDataExchange *dx, int id, long &value)
{
    exchangeNumber(
        dx, id, value, [](const QString &s, bool *ok) { return s.toLong(ok); },
        "Please enter an integer.", QString::number(value));
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is shown as 0.3. A value that needs
// more digits comes back slightly changed after a round trip through the control.
void DDX_Text(CDataExchange *dx, int id, double &value)
{
    exchangeNumber(
        dx, id, value, [](const QString &s, bool *ok) { return s.toDouble(ok); },
        "Please enter a number.", QString::number(value, 'g', 15));
}

// Uses 0 for clear, 1 for checked and 2 for partially checked. Only a QCheckBox can show the third
// state; on another kind of button 2 simply means checked.
void DDX_Check(CDataExchange *dx, int id, int &value)
{
    auto *box = qobject_cast<QAbstractButton *>(dx->PrepareCtrl(id));
    if (!box) {
        dx->Fail();
    }
    auto *tri = qobject_cast<QCheckBox *>(box);
    if (dx->m_bSaveAndValidate) {
        value = tri && tri->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
    } else if (tri && value == 2) {
        // The third state is enabled only when a value needs it, so boxes that start at 0 or 1 are
        // not made tristate here.
        tri->setTristate(true);
        tri->setCheckState(Qt::PartiallyChecked);
    } else {
        box->setChecked(value != 0);
    }
}

// Pass the id of the first radio button; the value is a zero-based index within its group. With
// three buttons and the last one checked, saving gives 2; with none checked it gives -1.
void DDX_Radio(CDataExchange *dx, int id, int &value)
{
    auto *first = qobject_cast<QRadioButton *>(dx->PrepareCtrl(id));
    if (!first) {
        dx->Fail();
    }
    // The group: the first button's button group, else it and the radio buttons that follow
    // it among its siblings.
    QList<QAbstractButton *> group;
    if (first->group()) {
        group = first->group()->buttons();
    } else {
        bool in = false;
        // Buttons before the first one are left out, and widgets of other kinds in between are
        // stepped over without ending the group. Two sets under one parent therefore need button
        // groups to keep them apart.
        for (QObject *o : first->parent()->children()) {
            auto *radio = qobject_cast<QRadioButton *>(o);
            if (o == first) {
                in = true;
            } else if (in && !radio) {
                continue;
            }
            if (in && radio) {
                group.append(radio);
            }
        }
    }
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked()) {
                value = i;
            }
        }
        return;
    }
    for (int i = 0; i < group.size(); ++i) {
        // Exclusive buttons cannot all be cleared one by one.
        group[i]->setAutoExclusive(false);
        group[i]->setChecked(i == value);
        group[i]->setAutoExclusive(true);
    }
}

// The index is Qt's current index, so -1 stands for no selection in both directions.
void DDX_CBIndex(CDataExchange *dx, int id, int &value)
{
    auto *combo = qobject_cast<QComboBox *>(dx->PrepareCtrl(id));
    if (!combo) {
        dx->Fail();
    }
    if (dx->m_bSaveAndValidate) {
        value = combo->currentIndex();
    } else {
        combo->setCurrentIndex(value);
    }
}

void DDX_CBString(CDataExchange *dx, int id, CString &value)
{
    auto *combo = qobject_cast<QComboBox *>(dx->PrepareCtrl(id));
    if (!combo) {
        dx->Fail();
    }
    if (dx->m_bSaveAndValidate) {
        // Loading tries the list first, then the edit field. If the text is not listed and the box
        // is not editable, the current selection stays as it was.
        value = fromQString(combo->currentText());
    } else if (int i = combo->findText(toQString(value)); i >= 0) {
        combo->setCurrentIndex(i);
    } else if (combo->isEditable()) {
        combo->setEditText(toQString(value));
    }
}

// Binds a member window object to the control for good. Later exchanges, including the one that
// saves, find the member attached and return at once.
void DDX_Control(CDataExchange *dx, int id, CWnd &wnd)
{
    if (wnd.m_hWnd) {
        return;
    }
    QWidget *w = dx->PrepareCtrl(id);
    CWnd *old = CWnd::FromHandlePermanent(w);
    // The id has to be read before the old object is deleted, then given to the member so that the
    // control keeps its identity in the dialog.
    int ctrlId = old ? old->GetDlgCtrlID() : id;
    if (old) {
        old->Detach(); // the temporary object gives the control up to the member
        delete old;
    }
    wnd.Attach(w);
    wnd.SetDlgCtrlID(ctrlId);
}

// Call it right after the DDX routine for the same control, because Fail focuses the last control
// prepared. By then the member already holds the rejected text: with a limit of 5, "abcdef" is
// stored and then refused.
void DDV_MaxChars(CDataExchange *dx, const CString &value, int maxChars)
{
    if (dx->m_bSaveAndValidate) {
        if (value.length() > maxChars) {
            AfxMessageBox(CString("Enter no more than ") + CString(std::to_string(maxChars)) +
                              CString(" characters."),
                          MB_OK | MB_ICONWARNING);
            dx->Fail();
        }
    }
}

// Both bounds are accepted: for 1 to 10, the values 1 and 10 pass while 0 and 11 fail. Nothing is
// checked while the controls are being filled.
void DDV_MinMaxInt(CDataExchange *dx, int value, int minValue, int maxValue)
{
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        AfxMessageBox(CString("Please enter an integer between ") +
                          CString(std::to_string(minValue)) + CString(" and ") +
                          CString(std::to_string(maxValue)) + CString("."),
                      MB_OK | MB_ICONWARNING);
        dx->Fail();
    }
}

int AfxMessageBox(const CString &text, UINT type)
{
    QMessageBox box;
    box.setText(toQString(text));
    // The icon and the button set share one number: this mask selects the icon bits and the one
    // below selects the buttons, so either can be absent and fall to its default.
    switch (type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (type & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

CDialog::CDialog(UINT templateId, CWnd *parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// EndDialog and DoModal cast m_hWnd to DialogWidget without a check, so an override has to return
// that type or one derived from it.
QWidget *CDialog::CreateWidget(QWidget *parent) { return new DialogWidget(parent, this); }

// Keeps its own copy of the template, which then takes precedence over the resource id. A null
// parent leaves the one given to the constructor in place.
BOOL CDialog::InitModalIndirect(mfc::DialogTemplate dialogTemplate, CWnd *parent)
{
    m_indirect = std::make_unique<mfc::DialogTemplate>(std::move(dialogTemplate));
    if (parent) {
        m_pParentWnd = parent;
    }
    return TRUE;
}

const mfc::DialogTemplate *CDialog::dialogTemplate() const
{
    return m_indirect ? m_indirect.get() : mfc::findDialog(m_nIDTemplate);
}

BOOL CDialog::buildFromTemplate()
{
    const mfc::DialogTemplate *t = dialogTemplate();
    if (!t) {
        return FALSE;
    }
    // Runs before the search for buttons below, which can only connect controls that already
    // exist.
    if (t->build) {
        t->build(m_hWnd);
    }
    if (!t->caption.isEmpty()) {
        m_hWnd->setWindowTitle(toQString(t->caption));
    }
    if (t->size.cx > 0 && t->size.cy > 0) {
        m_hWnd->resize(t->size.cx, t->size.cy);
    }
    // Buttons speak to the dialog as WM_COMMAND with their id.
    for (auto *button : m_hWnd->findChildren<QAbstractButton *>()) {
        CWnd *wnd = CWnd::FromHandlePermanent(button);
        if (!wnd || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
            continue;
        }
        // The id is captured by value, not the window object. DDX_Control may later delete that
        // object and attach a member instead, and the connection still works.
        int id = wnd->GetDlgCtrlID();
        QObject::connect(button, &QAbstractButton::clicked, m_hWnd,
                         [this, id] { SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); });
        if (auto *push = qobject_cast<QPushButton *>(button); push && id == IDOK) {
            push->setDefault(true);
        }
    }
    return TRUE;
}

// Returns -1 if there is no template, the window already exists, or building fails; otherwise the
// value passed to EndDialog. Controls are built before OnInitDialog because its UpdateData needs
// them.
INT_PTR CDialog::DoModal()
{
    if (!dialogTemplate() || m_hWnd) {
        return -1;
    }
    QWidget *parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!Create(nullptr, CString(), 0, CRect(), m_pParentWnd, m_nIDTemplate)) {
        return -1;
    }
    (void)parent;
    if (!buildFromTemplate()) {
        DestroyWindow();
        return -1;
    }
    m_ended = false;
    // The answer if the loop ends without EndDialog having been called.
    m_result = IDCANCEL;
    BOOL focusSet = !OnInitDialog();
    (void)focusSet;
    // OnInitDialog may already have called EndDialog; starting the modal loop then would show a
    // dialog that has finished.
    if (!m_ended) {
        static_cast<DialogWidget *>(m_hWnd)->setModal(true);
        static_cast<DialogWidget *>(m_hWnd)->exec();
    }
    int result = m_result;
    DestroyWindow();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange *) {}

// FALSE copies members to controls, TRUE copies and validates the other way. Exchanges that ran
// before a failure are not rolled back, so members may be partly updated when this returns FALSE.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException &) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) {
        return; // the dialog stays open on the control that failed
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Only ends the modal loop; the window itself lives until DoModal destroys it. The result is
// stored first so that DoModal finds it once exec returns.
void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (auto *w = static_cast<DialogWidget *>(m_hWnd)) {
        w->finish(result);
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Handlers of the class come first, so a mapped handler for IDOK or IDCANCEL replaces the
    // defaults below.
    if (CWnd::OnCommand(wParam, lParam)) {
        return TRUE;
    }
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}

void CDialog::OnClose() { OnCancel(); }

// The path serves as the starting location on entry and receives the choice on success. Cancelling
// gives an empty string, and the caller's path is left untouched.
BOOL AfxGetOpenFileName(CWnd *parent, const CString &title, const CString &filter, CString &path)
{
    QString chosen = QFileDialog::getOpenFileName(
        parent ? parent->m_hWnd : nullptr, toQString(title), toQString(path), toQString(filter));
    if (chosen.isEmpty()) {
        return FALSE;
    }
    path = fromQString(chosen);
    return TRUE;
}

BOOL AfxChooseFont(CWnd *parent, QFont &font)
{
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, font, parent ? parent->m_hWnd : nullptr);
    if (ok) {
        font = chosen;
    }
    return ok;
}

BOOL AfxChooseColor(CWnd *parent, COLORREF &color)
{
    QColor chosen =
        QColorDialog::getColor(QColor(GetRValue(color), GetGValue(color), GetBValue(color)),
                               parent ? parent->m_hWnd : nullptr);
    // Qt reports a cancelled colour dialog as an invalid colour, so the caller's value survives.
    if (!chosen.isValid()) {
        return FALSE;
    }
    color = RGB(chosen.red(), chosen.green(), chosen.blue());
    return TRUE;
}
