// CardPageSetupDialog: edits a card print's page layout on a copy, lengths shown and typed in
// millimetres, centimetres or inches, and gives it back only on OK.
#ifndef QUORRAL_CARDPAGESETUPDIALOG_H
#define QUORRAL_CARDPAGESETUPDIALOG_H

#include "mfc/CDialog.h"
#include "pellum/CardPrintInfo.h"
#include "zeviq/ZKString.h"

class CardPageSetupDialog : public CDialog {
public:
    static constexpr UINT IDD = 812;
    static constexpr int IdcPrintType = 5000; // 5000 to 5002
    static constexpr int IdcLeft = 1607;
    static constexpr int IdcRight = 1608;
    static constexpr int IdcTop = 1609;
    static constexpr int IdcBottom = 1606;
    static constexpr int IdcGapX = 1590;
    static constexpr int IdcGapY = 1591;
    static constexpr int IdcCardWidth = 1524;
    static constexpr int IdcCardHeight = 1523;
    static constexpr int IdcAcross = 1521;
    static constexpr int IdcDown = 1522;
    static constexpr int IdcFront = 1542;
    static constexpr int IdcBack = 1541;
    static constexpr int IdcUnit = 1650;

    CardPageSetupDialog(CardPrintInfo *layout, CWnd *parent = nullptr);

    // A length in the display unit; an unknown unit becomes millimetres.
    zeviq::ZKString formatLength(double millimetres);
    // A typed length in millimetres: the text's own unit ("mm", "cm", "in" or '"') wins over
    // the display unit.
    double parseLength(const zeviq::ZKString &text) const;

    const CardPrintInfo &working() const { return m_working; }

    int m_unit = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void reshow();
    void enableByType();

    CardPrintInfo *m_layout;
    CardPrintInfo m_working;
    zeviq::ZKString m_texts[8];
    int m_printType = 0;
    int m_across = 0;
    int m_down = 0;
    int m_front = 0;
    int m_back = 0;
    bool m_unitsFilled = false;
};

#endif
