// The options page "Message Styles": the 24 text styles of the kiosk screen, each shown in a
// sample, with their font, text colour and background colour changed as each style allows.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDSTYLES_H
#define TURNEL_OPTIONS_OPTIONSWIZARDSTYLES_H

#include <array>
#include <functional>

#include "TextStyle.h"
#include "lintrel/CColorStatic.h"
#include "lintrel/CGenericPropertySheet.h"

class QComboBox;
class QFont;

class OptionsWizardStyles : public CGenericPropertyPage {
public:
    static constexpr UINT IDD = 803;
    enum {
        IDC_STYLE = 1508,
        IDC_DESCRIPTION = 1520,
        IDC_SAMPLE = 1524,
        IDC_BACKGROUND_COLOUR = 1525,
        IDC_TEXT_COLOUR = 1526,
        IDC_FONT = 1527,
    };

    // Asks for a font starting from the one given; false when none was chosen. The system's
    // font dialog; tests put a stand-in here.
    using FontChooser = std::function<bool(CWnd *parent, QFont &font)>;
    static FontChooser &fontChooser();

    explicit OptionsWizardStyles(CGenericPropertySheet *sheet);
    ~OptionsWizardStyles() override;

    void LoadData() override;
    void SaveData() override;

    // The chosen style's description, sample and buttons.
    void updateSample();
    void onFont();
    void onTextColour();
    void onBackgroundColour();

    const TextStyle &style(int index) const { return m_styles[index]; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    QComboBox *styleList() const;
    // The style of the list's current item; null while there is none.
    TextStyle *chosen();

    CColorStatic m_sample;
    CColorStatic m_description;
    std::array<TextStyle, TextStyle::Count> m_styles;
};

#endif
