// Property sheets: CPropertySheet, tabbed or a wizard, and its CPropertyPage pages, whose
// widgets are made when they are first shown.
#ifndef MFC_CPROPERTYSHEET_H
#define MFC_CPROPERTYSHEET_H

#include <vector>

#include "mfc/CDialog.h"

class QTabBar;
class QStackedLayout;
class CPropertySheet;

constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;

constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;

constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
constexpr DWORD PSH_WIZARD = 0x0020;
constexpr DWORD PSP_USETITLE = 0x0008;

constexpr UINT ID_WIZBACK = 0x3023;
constexpr UINT ID_WIZNEXT = 0x3024;
constexpr UINT ID_WIZFINISH = 0x3025;

// What a key press inside a sheet looks like to PreTranslateMessage: WM_SYSKEYDOWN while Alt
// is held, else WM_KEYDOWN, with the virtual-key code in wParam.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct PROPSHEETPAGE {
    DWORD dwFlags = 0;
    // The tab caption (a wizard's title) when PSP_USETITLE is set.
    const char16_t *pszTitle = nullptr;
};

struct PROPSHEETHEADER {
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
};

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // A caption id other than 0 gives the tab its caption; else the template's caption is used.
    explicit CPropertyPage(UINT templateId = 0, UINT captionId = 0);
    ~CPropertyPage() override;

    // Called each time the page becomes the sheet's active page, after its widget and
    // OnInitDialog the first time; FALSE keeps the page that was active.
    virtual BOOL OnSetActive();
    // Called before another page takes over or the sheet is confirmed; FALSE keeps this page.
    virtual BOOL OnKillActive();
    // Confirmation of a page that has been shown; pages never shown are not confirmed.
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // 0 moves to the next (previous) page, -1 stays, another value is the template id of the
    // page to go to.
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack();
    // FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();

    // Tells the sheet whether the page has changes to apply: Apply is enabled while any page
    // has.
    void SetModified(BOOL changed = TRUE);
    CPropertySheet *sheet() const { return m_pSheet; }
    // The caption its tab shows.
    CString caption() const;

    PROPSHEETPAGE m_psp;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    friend class CPropertySheet;
    CPropertySheet *m_pSheet = nullptr;
    CString m_strCaption;
    bool m_firstSetActive = true;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    explicit CPropertySheet(UINT captionId = 0, CWnd *parent = nullptr, UINT selectPage = 0);
    CPropertySheet(const CString &caption, CWnd *parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // The sheet does not own its pages.
    void AddPage(CPropertyPage *page);
    void RemovePage(CPropertyPage *page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage *GetPage(int index) const;
    int GetPageIndex(const CPropertyPage *page) const;
    CPropertyPage *GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage *page);

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetTitle(const CString &title);
    CString title() const { return m_strCaption; }
    // Back, Next, Finish and disabled Finish as PSWIZB_ flags; a page usually posts them as
    // PSM_SETWIZBUTTONS.
    void SetWizardButtons(DWORD flags);
    DWORD wizardButtons() const { return m_wizardButtons; }
    QTabBar *GetTabControl() const { return m_tabs; }

    // Runs the sheet until it ends: IDOK, IDCANCEL, or ID_WIZFINISH for a finished wizard;
    // -1 when a page's template is missing.
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    // Presses a button of the sheet as the user would (IDOK, IDCANCEL, ID_APPLY_NOW,
    // ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH).
    void PressButton(UINT id);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    PROPSHEETHEADER m_psh;

protected:
    // Runs once the buttons and the start page exist, before the sheet shows.
    virtual BOOL OnInitDialog();
    // Sees each key pressed inside the sheet first; TRUE eats the key.
    virtual BOOL PreTranslateMessage(MSG *msg);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    QWidget *CreateWidget(QWidget *parent) override;

    CWnd *m_pParentWnd;

private:
    friend class CPropertyPage;
    class KeyFilter;
    bool activate(int index);
    bool createPage(CPropertyPage *page);
    void pageChanged(CPropertyPage *page, bool changed);
    void updateButtons();
    void updateTitle();
    bool applyPages();
    void wizardMove(int step);
    void cancel();
    int indexOfTemplate(UINT templateId) const;

    CString m_strCaption;
    std::vector<CPropertyPage *> m_pages;
    std::vector<CPropertyPage *> m_changed;
    int m_active = -1;
    DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    QTabBar *m_tabs = nullptr;
    QStackedLayout *m_stack = nullptr;
    int m_result = IDCANCEL;
    bool m_ended = false;
};

#endif
