// HtmlMessageBox, the suite's message box: the system box's button, icon, default-button and
// help flags and answers, with an HTML text (CHtmlStatic) in a box that sizes itself so that
// the text block is neither too wide nor too tall; CHtmlMessageBox, the dialog behind it, built
// in code, and CHtmlMessageBoxButton, one of its buttons.
#ifndef LINTREL_CHTMLMESSAGEBOX_H
#define LINTREL_CHTMLMESSAGEBOX_H

#include <memory>
#include <vector>

#include <QIcon>

#include "lintrel/CHtmlStatic.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class QPushButton;

class CHtmlMessageBoxButton : public CObject {
public:
    CHtmlMessageBoxButton(const zeviq::ZKString &caption, UINT id) : m_caption(caption), m_id(id) {}

    // Makes the push button in parent at rect, with the parent's font.
    BOOL create(CWnd *parent, const CRect &rect);
    CWnd *getCButton() { return &m_button; }
    const zeviq::ZKString &caption() const { return m_caption; }
    UINT id() const { return m_id; }

private:
    zeviq::ZKString m_caption;
    UINT m_id;
    CWnd m_button;
};

class CHtmlMessageBox : public CDialog {
public:
    // The sizes the layout arrives at, in pixels.
    struct Layout {
        CSize icon;       // 0 × 0 without an icon
        int iconGap = 0;  // the margin with an icon, else 0
        CSize button;     // every button's size
        int rowWidth = 0; // the button row with its margins
        CSize text;       // the text block
        CSize client;     // the dialog's client area
        int rounds = 0;   // wrapped measurements taken
    };

    CHtmlMessageBox(const zeviq::ZKString &text, UINT type, UINT helpId, double ratio);
    ~CHtmlMessageBox() override;

    void addButton(const zeviq::ZKString &caption, UINT id);
    // The caption is the string resource id of the library, or the fallback.
    void addButton(UINT stringId, UINT id, const zeviq::ZKString &fallback);
    // Prepares the dialog, built in code.
    BOOL Create();
    virtual void OnHelp();

    // Lays the box out with font selected on dc, for a screen screenWidth wide.
    Layout layout(CDC &dc, const LOGFONT &font, int screenWidth);

    const std::vector<std::unique_ptr<CHtmlMessageBoxButton>> &buttons() const { return m_buttons; }
    // The index of the default button.
    size_t defaultButton() const;
    // The icon the type asks for; null without one.
    QIcon icon() const { return m_icon; }
    CHtmlStatic &textControl() { return m_text; }
    // The layout of the dialog shown last.
    const Layout &shownLayout() const { return m_layout; }
    const LOGFONT &font() const { return m_font; }

    static constexpr int TextGap = 10;
    static constexpr int ButtonSpacing = 5;
    static constexpr int ButtonPaddingX = 12;
    static constexpr int ButtonPaddingY = 6;
    static constexpr int Margin = 10;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // Escape and the close box.
    void OnCancel() override;

private:
    bool hasButton(UINT id) const;

    CHtmlStatic m_text;
    CWnd m_iconControl;
    std::vector<std::unique_ptr<CHtmlMessageBoxButton>> m_buttons;
    zeviq::ZKString m_message;
    LOGFONT m_font;
    QIcon m_icon;
    UINT m_type;
    UINT m_helpId;
    double m_ratio;
    Layout m_layout;
};

// Shows the box modally and returns the id of the button pressed (IDOK, IDCANCEL, IDYES ...).
int HtmlMessageBox(const zeviq::ZKString &text, UINT type = MB_OK, UINT helpId = 0,
                   double ratio = 10);
int HtmlMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = 0, double ratio = 10);

#endif
