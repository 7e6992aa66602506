// The options page "Logo": the start page's logo (none, a text in a font, or a picture) and
// its background (a colour, or a picture over it).
#ifndef QUORRAL_OPTIONS_OPTIONSWIZARDLOGO_H
#define QUORRAL_OPTIONS_OPTIONSWIZARDLOGO_H

#include "lintrel/CColorStatic.h"
#include "lintrel/GFont.h"
#include "options/OptionsPage.h"

class OptionsWizardLogo : public OptionsPage {
public:
    static constexpr UINT IDD = 808;
    enum {
        IDC_ALIGN = 1503,
        IDC_SET_FONT = 1511,
        IDC_BROWSE_LOGO = 1512,
        IDC_BROWSE_BACKGROUND = 1513,
        IDC_SELECT_COLOUR = 1514,
        IDC_BACKGROUND_IMAGE = 1525,
        IDC_LOGO_FILE = 1601,
        IDC_BACKGROUND_FILE = 1602,
        IDC_LOGO_TEXT = 1603,
        IDC_COLOUR = 1656,
        IDC_NO_LOGO = 5000,
        IDC_TEXT_LOGO = 5001,
        IDC_IMAGE_LOGO = 5002,
    };
    static constexpr const char *PictureFilter = "Picture Files (*.gif *.jpg *.bmp *.png)";

    explicit OptionsWizardLogo(CGenericPropertySheet *sheet);

    void LoadData() override;
    void SaveData() override;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;

private:
    void chooseFont();
    // The picture dialog on a file name; true when one was chosen.
    bool choosePicture(zeviq::ZKString &path);

    int m_mode = 0;
    int m_align = 1;
    zeviq::ZKString m_text;
    zeviq::ZKString m_logoFile;
    GFont m_font;
    COLORREF m_background = 0xFFFFFF;
    int m_backgroundOn = 0;
    zeviq::ZKString m_backgroundFile;
    CColorStatic m_colour;
    bool m_alignFilled = false;
};

#endif
