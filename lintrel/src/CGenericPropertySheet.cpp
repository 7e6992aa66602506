// The suite's property sheets and wizard pages on the framework's sheet.
#include "lintrel/CGenericPropertySheet.h"

#include <QPainter>
#include <QTabBar>
#include <QWidget>

#include "lintrel/HtmlLink.h"
#include "mfc/CDC.h"
#include "mfc/CWinApp.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::fromQString;
using zeviq::toQString;
using zeviq::ZKString;

namespace {

// Quick keys are looked for in at most this much of a tab's caption.
constexpr int QuickKeyCaption = 79;

bool isColour(COLORREF c) { return c != ZK_COLOR_NONE && c != ZK_COLOR_TRANSPARENT; }

QColor toQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

IMPLEMENT_DYNAMIC(CGenericPropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CGenericPropertySheet, CPropertySheet)

// --- pages ---

CGenericPropertyPage::CGenericPropertyPage(CGenericPropertySheet *sheet, UINT templateId,
                                           UINT helpId, UINT captionId)
    : CPropertyPage(templateId, captionId), m_helpId(helpId), m_parent(sheet)
{
    if (captionId != 0) {
        SetCaption(captionId);
    }
}

CGenericPropertyPage::~CGenericPropertyPage()
{
    if (m_parent) {
        m_parent->forget(this);
    }
}

void CGenericPropertyPage::SetCaption(const ZKString &caption)
{
    m_caption = m_parent && m_parent->IsWizard()
                    ? m_parent->GetCaption() + ZKString(" - ") + caption
                    : caption;
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = m_caption.t_str();
}

void CGenericPropertyPage::SetCaption(UINT captionId) { SetCaption(AfxLoadString(captionId)); }

void CGenericPropertyPage::SetModified(bool modified)
{
    m_modified = modified;
    if (m_parent) {
        CPropertyPage::SetModified(modified && m_parent->IsOKEnabled());
    }
}

void CGenericPropertyPage::postButtons(DWORD flags)
{
    m_wizardButtons = flags;
    if (m_parent) {
        m_parent->PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
    }
}

void CGenericPropertyPage::EnableNextButton(bool enable)
{
    if (!m_parent || !m_parent->IsWizard()) {
        return;
    }
    DWORD flags = m_wizardButtons;
    if (m_last) {
        flags = enable ? (flags | PSWIZB_FINISH) & ~(PSWIZB_NEXT | PSWIZB_DISABLEDFINISH)
                       : (flags | PSWIZB_DISABLEDFINISH) & ~(PSWIZB_NEXT | PSWIZB_FINISH);
    } else {
        flags = enable ? (flags | PSWIZB_NEXT) & ~(PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)
                       : flags & ~(PSWIZB_NEXT | PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    }
    postButtons(flags);
}

void CGenericPropertyPage::EnableBackButton(bool enable)
{
    if (!m_parent || !m_parent->IsWizard()) {
        return;
    }
    postButtons(enable && !m_first ? m_wizardButtons | PSWIZB_BACK
                                   : m_wizardButtons & ~PSWIZB_BACK);
}

BOOL CGenericPropertyPage::OnSetActive()
{
    if (m_parent && m_parent->IsWizard()) {
        DWORD flags = m_first ? PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_NEXT;
        if (m_last) {
            flags = (flags & ~PSWIZB_NEXT) | PSWIZB_FINISH;
        }
        postButtons(flags);
    }
    return CPropertyPage::OnSetActive();
}

void CGenericPropertyPage::OnOK()
{
    UpdateData(TRUE);
    SaveData();
    CPropertyPage::OnOK();
}

void CGenericPropertyPage::OnCancel()
{
    if (m_parent) {
        m_parent->OnWizardCancel();
    }
    CPropertyPage::OnCancel();
}

BOOL CGenericPropertyPage::OnWizardFinish()
{
    if (m_parent && m_parent->IsWizard()) {
        m_parent->OnWizardFinish();
    }
    return CPropertyPage::OnWizardFinish();
}

BOOL CGenericPropertyPage::OnEraseBkgnd(CDC *dc)
{
    // The sheet's colour or picture shows through the page.
    if (m_parent && (isColour(m_parent->GetBGColor()) ||
                     (m_parent->GetBGColor() == ZK_COLOR_TRANSPARENT && m_parent->hasBGImage()))) {
        return TRUE;
    }
    return CPropertyPage::OnEraseBkgnd(dc);
}

// --- sheets ---

CGenericPropertySheet::CGenericPropertySheet() = default;

CGenericPropertySheet::CGenericPropertySheet(bool wizard, UINT captionId, CWnd *parent)
    : CGenericPropertySheet(wizard, AfxLoadString(captionId), parent)
{
}

CGenericPropertySheet::CGenericPropertySheet(bool wizard, const ZKString &caption, CWnd *parent)
    : CPropertySheet(CString(caption), parent), m_wizard(wizard), m_caption(caption)
{
    if (wizard) {
        SetWizardMode();
    }
}

CGenericPropertySheet::~CGenericPropertySheet()
{
    std::vector<CGenericPropertyPage *> added;
    added.swap(m_added);
    for (CGenericPropertyPage *page : added) {
        if (page->m_owned) {
            delete page;
        } else {
            page->m_parent = nullptr; // a page kept by its maker outlives the sheet
        }
    }
}

void CGenericPropertySheet::forget(CGenericPropertyPage *page)
{
    std::erase(m_added, page);
    if (m_lastAdded == page) {
        m_lastAdded = m_added.empty() ? nullptr : m_added.back();
    }
}

void CGenericPropertySheet::AddPage(CGenericPropertyPage *page, bool owned)
{
    CPropertySheet::AddPage(page);
    if (m_lastAdded) {
        m_lastAdded->SetLastPage(false);
    } else {
        page->SetFirstPage(true);
    }
    m_lastAdded = page;
    page->SetLastPage(true);
    m_added.push_back(page);
    page->m_owned = owned;
    page->SetParent(this);
}

CGenericPropertyPage *CGenericPropertySheet::GetPageID(UINT templateId) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        auto *page = dynamic_cast<CGenericPropertyPage *>(GetPage(i));
        if (page && page->GetID() == templateId) {
            return page;
        }
    }
    return nullptr;
}

void CGenericPropertySheet::LoadData()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (auto *page = dynamic_cast<CGenericPropertyPage *>(GetPage(i))) {
            page->LoadData();
        }
    }
}

void CGenericPropertySheet::SaveData()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (auto *page = dynamic_cast<CGenericPropertyPage *>(GetPage(i))) {
            page->SaveData();
        }
    }
}

void CGenericPropertySheet::EnableOKButton(bool enable)
{
    m_okEnabled = enable;
    if (CWnd *ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(enable);
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        if (auto *page = dynamic_cast<CGenericPropertyPage *>(GetPage(i))) {
            page->SetModified(page->IsModified());
        }
    }
}

void CGenericPropertySheet::ShowApplyButton(bool show)
{
    m_showApply = show;
    if (!m_wizard) {
        if (CWnd *apply = GetDlgItem(ID_APPLY_NOW)) {
            apply->ShowWindow(show ? SW_SHOW : SW_HIDE);
        }
    }
}

void CGenericPropertySheet::SetFGColor(COLORREF color)
{
    m_foreground = color;
    applyForeground();
}

void CGenericPropertySheet::applyForeground()
{
    if (!m_hWnd || m_foreground == ZK_COLOR_TRANSPARENT) {
        return;
    }
    QPalette palette = m_hWnd->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, toQColor(m_foreground));
    }
    m_hWnd->setPalette(palette);
}

void CGenericPropertySheet::SetBGColor(COLORREF color)
{
    m_background = color;
    if (m_hWnd) {
        m_hWnd->update();
    }
}

bool CGenericPropertySheet::SetBGImage(UINT imageId)
{
    const QImage *image = mfc::findImage(imageId);
    m_picture = image ? *image : QImage();
    return !m_picture.isNull();
}

bool CGenericPropertySheet::SetBGImage(const ZKString &path)
{
    m_picture = QImage(toQString(path));
    return !m_picture.isNull();
}

BOOL CGenericPropertySheet::CheckQuickKey(UINT key)
{
    auto *tabs = reinterpret_cast<QTabBar *>(SendMessage(PSM_GETTABCONTROL));
    if (!tabs) {
        return FALSE;
    }
    const QString wanted = QString(u'&') + QChar(static_cast<char16_t>(key)).toUpper();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i).left(QuickKeyCaption).toUpper().contains(wanted)) {
            SetActivePage(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGenericPropertySheet::OnInitDialog()
{
    if (!CPropertySheet::OnInitDialog()) {
        return FALSE;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        if (auto *page = dynamic_cast<CGenericPropertyPage *>(GetPage(i))) {
            page->LoadData();
            if (page->m_hWnd) {
                page->UpdateData(FALSE);
            }
        }
    }
    if (!m_wizard) {
        ShowApplyButton(m_showApply);
    }
    applyForeground();
    return TRUE;
}

BOOL CGenericPropertySheet::PreTranslateMessage(MSG *msg)
{
    if (msg->message == WM_SYSKEYDOWN && msg->wParam > 0x20 &&
        CheckQuickKey(static_cast<UINT>(msg->wParam))) {
        return TRUE;
    }
    // F1 asks for help, as the system's help message does.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
        OnHelpInfo();
        return TRUE;
    }
    return CPropertySheet::PreTranslateMessage(msg);
}

BOOL CGenericPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ID_HELP) {
        OnHelp();
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CGenericPropertySheet::OnWizardFinish()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (auto *page = dynamic_cast<CGenericPropertyPage *>(GetPage(i))) {
            if (page->m_hWnd) {
                page->UpdateData(TRUE);
            }
            page->SaveData();
        }
    }
}

void CGenericPropertySheet::OnHelp() { OnHelpInfo(); }

BOOL CGenericPropertySheet::OnHelpInfo()
{
    CWinApp *app = AfxGetApp();
    const ZKString path = app ? ZKString(app->m_pszHelpFilePath) : ZKString();
    if (path.isEmpty()) {
        return TRUE;
    }
    // An HTML help file is opened as a local file by the desktop's handler, and only when it
    // exists in the help folders: nothing else is started.
    if (toQString(path).contains(u".html", Qt::CaseInsensitive)) {
        openHtmlLink(path);
    }
    return TRUE;
}

BOOL CGenericPropertySheet::OnEraseBkgnd(CDC *dc)
{
    QPainter *p = dc->painter();
    if (!p || !m_hWnd) {
        return CPropertySheet::OnEraseBkgnd(dc);
    }
    if (!m_picture.isNull()) {
        p->save();
        p->drawImage(m_hWnd->rect(), m_picture);
        p->restore();
    } else if (isColour(m_background)) {
        p->fillRect(m_hWnd->rect(), toQColor(m_background));
    } else {
        return CPropertySheet::OnEraseBkgnd(dc);
    }
    return TRUE;
}
