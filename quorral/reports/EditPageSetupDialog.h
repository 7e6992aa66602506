// EditPageSetupDialog: the label page set-up of the barcode sheets: margins in a chosen unit,
// header and footer switches and, in its second form, the view type.
#ifndef QUORRAL_EDITPAGESETUPDIALOG_H
#define QUORRAL_EDITPAGESETUPDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class EditPageSetupDialog : public CDialog {
public:
    static constexpr UINT IddWithoutViewType = 810;
    static constexpr UINT IddWithViewType = 811;
    static constexpr int IdcUnit = 1650;
    static constexpr int IdcLeft = 1607;
    static constexpr int IdcRight = 1608;
    static constexpr int IdcTop = 1609;
    static constexpr int IdcBottom = 1606;
    static constexpr int IdcViewType = 5000;
    static constexpr int IdcShowHeader = 1553;
    static constexpr int IdcShowFooter = 1552;

    EditPageSetupDialog(UINT dialogId, CWnd *parent = nullptr);

    // A margin in whole millimetres as the chosen unit shows it; an unknown unit becomes mm.
    zeviq::ZKString formatLength(int millimetres);
    // A typed margin back to whole millimetres (truncated); the text's unit wins over the
    // list's, except while the list holds no valid unit.
    int parseLength(const zeviq::ZKString &text) const;

    UINT m_dialogId;
    bool m_listFilled = false;
    zeviq::ZKString m_leftText, m_rightText, m_topText, m_bottomText;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    int m_unit = 0;
    int m_viewType = 0;
    int m_showHeader = 0;
    int m_showFooter = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    // Takes the controls' values and shows them again in the chosen unit.
    void reshow();
};

#endif
