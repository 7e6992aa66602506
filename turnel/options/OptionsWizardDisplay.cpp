// The options page "Display".
#include "options/OptionsWizardDisplay.h"

#include <algorithm>
#include <cmath>

#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"

using zeviq::ZKString;

namespace {

// Edits what the kiosk screen shows. LoadData() fills the members from the store, exchange() moves
// them to or from the controls, and SaveData() writes them back, so loading has to come first or
// the zeros and empty strings of a new page would be stored. Two tick boxes have no option of
// their own: the background tick is derived from the path and the timeout tick from the time, and
// both are folded back into those values on saving.
constexpr int TitleLength = 64;
constexpr int WelcomeLength = 256;

void build(PageLayout &page)
{
    using P = OptionsWizardDisplay;
    page.row({page.check(P::IDC_DISPLAY_TITLE, "Display Title"), page.edit(P::IDC_TITLE)});
    page.row({page.check(P::IDC_DISPLAY_WELCOME, "Welcome message:")});
    page.row({page.multiLineEdit(P::IDC_WELCOME)});
    page.row({page.check(P::IDC_DISPLAY_MODE, "Display operating mode"),
              page.check(P::IDC_DISPLAY_LOCATION, "Display Location Info")});
    page.row({page.check(P::IDC_VISIT_COUNT, "Display Number of Visits")});
    page.row({page.check(P::IDC_SHOW_PHOTO, "Display member photo"),
              page.label("Photo height (pixels):"), page.edit(P::IDC_PHOTO_HEIGHT)});
    page.row({page.check(P::IDC_BACKGROUND, "Display an image on the background")});
    page.row({page.edit(P::IDC_BACKGROUND_IMAGE), page.button(P::IDC_BROWSE, "...")});
    page.row({page.check(P::IDC_FULL_SCREEN, "Display full screen"),
              page.check(P::IDC_HIDE_MOUSE, "Hide mouse over main screen")});
    page.row({page.check(P::IDC_TIMEOUT, "Display timeout"), page.edit(P::IDC_TIMEOUT_SECONDS),
              page.label("secs", P::IDC_SECONDS_LABEL)});
    page.row({page.check(P::IDC_TOGGLE_FULL_SCREEN, "Toggle Fullscreen on Double-Click")});
    page.row({page.check(P::IDC_ON_SCREEN_KEYBOARD, "Display on-screen keyboard when needed"),
              page.check(P::IDC_KEYBOARD_CLICK, "Play keyboard click sound")});
    page.stretch();
}

} // namespace

OptionsWizardDisplay::OptionsWizardDisplay(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Display", build)
{
}

void OptionsWizardDisplay::LoadData()
{
    m_displayTitle = option("DisplayTitle", 1);
    // The application's own default, so that a sheet closed without changes keeps its title.
    m_title = option("Title",
                     theAppConfig.getProductString("PRODUCT_TITLE") + ZKString(" - Virir Uvovod"));
    m_displayWelcome = option("DisplayWelcome", 1);
    m_welcome = option("Welcome", ZKString("Welcome"));
    m_displayMode = option("DisplayMode", 1);
    m_displayLocation = option("DisplayLocation", 0);
    m_displayVisitCount = option("DisplayVisitCount", 0);
    m_showPhoto = option("ShowPhoto", 1);
    // A stored height outside the bounds is pulled in before it is shown: 10 becomes 32 and 5000
    // becomes 1024.
    m_pictureHeight = std::clamp(option("pictureheight", 100), MinPhotoHeight, MaxPhotoHeight);
    m_backgroundImage = option("BackgroundImage", ZKString());
    m_backgroundOn = m_backgroundImage.isEmpty() ? 0 : 1;
    m_fullScreen = option("fullscreen", 0);
    m_hideMouse = option("hidemouse", 0);
    // The store holds milliseconds and the page shows seconds: 10000 gives a ticked box and 10.0,
    // while 0 gives an unticked box and 0.0.
    const int timeout = option("DisplayTimeout", 10000);
    m_timeoutOn = timeout > 0 ? 1 : 0;
    m_timeoutSeconds = timeout / 1000.0;
    m_toggleFullScreen = option("ToggleFullscreenOnDoubleClick", 0);
    m_onScreenKeyboard = option("DisplayOnScreenKeyboard", 0);
    m_keyboardClick = option("KeyboardClick", 0);
}

void OptionsWizardDisplay::exchange(CDataExchange *dx)
{
    DDX_Check(dx, IDC_DISPLAY_TITLE, m_displayTitle);
    DDX_Text(dx, IDC_TITLE, m_title, TitleLength);
    DDX_Check(dx, IDC_DISPLAY_WELCOME, m_displayWelcome);
    DDX_Text(dx, IDC_WELCOME, m_welcome);
    // The DDX_Text call above passes no length for this field, so the limit is applied here: of
    // 300 characters read, the first 256 are kept. It applies when reading from the controls, so a
    // longer stored text is still shown whole.
    if (dx->m_bSaveAndValidate && m_welcome.length() > WelcomeLength) {
        m_welcome = m_welcome.left(WelcomeLength);
    }
    DDX_Check(dx, IDC_DISPLAY_MODE, m_displayMode);
    DDX_Check(dx, IDC_DISPLAY_LOCATION, m_displayLocation);
    DDX_Check(dx, IDC_VISIT_COUNT, m_displayVisitCount);
    DDX_Check(dx, IDC_SHOW_PHOTO, m_showPhoto);
    DDX_Text(dx, IDC_PHOTO_HEIGHT, m_pictureHeight);
    DDX_Check(dx, IDC_BACKGROUND, m_backgroundOn);
    DDX_Text(dx, IDC_BACKGROUND_IMAGE, m_backgroundImage);
    DDX_Check(dx, IDC_FULL_SCREEN, m_fullScreen);
    DDX_Check(dx, IDC_HIDE_MOUSE, m_hideMouse);
    DDX_Check(dx, IDC_TIMEOUT, m_timeoutOn);
    DDX_Text(dx, IDC_TIMEOUT_SECONDS, m_timeoutSeconds);
    DDX_Check(dx, IDC_TOGGLE_FULL_SCREEN, m_toggleFullScreen);
    DDX_Check(dx, IDC_ON_SCREEN_KEYBOARD, m_onScreenKeyboard);
    DDX_Check(dx, IDC_KEYBOARD_CLICK, m_keyboardClick);

    // This part runs in both directions, so the fields follow the ticks just read from the page as
    // well as those just loaded.
    enable(IDC_TITLE, m_displayTitle != 0);
    enable(IDC_WELCOME, m_displayWelcome != 0);
    enable(IDC_BACKGROUND_IMAGE, m_backgroundOn != 0);
    enable(IDC_BROWSE, m_backgroundOn != 0);
    enable(IDC_TIMEOUT_SECONDS, m_timeoutOn != 0);
    enable(IDC_SECONDS_LABEL, m_timeoutOn != 0);
    enable(IDC_KEYBOARD_CLICK, m_onScreenKeyboard != 0);
}

void OptionsWizardDisplay::onClicked(int id)
{
    OptionsPage::onClicked(id);
    if (id != IDC_BROWSE) {
        return;
    }
    // The dialog works on a copy, so cancelling it leaves the member as it was.
    CString path = m_backgroundImage;
    if (AfxGetOpenFileName(this, CString(), CString("Picture Files (*.gif *.jpg *.bmp *.png)"),
                           path)) {
        m_backgroundImage = path;
        // FALSE copies the members to the controls, so the new path has to be in its member first.
        // TRUE would read the old path back from the edit field over the new one.
        UpdateData(FALSE);
        SetModified(true);
    }
}

void OptionsWizardDisplay::SaveData()
{
    // exchange() sets no bounds on the height, so this is where a typed value is brought into
    // range before it is written.
    m_pictureHeight = std::clamp(m_pictureHeight, MinPhotoHeight, MaxPhotoHeight);
    setOption("DisplayTitle", m_displayTitle);
    setOption("Title", m_title);
    setOption("DisplayWelcome", m_displayWelcome);
    setOption("Welcome", m_welcome);
    setOption("DisplayMode", m_displayMode);
    setOption("DisplayLocation", m_displayLocation);
    setOption("DisplayVisitCount", m_displayVisitCount);
    setOption("ShowPhoto", m_showPhoto);
    setOption("pictureheight", m_pictureHeight);
    // Unticking stores an empty path, which LoadData() turns back into an unticked box. The member
    // keeps its path, so ticking the box again before the next load can still store it.
    setOption("BackgroundImage", m_backgroundOn ? m_backgroundImage : ZKString());
    setOption("fullscreen", m_fullScreen);
    setOption("hidemouse", m_hideMouse);
    // Rounding matters because seconds are a double: 1.005 * 1000 comes out just under 1005, and a
    // plain cast would store 1004. An unticked box stores 0, so the seconds are not kept, and a
    // ticked box with 0 seconds loads as unticked next time.
    setOption("DisplayTimeout",
              m_timeoutOn ? static_cast<int>(std::lround(m_timeoutSeconds * 1000)) : 0);
    setOption("ToggleFullscreenOnDoubleClick", m_toggleFullScreen);
    setOption("DisplayOnScreenKeyboard", m_onScreenKeyboard);
    setOption("KeyboardClick", m_keyboardClick);
}
