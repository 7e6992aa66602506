// The options page "Display": what the kiosk screen shows, the background picture, full
// screen, the result timeout and the on-screen keyboard.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDDISPLAY_H
#define TURNEL_OPTIONS_OPTIONSWIZARDDISPLAY_H

#include "options/OptionsPage.h"

// Holds the state of the "Display" page between the store and the controls. Tick boxes are kept as
// int, 0 or 1, the form in which they are exchanged and stored. m_backgroundOn and m_timeoutOn are
// worked out on loading and have no stored option behind them.
class OptionsWizardDisplay : public OptionsPage {
public:
    static constexpr UINT IDD = 807;
    // Ids repeat between pages: 1513 is the browse button here and an event tick on the
    // "Notification" page, so an id has a meaning just together with its page.
    enum {
        IDC_DISPLAY_MODE = 1510,
        IDC_HIDE_MOUSE = 1511,
        IDC_DISPLAY_LOCATION = 1512,
        IDC_BROWSE = 1513,
        IDC_DISPLAY_TITLE = 1514,
        IDC_DISPLAY_WELCOME = 1515,
        IDC_VISIT_COUNT = 1516,
        IDC_FULL_SCREEN = 1517,
        IDC_SHOW_PHOTO = 1518,
        IDC_ON_SCREEN_KEYBOARD = 1519,
        IDC_TOGGLE_FULL_SCREEN = 1520,
        IDC_KEYBOARD_CLICK = 1521,
        IDC_BACKGROUND = 1525,
        IDC_TIMEOUT = 1526,
        IDC_TITLE = 1532,
        IDC_WELCOME = 1533,
        IDC_TIMEOUT_SECONDS = 1539,
        IDC_SECONDS_LABEL = 1540,
        IDC_PHOTO_HEIGHT = 1542,
        IDC_BACKGROUND_IMAGE = 1602,
    };
    // The photo height kept within these bounds.
    static constexpr int MinPhotoHeight = 32;
    static constexpr int MaxPhotoHeight = 1024;

    explicit OptionsWizardDisplay(CGenericPropertySheet *sheet);

    void LoadData() override;
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;

private:
    int m_displayTitle = 0;
    zeviq::ZKString m_title;
    int m_displayWelcome = 0;
    zeviq::ZKString m_welcome;
    int m_displayMode = 0;
    int m_displayLocation = 0;
    int m_displayVisitCount = 0;
    int m_showPhoto = 0;
    int m_pictureHeight = 0;
    // 1 when the loaded path is not empty.
    int m_backgroundOn = 0;
    zeviq::ZKString m_backgroundImage;
    int m_fullScreen = 0;
    int m_hideMouse = 0;
    int m_timeoutOn = 0;
    // In seconds, with fractions; the stored option is in whole milliseconds, so 2500 is 2.5 here.
    double m_timeoutSeconds = 0;
    int m_toggleFullScreen = 0;
    int m_onScreenKeyboard = 0;
    int m_keyboardClick = 0;
};

#endif
