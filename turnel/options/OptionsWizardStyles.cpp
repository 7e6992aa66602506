// The options page "Message Styles".
#include "options/OptionsWizardStyles.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "MainApp.h"
#include "mfc/Resources.h"
#include "options/OptionsPage.h"
#include "zeviq/ZKQt.h"

using zeviq::fromQString;
using zeviq::toQString;
using zeviq::ZKString;

namespace {

// Lets the user pick a text style, see it in a sample, and change its font and colours where the
// style allows it. LoadData() copies the program's styles into the page, and the edits work on
// that copy until SaveData() hands it back. The position in the drop-down list is the index into
// the copy, which is how chosen() finds the style to show or edit. After each accepted change the
// page is marked modified and updateSample() redraws the sample.
void build(QWidget *page)
{
    using P = OptionsWizardStyles;
    auto *grid = new QGridLayout(page);
    // Places a widget in the grid and binds its control id; a negative id marks a fixed text that
    // nothing looks up later.
    auto add = [&](QWidget *w, int id, int row, int column, int columns = 1) {
        grid->addWidget(w, row, column, 1, columns);
        if (id >= 0) {
            mfc::bindControl(w, id);
        }
    };
    auto *intro = new QLabel(
        "Select a paragraph style from the drop-down list and modify the style as desired.", page);
    intro->setWordWrap(true);
    add(intro, -1, 0, 0, 3);
    add(new QComboBox(page), P::IDC_STYLE, 1, 0, 3);
    // A bare widget that only holds the place: DoDataExchange() attaches m_description to it by
    // its id, as it does m_sample to the sample below.
    auto *description = new QWidget(page);
    description->setMinimumHeight(40);
    add(description, P::IDC_DESCRIPTION, 2, 0, 3);
    add(new QPushButton("Font...", page), P::IDC_FONT, 3, 0);
    add(new QPushButton("Text Colour...", page), P::IDC_TEXT_COLOUR, 3, 1);
    add(new QPushButton("Background Colour...", page), P::IDC_BACKGROUND_COLOUR, 3, 2);
    add(new QLabel("Sample:", page), -1, 4, 0, 3);
    auto *sample = new QWidget(page);
    sample->setMinimumHeight(80);
    add(sample, P::IDC_SAMPLE, 5, 0, 3);
    // The empty row under the sample takes up spare height, so the controls stay together at the
    // top.
    grid->setRowStretch(6, 1);
}

} // namespace

// The function object is created on first use and returned by reference, so a caller can swap the
// dialog for another chooser.
OptionsWizardStyles::FontChooser &OptionsWizardStyles::fontChooser()
{
    static FontChooser choose = [](CWnd *parent, QFont &font) {
        return AfxChooseFont(parent, font) != FALSE;
    };
    return choose;
}

OptionsWizardStyles::OptionsWizardStyles(CGenericPropertySheet *sheet)
    : CGenericPropertyPage(sheet, IDD),
      m_sample(CColorStatic::SystemColor, CColorStatic::SystemColor, CColorStatic::None),
      m_description(CColorStatic::SystemColor, CColorStatic::SystemColor, CColorStatic::None)
{
    // The page's dialog has no resource of its own, so its layout is registered under IDD here,
    // ahead of the dialog being created.
    mfc::ResourceModule::program().addDialog(IDD, {CString("Message Styles"), CSize(0, 0), build});
    AddCommand(IDC_FONT, [this] { onFont(); });
    AddCommand(IDC_TEXT_COLOUR, [this] { onTextColour(); });
    AddCommand(IDC_BACKGROUND_COLOUR, [this] { onBackgroundColour(); });
}

OptionsWizardStyles::~OptionsWizardStyles() = default;

void OptionsWizardStyles::LoadData() { m_styles = theApp.m_styles; }

void OptionsWizardStyles::DoDataExchange(CDataExchange *dx)
{
    CGenericPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SAMPLE, m_sample);
    DDX_Control(dx, IDC_DESCRIPTION, m_description);
}

BOOL OptionsWizardStyles::OnInitDialog()
{
    CGenericPropertyPage::OnInitDialog();
    QComboBox *list = styleList();
    // Items are added in array order with nothing sorted or skipped, since chosen() uses the list
    // index directly. The styles must have been loaded by now for their names to appear.
    for (const TextStyle &style : m_styles) {
        list->addItem(toQString(style.name));
    }
    list->setCurrentIndex(0);
    // Connected after the list is filled, so filling it does not trigger updates; the call below
    // shows the first style instead. The window is the context, so the connection ends with it.
    QObject::connect(list, &QComboBox::currentIndexChanged, m_hWnd, [this] { updateSample(); });
    updateSample();
    return TRUE;
}

QComboBox *OptionsWizardStyles::styleList() const
{
    CWnd *list = GetDlgItem(IDC_STYLE);
    return list ? qobject_cast<QComboBox *>(list->m_hWnd) : nullptr;
}

TextStyle *OptionsWizardStyles::chosen()
{
    QComboBox *list = styleList();
    const int index = list ? list->currentIndex() : -1;
    // An empty selection gives index -1 and so null, which callers test before touching a style.
    return index >= 0 && index < TextStyle::Count ? &m_styles[index] : nullptr;
}

void OptionsWizardStyles::updateSample()
{
    const TextStyle *style = chosen();
    if (!style) {
        return;
    }
    m_description.SetWindowText(style->description);
    m_sample.SetFontInfo(style->font.name(), style->font.size(), style->font.style());
    m_sample.SetBackgroundColor(style->background);
    m_sample.SetTextColor(style->font.color());
    m_sample.SetWindowText(style->name + ZKString(" Sample"));
    // The editable bits are tested separately: a style with only EditFont set gets the font button
    // and has both colour buttons greyed.
    GetDlgItem(IDC_FONT)->EnableWindow((style->editable & TextStyle::EditFont) != 0);
    GetDlgItem(IDC_TEXT_COLOUR)->EnableWindow((style->editable & TextStyle::EditTextColour) != 0);
    GetDlgItem(IDC_BACKGROUND_COLOUR)
        ->EnableWindow((style->editable & TextStyle::EditBackground) != 0);
}

void OptionsWizardStyles::onFont()
{
    TextStyle *style = chosen();
    if (!style) {
        return;
    }
    // The dialog edits a separate QFont, so the style changes only after a font was accepted.
    QFont font(toQString(style->font.name()));
    font.setPointSizeF(style->font.size());
    font.setBold((style->font.style() & GFont::Bold) != 0);
    font.setItalic((style->font.style() & GFont::Italic) != 0);
    font.setUnderline((style->font.style() & GFont::Underline) != 0);
    if (!fontChooser()(this, font)) {
        return;
    }
    // Whole points, as the styles are stored.
    style->font.name(fromQString(font.family()));
    // The cast drops the fraction: 10.5 points is stored as 10.
    style->font.size(static_cast<int>(font.pointSizeF()));
    style->font.weight(font.weight());
    style->font.italic(font.italic() ? 1 : 0);
    style->font.underline(font.underline() ? 1 : 0);
    SetModified(true);
    updateSample();
}

void OptionsWizardStyles::onTextColour()
{
    TextStyle *style = chosen();
    COLORREF colour = style ? style->font.color() : 0;
    // With no style chosen the test stops before the dialog opens, and the 0 above is never used.
    // A cancelled dialog leaves the style as it was.
    if (!style || !AfxChooseColor(this, colour)) {
        return;
    }
    style->font.color(colour);
    SetModified(true);
    updateSample();
}

void OptionsWizardStyles::onBackgroundColour()
{
    TextStyle *style = chosen();
    COLORREF colour = style ? style->background : 0;
    if (!style || !AfxChooseColor(this, colour)) {
        return;
    }
    style->background = colour;
    SetModified(true);
    updateSample();
}

void OptionsWizardStyles::SaveData()
{
    // Every style is handed over under its index, edited or not, and the main window is repainted
    // only after the last one.
    for (int i = 0; i < TextStyle::Count; ++i) {
        theApp.saveStyle(i, m_styles[i]);
    }
    repaintMainWindow();
}
