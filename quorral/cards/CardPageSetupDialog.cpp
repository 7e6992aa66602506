/*
 * Edits a card printing layout in a dialog built from Qt widgets. The dialog changes a working
 * copy, and the caller's CardPrintInfo is written only in OnOK, so Cancel leaves it as it was.
 * Lengths are stored in millimetres whatever unit is shown; formatLength and parseLength convert
 * on the way out and in. DoDataExchange moves the data both ways, and a finished length edit or a
 * new unit runs a full round through it.
 */
#include "cards/CardPageSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

namespace {

using D = CardPageSetupDialog;

// In the order of lengthOf's fields, because DoDataExchange pairs the two by index: entry 4 is
// IdcGapX and gapX. A new length goes into both, and the loops to 8 and m_texts grow with them.
constexpr int LengthIds[] = {D::IdcLeft, D::IdcRight, D::IdcTop,       D::IdcBottom,
                             D::IdcGapX, D::IdcGapY,  D::IdcCardWidth, D::IdcCardHeight};

double *lengthOf(CardPrintInfo &info, int i)
{
    double *fields[] = {&info.marginLeft, &info.marginRight, &info.marginTop, &info.marginBottom,
                        &info.gapX,       &info.gapY,        &info.cardWidth, &info.cardHeight};
    return fields[i];
}

QGroupBox *group(QWidget *page, const char *title,
                 const std::vector<std::pair<int, const char *>> &edits)
{
    auto *box = new QGroupBox(title, page);
    auto *form = new QFormLayout(box);
    for (const auto &[id, label] : edits) {
        auto *edit = new QLineEdit(box);
        mfc::bindControl(edit, id);
        form->addRow(label, edit);
    }
    return box;
}

void build(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *type = new QGroupBox("Print Type", page);
    auto *typeLayout = new QVBoxLayout(type);
    // The radio buttons take consecutive ids from IdcPrintType, and DDX_Radio turns the chosen one
    // into its position, so the order of the texts has to match the values of printType.
    int id = D::IdcPrintType;
    for (const char *text :
         {"Print on plain paper", "Print on individual cards", "Print on card sheets"}) {
        auto *radio = new QRadioButton(text, type);
        mfc::bindControl(radio, id++);
        typeLayout->addWidget(radio);
    }
    layout->addWidget(type);
    auto *row = new QHBoxLayout;
    row->addWidget(group(page, "Margins",
                         {{D::IdcLeft, "Left:"},
                          {D::IdcRight, "Right:"},
                          {D::IdcTop, "Top:"},
                          {D::IdcBottom, "Bottom:"}}));
    row->addWidget(group(page, "Gaps", {{D::IdcGapX, "Horizontal:"}, {D::IdcGapY, "Vertical:"}}));
    layout->addLayout(row);
    layout->addWidget(group(page, "Card Sheets",
                            {{D::IdcCardWidth, "Card Width:"},
                             {D::IdcCardHeight, "Card Height:"},
                             {D::IdcAcross, "Across:"},
                             {D::IdcDown, "Down:"}}));
    auto *sides = new QGroupBox("Sides", page);
    auto *sidesLayout = new QVBoxLayout(sides);
    for (auto [sideId, text] : {std::pair{D::IdcFront, "Print Front Side"},
                                std::pair{D::IdcBack, "Print Reverse Side"}}) {
        auto *check = new QCheckBox(text, sides);
        mfc::bindControl(check, sideId);
        sidesLayout->addWidget(check);
    }
    layout->addWidget(sides);
    auto *units = new QFormLayout;
    auto *unit = new QComboBox(page);
    mfc::bindControl(unit, D::IdcUnit);
    units->addRow("Units:", unit);
    layout->addLayout(units);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (auto [buttonId, text] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"}}) {
        auto *button = new QPushButton(text, page);
        mfc::bindControl(button, buttonId);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

const mfc::DialogTemplate &setupTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::program().addDialog(
            D::IDD, {"Card Printing Page Setup", CSize(420, 560), build});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::program().dialog(D::IDD);
}

} // namespace

// A null layout starts from a default CardPrintInfo. A given one is kept as a pointer until OnOK
// and has to outlive the dialog.
CardPageSetupDialog::CardPageSetupDialog(CardPrintInfo *layout, CWnd *parent)
    : CDialog(IDD, parent), m_layout(layout), m_working(layout ? *layout : CardPrintInfo())
{
    InitModalIndirect(setupTemplate(), parent);
}

// A length of 54 mm gives "54.0mm", "5.40cm" or "2.13in". An unknown unit is reset to millimetres
// here, before DoDataExchange hands m_unit to the combo box, so text and box agree.
ZKString CardPageSetupDialog::formatLength(double millimetres)
{
    switch (m_unit) {
    case 1: return ZKString::format("%.2fcm", millimetres / 10.0);
    case 2: return ZKString::format("%.2fin", millimetres / 25.4);
    case 0: break;
    default: m_unit = 0; break;
    }
    return ZKString::format("%.1fmm", millimetres);
}

double CardPageSetupDialog::parseLength(const ZKString &text) const
{
    int unit = m_unit >= 0 && m_unit <= 2 ? m_unit : 0;
    if (text.endsWith("mm"))
        unit = 0;
    else if (text.endsWith("cm"))
        unit = 1;
    else if (text.endsWith("in") || text.endsWith("\""))
        unit = 2;
    const double number = text.toDouble();
    return unit == 1 ? number * 10 : unit == 2 ? number * 25.4 : number;
}

BOOL CardPageSetupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto *unit = qobject_cast<QComboBox *>(GetDlgItem(IdcUnit)->m_hWnd);
    // activated, like clicked below, is not emitted when code sets the value, so the refresh does
    // not trigger itself.
    QObject::connect(unit, &QComboBox::activated, m_hWnd, [this] { reshow(); });
    for (int id : LengthIds) {
        auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(id)->m_hWnd);
        QObject::connect(edit, &QLineEdit::editingFinished, m_hWnd, [this] { reshow(); });
    }
    for (int id : {IdcFront, IdcBack}) {
        auto *check = qobject_cast<QCheckBox *>(GetDlgItem(id)->m_hWnd);
        QObject::connect(check, &QCheckBox::clicked, m_hWnd, [this] {
            UpdateData(TRUE);
            // At least one side is printed.
            if (!m_working.front && !m_working.back)
                m_working.front = true;
            // Puts the corrected flags back on the screen: unticking the reverse side when it was
            // the last one ends with the front ticked.
            UpdateData(FALSE);
        });
    }
    return TRUE;
}

// Reads all fields, then writes them back formatted. After a change from mm to cm the old text
// "10.0mm" is still read by its suffix as 10 and comes back as "1.00cm".
void CardPageSetupDialog::reshow()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void CardPageSetupDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate) {
        auto *unit = qobject_cast<QComboBox *>(GetDlgItem(IdcUnit)->m_hWnd);
        // This branch runs at every refresh, so the flag keeps the units from being added again.
        // Their order is the meaning of m_unit: 0 mm, 1 cm, 2 inches.
        if (!m_unitsFilled && unit) {
            unit->addItems({"mm", "cm", "inches"});
            m_unitsFilled = true;
        }
        m_printType = m_working.printType;
        for (int i = 0; i < 8; ++i)
            m_texts[i] = formatLength(*lengthOf(m_working, i));
        m_across = m_working.across;
        m_down = m_working.down;
        m_front = m_working.front ? 1 : 0;
        m_back = m_working.back ? 1 : 0;
    }
    // The display unit first, so that lengths typed now are read in the unit chosen now.
    DDX_CBIndex(dx, IdcUnit, m_unit);
    for (int i = 0; i < 8; ++i)
        DDX_Text(dx, LengthIds[i], m_texts[i]);
    DDX_Text(dx, IdcAcross, m_across);
    DDX_Text(dx, IdcDown, m_down);
    DDX_Check(dx, IdcFront, m_front);
    DDX_Check(dx, IdcBack, m_back);
    DDX_Radio(dx, IdcPrintType, m_printType);
    if (dx->m_bSaveAndValidate) {
        m_working.printType = m_printType;
        for (int i = 0; i < 8; ++i)
            *lengthOf(m_working, i) = parseLength(m_texts[i]);
        m_working.across = m_across;
        m_working.down = m_down;
        m_working.front = m_front != 0;
        m_working.back = m_back != 0;
    }
    // Comes last, as it reads the print type from the working copy, which a save updates just
    // above.
    enableByType();
}

// The card sheet fields belong to Grid alone, the sides to OnePerPage and Grid; any other type
// greys all six.
void CardPageSetupDialog::enableByType()
{
    const int type = m_working.printType;
    for (int id : {IdcCardWidth, IdcCardHeight, IdcAcross, IdcDown})
        GetDlgItem(id)->EnableWindow(type == CardPrintInfo::Grid);
    for (int id : {IdcFront, IdcBack})
        GetDlgItem(id)->EnableWindow(type == CardPrintInfo::OnePerPage ||
                                     type == CardPrintInfo::Grid);
}

BOOL CardPageSetupDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CDialog::OnCommand(wParam, lParam);
}

// Reads the controls first, so that values typed last reach the copy before it is handed to the
// caller.
void CardPageSetupDialog::OnOK()
{
    UpdateData(TRUE);
    if (m_layout)
        *m_layout = m_working;
    EndDialog(IDOK);
}
