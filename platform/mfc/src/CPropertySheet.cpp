// Property sheets on a QDialog with a tab bar over a stack of page widgets, made at a page's
// first showing; the wizard's buttons, Apply by the pages' changes, and the pages' handlers.
#include "mfc/CPropertySheet.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include "mfc/Resources.h"
#include "src/keys.h"
#include "zeviq/ZKQt.h"

using zeviq::toQString;

namespace {

// Return presses the sheet's default button, Escape and the close box cancel it: all go
// through the sheet object so that its pages are asked.
class SheetWidget : public QDialog {
public:
    SheetWidget(QWidget *parent, CPropertySheet *owner) : QDialog(parent), m_owner(owner) {}
    void accept() override
    {
        UINT id = IDOK;
        if (m_owner->IsWizard()) {
            // With PSWIZB_DISABLEDFINISH alone this picks Next, which updateButtons has hidden, so
            // OnCommand ignores the key press.
            id = (m_owner->wizardButtons() & PSWIZB_FINISH) ? ID_WIZFINISH : ID_WIZNEXT;
        }
        m_owner->PressButton(id);
    }
    void reject() override { m_owner->PressButton(IDCANCEL); }
    // Really closes the dialog. It calls QDialog::done because accept and reject only send a
    // button press back to the sheet object.
    void finish(int result) { QDialog::done(result); }

private:
    CPropertySheet *m_owner;
};

// Makes a button and binds it to its id, by which button() finds it later. Auto-default is off so
// that the focused button does not take over Return from the sheet's default button.
QPushButton *addButton(QWidget *sheet, QHBoxLayout *row, const char *text, UINT id)
{
    auto *button = new QPushButton(QString::fromUtf8(text), sheet);
    button->setAutoDefault(false);
    row->addWidget(button);
    mfc::bindControl(button, static_cast<int>(id));
    return button;
}

// Returns null if the sheet has no control with this id or if it is not a push button.
QPushButton *button(const CWnd *sheet, UINT id)
{
    CWnd *wnd = sheet->GetDlgItem(static_cast<int>(id));
    return wnd ? qobject_cast<QPushButton *>(wnd->m_hWnd) : nullptr;
}

} // namespace

// Offers the keys pressed anywhere inside the running sheet to its PreTranslateMessage.
class CPropertySheet::KeyFilter : public QObject {
public:
    explicit KeyFilter(CPropertySheet *sheet) : m_sheet(sheet) {}
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_sheet->m_hWnd) {
            return false;
        }
        auto *widget = qobject_cast<QWidget *>(target);
        // The filter sits on the whole application, so keys for widgets outside the sheet are let
        // through here.
        if (!widget || (widget != m_sheet->m_hWnd && !m_sheet->m_hWnd->isAncestorOf(widget))) {
            return false;
        }
        // A key a widget leaves passes up to its parents as the same event: offer it once.
        if (event == m_lastEvent && m_lastTarget && widget != m_lastTarget &&
            widget->isAncestorOf(m_lastTarget)) {
            return false;
        }
        // Both event and target are remembered because a later event can reuse the same address.
        // Such a key arrives again at the focused widget, not at one of its parents, and is
        // offered as new.
        m_lastEvent = event;
        m_lastTarget = widget;
        auto *key = static_cast<QKeyEvent *>(event);
        UINT vk = mfc::detail::virtualKeyFromQt(key->key());
        // A key pressed with Alt is reported as WM_SYSKEYDOWN, as Windows does.
        MSG msg{widget, (key->modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN,
                static_cast<WPARAM>(vk), 0};
        // A true result swallows the key, so the widget never gets it.
        return m_sheet->PreTranslateMessage(&msg) != FALSE;
    }

private:
    CPropertySheet *m_sheet;
    const QEvent *m_lastEvent = nullptr;
    // A QPointer turns null if a key handler deletes the widget, so the next comparison does not
    // touch a dead one.
    QPointer<QWidget> m_lastTarget;
};

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId)
{
    if (captionId != 0) {
        m_strCaption = AfxLoadString(captionId);
        m_psp.dwFlags |= PSP_USETITLE;
        // The title points at the text of m_strCaption, so that string must stay as it is while
        // the title is in use.
        m_psp.pszTitle = m_strCaption.t_str();
    }
}

CPropertyPage::~CPropertyPage()
{
    // The sheet holds plain pointers to its pages, so a page that dies first takes itself off the
    // list.
    if (m_pSheet) {
        m_pSheet->RemovePage(this);
    }
}

QWidget *CPropertyPage::CreateWidget(QWidget *parent) { return new QWidget(parent); }

CString CPropertyPage::caption() const
{
    // An explicit title wins over the caption in the dialog template; with neither, the caption is
    // empty.
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) {
        return CString(m_psp.pszTitle);
    }
    const mfc::DialogTemplate *t = mfc::findDialog(m_nIDTemplate);
    return t ? t->caption : CString();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first time, OnInitDialog has just filled the controls.
    if (m_firstSetActive) {
        m_firstSetActive = false;
    } else {
        // On a later visit the controls are filled again from the members, which may have changed
        // meanwhile.
        UpdateData(FALSE);
    }
    return TRUE;
}

// Reads the controls into the members. A FALSE result keeps the page active and also stops OK and
// Apply.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// A page's confirmation leaves ending the sheet to the sheet.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply()
{
    // By default applying a page runs its OnOK, so a page that overrides only OnOK is still
    // called.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// The result steers wizardMove: 0 goes to the neighbouring page, -1 stays, and any other value is
// the template id of the page to go to.
LRESULT CPropertyPage::OnWizardNext() { return 0; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::SetModified(BOOL changed)
{
    if (m_pSheet) {
        m_pSheet->pageChanged(this, changed != FALSE);
    }
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd *parent, UINT selectPage)
    : CPropertySheet(captionId ? AfxLoadString(captionId) : CString(), parent, selectPage)
{
}

CPropertySheet::CPropertySheet(const CString &caption, CWnd *parent, UINT selectPage)
    : m_pParentWnd(parent), m_strCaption(caption)
{
    m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet()
{
    DestroyWindow();
    for (CPropertyPage *page : m_pages) {
        // The pages are not deleted here. Clearing the pointer keeps a page that is destroyed
        // later from calling a sheet that is gone.
        page->m_pSheet = nullptr;
    }
}

void CPropertySheet::AddPage(CPropertyPage *page)
{
    // Null and a page already in this sheet are ignored, so a page is listed at most once.
    if (!page || GetPageIndex(page) >= 0) {
        return;
    }
    // A page belongs to one sheet at a time and is taken out of the former one first.
    if (page->m_pSheet) {
        page->m_pSheet->RemovePage(page);
    }
    page->m_pSheet = this;
    m_pages.push_back(page);
    // A running sheet gets only the new tab; the page's window is made when it is first activated.
    if (m_hWnd) {
        m_tabs->addTab(toQString(page->caption()));
        updateButtons();
    }
}

void CPropertySheet::RemovePage(CPropertyPage *page)
{
    int index = GetPageIndex(page);
    if (index < 0) {
        return;
    }
    if (page->m_hWnd) {
        page->DestroyWindow();
    }
    std::erase(m_changed, page);
    m_pages.erase(m_pages.begin() + index);
    page->m_pSheet = nullptr;
    if (m_hWnd) {
        m_tabs->removeTab(index);
        if (index == m_active) {
            m_active = -1;
            // The page that moved into the gap is shown, or the new last one: removing page 1 of
            // pages 0 to 2 gives min(1, 1) = 1. With no page left the index is -1 and activate
            // does nothing.
            activate(std::min(index, GetPageCount() - 1));
        } else if (index < m_active) {
            // The active page stays the same but moves down one place: with page 2 active,
            // removing page 0 makes it page 1.
            --m_active;
        }
        updateButtons();
    }
}

CPropertyPage *CPropertySheet::GetPage(int index) const
{
    // An index out of range gives null, so callers can pass the -1 of a failed search and test the
    // result.
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage *page) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage *CPropertySheet::GetActivePage() const
{
    // While no window exists, the start page stands in for the active one.
    return m_hWnd ? GetPage(m_active) : GetPage(static_cast<int>(m_psh.nStartPage));
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index)) {
        return FALSE;
    }
    if (!m_hWnd) {
        // Before the sheet runs, only the start page is noted and no page handler is called.
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    CPropertyPage *current = GetPage(m_active);
    // The page being left may refuse. It is not asked when the index is already the active one,
    // though activate still runs for it.
    if (current && index != m_active && !current->OnKillActive()) {
        return FALSE;
    }
    return activate(index);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage *page)
{
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::SetTitle(const CString &title)
{
    m_strCaption = title;
    updateTitle();
}

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    m_wizardButtons = flags;
    updateButtons();
}

// The sheet's window is a SheetWidget, on which the casts in DoModal and EndDialog rely.
QWidget *CPropertySheet::CreateWidget(QWidget *parent) { return new SheetWidget(parent, this); }

// Creates the page's window, its controls and its place in the stack, and only then calls
// OnInitDialog, so that the handler finds the controls there.
bool CPropertySheet::createPage(CPropertyPage *page)
{
    if (!page->Create(nullptr, CString(), WS_CHILD, CRect(), this, page->templateId())) {
        return false;
    }
    if (!page->buildFromTemplate()) {
        page->DestroyWindow();
        return false;
    }
    m_stack->addWidget(page->m_hWnd);
    page->m_firstSetActive = true;
    page->OnInitDialog();
    return true;
}

// Shows a page, creating its window on first use. It does not ask the page being left;
// SetActivePage does that before calling it.
bool CPropertySheet::activate(int index)
{
    CPropertyPage *page = GetPage(index);
    if (!page) {
        return false;
    }
    if (!page->m_hWnd && !createPage(page)) {
        return false;
    }
    int previous = m_active;
    // Set before OnSetActive so that a handler asking for the active page gets the new one.
    m_active = index;
    // A page that refuses sends the sheet back to the previous one, without a new OnSetActive
    // there. If there is no previous page, it is shown all the same.
    if (!page->OnSetActive() && previous >= 0 && previous != index) {
        m_active = previous;
        index = previous;
        page = GetPage(previous);
    }
    m_stack->setCurrentWidget(page->m_hWnd);
    {
        // Without the blocker, moving the tab from code would emit currentChanged and could enter
        // SetActivePage again.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    updateTitle();
    updateButtons();
    return m_active == index;
}

void CPropertySheet::pageChanged(CPropertyPage *page, bool changed)
{
    // Removing it first keeps a page from being listed twice when it reports several changes.
    std::erase(m_changed, page);
    if (changed) {
        m_changed.push_back(page);
    }
    updateButtons();
}

void CPropertySheet::updateTitle()
{
    if (!m_hWnd) {
        return;
    }
    CPropertyPage *page = GetPage(m_active);
    // In a wizard a page with its own title puts it in the title bar; otherwise the sheet's
    // caption is shown.
    bool pageTitle = IsWizard() && page && (page->m_psp.dwFlags & PSP_USETITLE);
    m_hWnd->setWindowTitle(toQString(pageTitle ? page->caption() : m_strCaption));
}

void CPropertySheet::updateButtons()
{
    if (!m_hWnd) {
        return;
    }
    if (!IsWizard()) {
        if (QPushButton *apply = button(this, ID_APPLY_NOW)) {
            // Apply is enabled as long as at least one page has reported changes.
            apply->setEnabled(!m_changed.empty());
        }
        return;
    }
    // Finish takes the place of Next whenever either flag is set. With PSWIZB_DISABLEDFINISH alone
    // it shows but cannot be pressed.
    bool finish = (m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    QPushButton *back = button(this, ID_WIZBACK);
    QPushButton *next = button(this, ID_WIZNEXT);
    QPushButton *done = button(this, ID_WIZFINISH);
    back->setEnabled((m_wizardButtons & PSWIZB_BACK) != 0);
    next->setVisible(!finish);
    next->setEnabled((m_wizardButtons & PSWIZB_NEXT) != 0);
    done->setVisible(finish);
    done->setEnabled((m_wizardButtons & PSWIZB_FINISH) != 0);
    (finish ? done : next)->setDefault(true);
}

INT_PTR CPropertySheet::DoModal()
{
    // Returns -1 if the sheet is already running or has no pages.
    if (m_hWnd || m_pages.empty()) {
        return -1;
    }
    // All templates are checked up front, so a missing one fails here and not when the user first
    // turns to that page.
    for (CPropertyPage *page : m_pages) {
        if (!mfc::findDialog(page->templateId())) {
            return -1;
        }
    }
    if (!Create(nullptr, m_strCaption, 0, CRect(), m_pParentWnd, 0)) {
        return -1;
    }
    auto *layout = new QVBoxLayout(m_hWnd);
    m_tabs = new QTabBar(m_hWnd);
    // A wizard has the tab bar too, only hidden, so the other methods need not tell the two kinds
    // apart.
    m_tabs->setVisible(!IsWizard());
    for (CPropertyPage *page : m_pages) {
        m_tabs->addTab(toQString(page->caption()));
    }
    layout->addWidget(m_tabs);
    auto *row = new QHBoxLayout;
    row->addStretch();
    // The buttons come before the pages among the sheet's children, so that an id the sheet
    // looks up is its own button's.
    if (IsWizard()) {
        addButton(m_hWnd, row, "< &Back", ID_WIZBACK);
        addButton(m_hWnd, row, "&Next >", ID_WIZNEXT);
        addButton(m_hWnd, row, "&Finish", ID_WIZFINISH);
        addButton(m_hWnd, row, "Cancel", IDCANCEL);
    } else {
        addButton(m_hWnd, row, "OK", IDOK)->setDefault(true);
        addButton(m_hWnd, row, "Cancel", IDCANCEL);
        addButton(m_hWnd, row, "&Apply", ID_APPLY_NOW)
            ->setVisible(!(m_psh.dwFlags & PSH_NOAPPLYNOW));
    }
    // Runs before any page is created, so only the sheet's own buttons are connected. Each click
    // becomes a WM_COMMAND with the button's id, the same path that PressButton takes.
    for (auto *b : m_hWnd->findChildren<QPushButton *>()) {
        int id = CWnd::FromHandlePermanent(b)->GetDlgCtrlID();
        QObject::connect(b, &QPushButton::clicked, m_hWnd,
                         [this, id] { SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); });
    }
    m_stack = new QStackedLayout;
    layout->addLayout(m_stack, 1);
    layout->addLayout(row);
    // Connected after the tabs were added, since the first addTab already changes the current tab.
    // The bar has moved by the time the signal comes, so a refused change must set it back.
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_hWnd, [this](int index) {
        if (index != m_active && !SetActivePage(index)) {
            const QSignalBlocker blocker(m_tabs);
            m_tabs->setCurrentIndex(m_active);
        }
    });

    // The state of a run is reset here because the same sheet object can be run again.
    m_result = IDCANCEL;
    m_ended = false;
    m_active = -1;
    m_changed.clear();
    m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    KeyFilter keys(this);
    // The filter is a local object, so it has to be removed again before this method returns.
    qApp->installEventFilter(&keys);
    // OnInitDialog may already have called EndDialog. Closing a dialog before exec does not keep
    // exec from showing it, hence the test of m_ended.
    if (OnInitDialog() && !m_ended) {
        auto *w = static_cast<SheetWidget *>(m_hWnd);
        w->setModal(true);
        w->exec();
    }
    qApp->removeEventFilter(&keys);
    int result = m_result;
    DestroyWindow();
    // The tab bar and the stack were deleted with the window.
    m_tabs = nullptr;
    m_stack = nullptr;
    return result;
}

BOOL CPropertySheet::OnInitDialog()
{
    int start = static_cast<int>(m_psh.nStartPage);
    // A start page out of range falls back to the first. If the page cannot be created, the sheet
    // ends and DoModal returns -1.
    if (!activate(GetPage(start) ? start : 0)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

// Receives the key messages from KeyFilter; FALSE lets the key go on to its widget.
BOOL CPropertySheet::PreTranslateMessage(MSG *) { return FALSE; }

void CPropertySheet::EndDialog(int result)
{
    m_result = result;
    // Noted apart from the dialog's own state, so that DoModal can see an end that came before
    // exec.
    m_ended = true;
    if (auto *w = static_cast<SheetWidget *>(m_hWnd)) {
        w->finish(result);
    }
}

// Goes through the message path, so a press by key, close box or code passes the same checks in
// OnCommand as a click.
void CPropertySheet::PressButton(UINT id) { SendMessage(WM_COMMAND, id, 0); }

bool CPropertySheet::applyPages()
{
    CPropertyPage *current = GetPage(m_active);
    // The active page stores its controls first, and nothing is applied if it refuses.
    if (current && !current->OnKillActive()) {
        return false;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage *page = m_pages[static_cast<size_t>(i)];
        // Pages that were never shown have no window and are passed over. A page that refuses is
        // brought to the front; those before it have already been applied.
        if (page->m_hWnd && !page->OnApply()) {
            activate(i);
            return false;
        }
    }
    // Reached only when every created page accepted, so after a refusal Apply stays as it was.
    m_changed.clear();
    updateButtons();
    return true;
}

int CPropertySheet::indexOfTemplate(UINT templateId) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<size_t>(i)]->templateId() == templateId) {
            return i;
        }
    }
    return -1;
}

void CPropertySheet::wizardMove(int step)
{
    CPropertyPage *current = GetPage(m_active);
    if (!current) {
        return;
    }
    LRESULT to = step > 0 ? current->OnWizardNext() : current->OnWizardBack();
    if (to == -1) {
        return;
    }
    // With page 1 active, a step of 1 and result 0 lead to page 2. A template id not in the sheet,
    // or a step past either end, gives an index without a page, and the wizard stays.
    int index = to == 0 ? m_active + step : indexOfTemplate(static_cast<UINT>(to));
    if (GetPage(index)) {
        // SetActivePage still asks the current page's OnKillActive, so the move can fail even
        // after OnWizardNext agreed.
        SetActivePage(index);
    }
}

void CPropertySheet::cancel()
{
    CPropertyPage *current = GetPage(m_active);
    // Only the active page can refuse the cancel; after that each created page gets OnReset.
    if (current && !current->OnQueryCancel()) {
        return;
    }
    for (CPropertyPage *page : m_pages) {
        if (page->m_hWnd) {
            page->OnReset();
        }
    }
    EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class has the first chance, so a command it handles does not reach the buttons'
    // default actions.
    if (CWnd::OnCommand(wParam, lParam)) {
        return TRUE;
    }
    QPushButton *pressed = button(this, LOWORD(wParam));
    if (pressed && (pressed->isHidden() || !pressed->isEnabled())) {
        return TRUE; // a button the user cannot press does nothing when pressed otherwise
    }
    switch (LOWORD(wParam)) {
    case IDOK:
        // A wizard has no OK button, so IDOK does nothing there. In a sheet, a page that refuses
        // keeps it open.
        if (!IsWizard() && applyPages()) {
            EndDialog(IDOK);
        }
        return TRUE;
    case ID_APPLY_NOW: applyPages(); return TRUE;
    case IDCANCEL: cancel(); return TRUE;
    case ID_WIZBACK: wizardMove(-1); return TRUE;
    case ID_WIZNEXT: wizardMove(1); return TRUE;
    case ID_WIZFINISH:
        // The active page's OnWizardFinish decides, and DoModal then returns ID_WIZFINISH.
        if (CPropertyPage *current = GetPage(m_active); current && current->OnWizardFinish()) {
            EndDialog(ID_WIZFINISH);
        }
        return TRUE;
    default: return FALSE;
    }
}

void CPropertySheet::OnClose() { PressButton(IDCANCEL); }

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The button flags travel in lParam.
    case PSM_SETWIZBUTTONS: SetWizardButtons(static_cast<DWORD>(lParam)); return 0;
    case PSM_GETTABCONTROL: return reinterpret_cast<LRESULT>(m_tabs);
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        for (CPropertyPage *page : m_pages) {
            // wParam carries the page's window, which is matched against the created pages; a
            // window that matches none is ignored.
            if (page->m_hWnd && reinterpret_cast<WPARAM>(page->m_hWnd) == wParam) {
                pageChanged(page, message == PSM_CHANGED);
            }
        }
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
