/*
 * Edits the logo and background options of the start page. The constructor loads the options into
 * members, exchange moves them to and from the controls and enables the controls that fit the
 * chosen mode, and SaveData writes them back. Clicks arrive in onClicked, which first reads the
 * controls into the members, then changes a member or opens a dialog, and shows the result again.
 * The font and the colour live only in members, as no edit control holds them.
 */
#include "options/OptionsWizardLogo.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "QMX.h"
#include "fennick/AppConfig.h"
#include "lintrel/Colors.h"
#include "lintrel/DDXHelpers.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

void build(QWidget *page, QGridLayout *grid)
{
    using P = OptionsWizardLogo;
    auto button = [page](const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), page);
        // Keeps Return from pressing one of these buttons just because it has the focus.
        b->setAutoDefault(false);
        return b;
    };
    OptionsPage::place(grid, new QRadioButton("Do not display a logo", page), P::IDC_NO_LOGO, 0, 0,
                       3);
    OptionsPage::place(grid, new QRadioButton("Display a text logo", page), P::IDC_TEXT_LOGO, 1, 0,
                       3);
    OptionsPage::place(grid, new QLineEdit(page), P::IDC_LOGO_TEXT, 2, 0, 2);
    OptionsPage::place(grid, button("Set Font..."), P::IDC_SET_FONT, 2, 2);
    OptionsPage::place(grid, new QRadioButton("Display a logo image", page), P::IDC_IMAGE_LOGO, 3,
                       0, 3);
    OptionsPage::place(grid, new QLineEdit(page), P::IDC_LOGO_FILE, 4, 0, 2);
    OptionsPage::place(grid, button("..."), P::IDC_BROWSE_LOGO, 4, 2);
    OptionsPage::place(grid, new QLabel("Alignment:", page), -1, 5, 0);
    OptionsPage::place(grid, new QComboBox(page), P::IDC_ALIGN, 5, 1);
    OptionsPage::place(grid, new QLabel("Background colour:", page), -1, 6, 0);
    auto *colour = new QWidget(page);
    colour->setMinimumSize(48, 20);
    OptionsPage::place(grid, colour, P::IDC_COLOUR, 6, 1);
    OptionsPage::place(grid, button("Select..."), P::IDC_SELECT_COLOUR, 6, 2);
    OptionsPage::place(grid, new QCheckBox("Display an image on the background", page),
                       P::IDC_BACKGROUND_IMAGE, 7, 0, 3);
    OptionsPage::place(grid, new QLineEdit(page), P::IDC_BACKGROUND_FILE, 8, 0, 2);
    OptionsPage::place(grid, button("..."), P::IDC_BROWSE_BACKGROUND, 8, 2);
}

} // namespace

OptionsWizardLogo::OptionsWizardLogo(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Logo", build, QMX::OptionsSection),
      m_colour(CColorStatic::SystemColor, 0xFFFFFF, CColorStatic::Sunken)
{
    // The mode's buttons lie outside the page's range of controls; picking one changes what
    // can be edited, so it takes the values as a click in the range does.
    for (UINT id : {IDC_NO_LOGO, IDC_TEXT_LOGO, IDC_IMAGE_LOGO})
        AddCommand(id, [this, id] { onClicked(static_cast<int>(id)); });
    LoadData();
}

void OptionsWizardLogo::LoadData()
{
    m_backgroundFile = option("bgFilename", ZKString());
    // The mask keeps the 24 colour bits and drops anything a stored number has above them.
    m_background = static_cast<COLORREF>(option("bgColor", 0xFFFFFF)) & 0xFFFFFF;
    m_mode = option("logoMode", 0);
    m_align = option("logoAlign", 1);
    m_text = option("logoText", theAppConfig.getProductString("PRODUCT_TITLE"));
    m_logoFile = option("logoFilename", ZKString());
    // Sizes and styles the start page cannot draw show as its defaults.
    int size = option("logoTextFontSize", 140);
    if (size < 10 || size > 5000)
        size = 140;
    int style = option("logoTextFontStyle", 1);
    if (style < 0 || style > 15)
        style = 1;
    m_font = GFont(option("logoTextFontName", ZKString("Arial")), size / 10.0, style,
                   static_cast<COLORREF>(option("logoTextFontColor", 0)) & 0xFFFFFF);
    // There is no option of its own for the tick; a stored file name means that the background
    // picture is on.
    m_backgroundOn = m_backgroundFile.isEmpty() ? 0 : 1;
}

// Makes each mode button send its click as a WM_COMMAND to the page, where the handler registered
// in the constructor passes it to onClicked. The base call comes first, because the buttons are
// looked up by id.
BOOL OptionsWizardLogo::OnInitDialog()
{
    OptionsPage::OnInitDialog();
    for (UINT id : {IDC_NO_LOGO, IDC_TEXT_LOGO, IDC_IMAGE_LOGO}) {
        if (CWnd *radio = GetDlgItem(static_cast<int>(id))) {
            QObject::connect(static_cast<QAbstractButton *>(radio->m_hWnd),
                             &QAbstractButton::clicked, m_hWnd,
                             [this, id] { SendMessage(WM_COMMAND, id, 0); });
        }
    }
    return TRUE;
}

// Runs in both directions. The enabling at the end follows the transfer, so it works on the values
// just read when saving and on the values just shown otherwise.
void OptionsWizardLogo::exchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_COLOUR, m_colour);
    if (!m_alignFilled) {
        m_alignFilled = true;
        if (auto *list = qobject_cast<QComboBox *>(dx->PrepareCtrl(IDC_ALIGN)))
            list->addItems({"Left", "Centre", "Right"});
    }
    // A stored mode or alignment the page does not know shows as the default.
    if (!dx->m_bSaveAndValidate) {
        if (m_mode < 0 || m_mode > 2)
            m_mode = 0;
        if (m_align < 0 || m_align > 2)
            m_align = 1;
    }
    // The mode is the position in the group of radio buttons that starts at IDC_NO_LOGO: 0 for no
    // logo, 1 for text, 2 for an image.
    DDX_Radio(dx, IDC_NO_LOGO, m_mode);
    DDX_CBIndex(dx, IDC_ALIGN, m_align);
    DDX_Text(dx, IDC_LOGO_TEXT, m_text);
    DDX_Text(dx, IDC_LOGO_FILE, m_logoFile);
    DDX_Check(dx, IDC_BACKGROUND_IMAGE, m_backgroundOn);
    DDX_Text(dx, IDC_BACKGROUND_FILE, m_backgroundFile);

    m_colour.SetBackgroundColor(m_background);
    enable(IDC_LOGO_TEXT, m_mode == 1);
    enable(IDC_SET_FONT, m_mode == 1);
    enable(IDC_LOGO_FILE, m_mode == 2);
    enable(IDC_BROWSE_LOGO, m_mode == 2);
    enable(IDC_ALIGN, m_mode != 0);
    enable(IDC_BACKGROUND_FILE, m_backgroundOn != 0);
    enable(IDC_BROWSE_BACKGROUND, m_backgroundOn != 0);
}

void OptionsWizardLogo::onClicked(int id)
{
    // Has to come first: the later UpdateData(FALSE) writes all members to the controls and would
    // otherwise overwrite text typed since the last transfer.
    UpdateData(TRUE);
    switch (id) {
    case IDC_BROWSE_LOGO:
        // The chosen path goes into the member, so UpdateData(FALSE) is needed to bring it into
        // the edit. A cancelled dialog leaves both as they were and does not mark the page as
        // modified.
        if (choosePicture(m_logoFile)) {
            UpdateData(FALSE);
            SetModified(true);
        }
        break;
    case IDC_BROWSE_BACKGROUND:
        if (choosePicture(m_backgroundFile)) {
            UpdateData(FALSE);
            SetModified(true);
        }
        break;
    case IDC_SET_FONT: chooseFont(); break;
    case IDC_SELECT_COLOUR:
        if (SelectColor(m_background, this))
            SetModified(true);
        UpdateData(FALSE);
        break;
    case IDC_NO_LOGO:
    case IDC_TEXT_LOGO:
    case IDC_IMAGE_LOGO:
    case IDC_BACKGROUND_IMAGE:
        // Shows the values just read once more, which also enables and disables the controls that
        // depend on the mode or the tick.
        UpdateData(FALSE);
        SetModified(true);
        break;
    default: break;
    }
}

// Works on a copy, so path changes only when a file was chosen.
bool OptionsWizardLogo::choosePicture(ZKString &path)
{
    CString chosen = path;
    if (!AfxGetOpenFileName(this, CString(), CString(PictureFilter), chosen))
        return false;
    path = chosen;
    return true;
}

// Translates the page's font into a QFont for the dialog and back again. Style bits and QFont
// properties are matched one by one, so bold and italic together come back as GFont::Bold |
// GFont::Italic.
void OptionsWizardLogo::chooseFont()
{
    QFont font(zeviq::toQString(m_font.name()));
    font.setPointSizeF(m_font.size());
    font.setBold((m_font.style() & GFont::Bold) != 0);
    font.setItalic((m_font.style() & GFont::Italic) != 0);
    font.setUnderline((m_font.style() & GFont::Underline) != 0);
    font.setStrikeOut((m_font.style() & GFont::StrikeOut) != 0);
    if (!AfxChooseFont(this, font))
        return;
    // A QFont has no colour, so the old one is carried over to the new font.
    const COLORREF colour = m_font.color();
    int style = 0;
    if (font.bold())
        style |= GFont::Bold;
    if (font.italic())
        style |= GFont::Italic;
    if (font.underline())
        style |= GFont::Underline;
    if (font.strikeOut())
        style |= GFont::StrikeOut;
    m_font = GFont(zeviq::fromQString(font.family()), font.pointSizeF(), style, colour);
    SetModified(true);
}

void OptionsWizardLogo::SaveData()
{
    setOption("logoMode", m_mode);
    setOption("logoAlign", m_align);
    setOption("logoText", m_text);
    setOption("logoFilename", m_logoFile);
    setOption("logoTextFontName", m_font.name());
    // Back to tenths of a point, rounded because a product such as 13.7 * 10 may fall just below
    // the whole number and a plain cast would cut it to 136.
    setOption("logoTextFontSize", static_cast<int>(std::lround(m_font.size() * 10)));
    setOption("logoTextFontStyle", m_font.style());
    setOption("logoTextFontColor", static_cast<int>(m_font.color()));
    setOption("bgColor", static_cast<int>(m_background));
    // Unticking the box stores an empty name, which LoadData reads as "no picture". The member
    // keeps its path, so ticking the box again before the page is closed brings the file back.
    setOption("bgFilename", m_backgroundOn != 0 ? m_backgroundFile : ZKString());
}
