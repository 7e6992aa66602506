// The suite's property sheets and wizards: pages that load their values when the sheet starts
// and save them when the user confirms, wizard buttons from a page's place, owned pages, tab
// quick keys, colours and a background picture, and help at the active page's help id.
#ifndef LINTREL_CGENERICPROPERTYSHEET_H
#define LINTREL_CGENERICPROPERTYSHEET_H

#include <vector>

#include <QImage>

#include "mfc/CPropertySheet.h"

class CGenericPropertySheet;

// Colour markers: no colour of its own (the normal look), and transparent (for backgrounds)
// or not set (for text).
constexpr COLORREF ZK_COLOR_NONE = 0xFF000000;
constexpr COLORREF ZK_COLOR_TRANSPARENT = 0xFFFFFFFF;

class CGenericPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CGenericPropertyPage)

public:
    CGenericPropertyPage() = default;
    CGenericPropertyPage(CGenericPropertySheet *sheet, UINT templateId, UINT helpId = 0,
                         UINT captionId = 0);
    // A page that goes before its sheet leaves the sheet's list of pages.
    ~CGenericPropertyPage() override;

    // A wizard's page shows the sheet's caption, " - " and the text.
    void SetCaption(const zeviq::ZKString &caption);
    void SetCaption(UINT captionId);
    const zeviq::ZKString &GetCaption() const { return m_caption; }
    // Apply follows the page's state only while the sheet's OK button is enabled.
    void SetModified(bool modified);
    bool IsModified() const { return m_modified; }
    void EnableNextButton(bool enable);
    void EnableBackButton(bool enable);
    DWORD wizardButtons() const { return m_wizardButtons; }
    void SetFirstPage(bool first) { m_first = first; }
    bool IsFirstPage() const { return m_first; }
    void SetLastPage(bool last) { m_last = last; }
    bool IsLastPage() const { return m_last; }
    void SetParent(CGenericPropertySheet *sheet) { m_parent = sheet; }
    CGenericPropertySheet *GetParent() const { return m_parent; }
    UINT GetID() const { return m_nIDTemplate; }
    UINT GetHelpID() const { return m_helpId; }
    bool isOwned() const { return m_owned; }

    void OnOK() override;
    void OnCancel() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    // What derived pages fill: their settings into members, and back.
    virtual void LoadData() {}
    virtual void SaveData() {}

protected:
    BOOL OnEraseBkgnd(CDC *dc) override;

private:
    friend class CGenericPropertySheet;
    void postButtons(DWORD flags);

    bool m_owned = false;
    UINT m_helpId = 0;
    bool m_last = false;
    bool m_first = false;
    DWORD m_wizardButtons = 0;
    CGenericPropertySheet *m_parent = nullptr;
    zeviq::ZKString m_caption;
    bool m_modified = false;
};

class CGenericPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CGenericPropertySheet)

public:
    CGenericPropertySheet();
    CGenericPropertySheet(bool wizard, UINT captionId, CWnd *parent = nullptr);
    CGenericPropertySheet(bool wizard, const zeviq::ZKString &caption, CWnd *parent = nullptr);
    // Deletes the pages added as owned, in the order they were added.
    ~CGenericPropertySheet() override;

    void AddPage(CGenericPropertyPage *page, bool owned = false);
    CGenericPropertyPage *GetPageID(UINT templateId) const;
    virtual void LoadData();
    virtual void SaveData();
    // Also gates Apply.
    void EnableOKButton(bool enable);
    bool IsOKEnabled() const { return m_okEnabled; }
    void ShowApplyButton(bool show);
    bool IsWizard() const { return m_wizard; }
    bool IsCancelled() const { return m_cancelled; }
    const zeviq::ZKString &GetCaption() const { return m_caption; }
    // The text colour of the pages' controls; ZK_COLOR_TRANSPARENT for the normal one.
    void SetFGColor(COLORREF color);
    COLORREF GetFGColor() const { return m_foreground; }
    // ZK_COLOR_NONE for the normal look, ZK_COLOR_TRANSPARENT for none at all, else an RGB.
    void SetBGColor(COLORREF color);
    COLORREF GetBGColor() const { return m_background; }
    // A picture stretched over the sheet; false when it cannot be loaded.
    bool SetBGImage(UINT imageId);
    bool SetBGImage(const zeviq::ZKString &path);
    bool hasBGImage() const { return !m_picture.isNull(); }
    // Alt and a key above the blank: the first tab whose caption holds "&" and that key.
    BOOL CheckQuickKey(UINT key);

    // Takes the control values of the pages that have their widget and saves every page.
    virtual void OnWizardFinish();
    virtual void OnWizardCancel() { m_cancelled = true; }
    // Opens the help at the active page's help id.
    void OnHelp();
    BOOL OnHelpInfo();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG *msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC *dc) override;

private:
    friend class CGenericPropertyPage;
    void applyForeground();
    void forget(CGenericPropertyPage *page);

    bool m_wizard = false;
    CGenericPropertyPage *m_lastAdded = nullptr;
    std::vector<CGenericPropertyPage *> m_added;
    zeviq::ZKString m_caption;
    COLORREF m_foreground = ZK_COLOR_TRANSPARENT;
    COLORREF m_background = ZK_COLOR_NONE;
    QImage m_picture;
    bool m_okEnabled = true;
    bool m_showApply = true;
    bool m_cancelled = false;
};

#endif
