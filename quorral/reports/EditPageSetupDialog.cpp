// The label page set-up: its two templates, the unit conversions and the data exchange.
#include "reports/EditPageSetupDialog.h"

#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "mfc/Resources.h"

using zeviq::ZKString;

namespace {

// Lays out the page for both templates. Each control is bound to its id because the dialog later
// finds it by that id alone, through GetDlgItem and the DDX calls. Without withViewType the two
// radio buttons do not exist, so the data exchange has to leave them out for that form.
void build(QWidget *page, bool withViewType)
{
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    auto *unit = new QComboBox(page);
    mfc::bindControl(unit, EditPageSetupDialog::IdcUnit);
    form->addRow("Units:", unit);
    const std::pair<int, const char *> margins[] = {{EditPageSetupDialog::IdcLeft, "Left:"},
                                                    {EditPageSetupDialog::IdcRight, "Right:"},
                                                    {EditPageSetupDialog::IdcTop, "Top:"},
                                                    {EditPageSetupDialog::IdcBottom, "Bottom:"}};
    for (const auto &[id, label] : margins) {
        auto *edit = new QLineEdit(page);
        mfc::bindControl(edit, id);
        form->addRow(label, edit);
    }
    layout->addLayout(form);
    if (withViewType) {
        auto *cards = new QRadioButton("View as cards", page);
        mfc::bindControl(cards, EditPageSetupDialog::IdcViewType);
        auto *table = new QRadioButton("View as a table / grid", page);
        // Takes the id right after IdcViewType, as DDX_Radio is given only the first button of the
        // group: m_viewType 0 is the cards view, 1 the table.
        mfc::bindControl(table, EditPageSetupDialog::IdcViewType + 1);
        layout->addWidget(cards);
        layout->addWidget(table);
    }
    auto *header = new QCheckBox("Show header", page);
    mfc::bindControl(header, EditPageSetupDialog::IdcShowHeader);
    layout->addWidget(header);
    auto *footer = new QCheckBox("Show footer", page);
    mfc::bindControl(footer, EditPageSetupDialog::IdcShowFooter);
    layout->addWidget(footer);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (auto [id, text] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"}}) {
        auto *button = new QPushButton(text, page);
        mfc::bindControl(button, id);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

// Registers both templates on the first call, through the static initialiser, and then only looks
// them up. The id must be one of those two, since the lookup result is dereferenced unchecked.
const mfc::DialogTemplate &pageSetupTemplate(UINT id)
{
    static const bool added = [] {
        auto &resources = mfc::ResourceModule::program();
        resources.addDialog(EditPageSetupDialog::IddWithoutViewType,
                            {"Page Setup", CSize(280, 260), [](QWidget *p) { build(p, false); }});
        resources.addDialog(EditPageSetupDialog::IddWithViewType,
                            {"Page Setup", CSize(280, 310), [](QWidget *p) { build(p, true); }});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::program().dialog(id);
}

} // namespace

EditPageSetupDialog::EditPageSetupDialog(UINT dialogId, CWnd *parent)
    : CDialog(dialogId, parent), m_dialogId(dialogId)
{
    // An id other than IddWithViewType gets the form without the view type. DoDataExchange tests
    // m_dialogId in the same way, so it exchanges just the controls that were built.
    InitModalIndirect(
        pageSetupTemplate(dialogId == IddWithViewType ? IddWithViewType : IddWithoutViewType),
        parent);
}

// Not const, because an index outside 0 to 2, such as -1 for no selection, is reset here to mm.
// With 25 mm the results are "25mm", "2.5cm" and "1.0in".
ZKString EditPageSetupDialog::formatLength(int millimetres)
{
    switch (m_unit) {
    case 1: return ZKString::format("%.1fcm", millimetres / 10.0);
    case 2: return ZKString::format("%.1fin", millimetres / 25.4);
    case 0: break;
    default: m_unit = 0; break;
    }
    return ZKString::format("%dmm", millimetres);
}

// With cm chosen, "3" gives 30 and "25mm" gives 25. While m_unit is invalid the suffix is ignored
// and the number is taken as mm.
int EditPageSetupDialog::parseLength(const ZKString &text) const
{
    ZKString t = text;
    t.strip(ZKString::StripBoth, " \t");
    int unit = m_unit;
    if (unit >= 0 && unit <= 2) {
        if (t.endsWith("mm", ZKString::IgnoreCase))
            unit = 0;
        else if (t.endsWith("cm", ZKString::IgnoreCase))
            unit = 1;
        else if (t.endsWith("in", ZKString::IgnoreCase) || t.endsWith("\""))
            unit = 2;
    } else {
        unit = 0;
    }
    // strtod stops at the first character that is not part of a number, so the suffix need not be
    // cut off; text without a leading number gives 0.
    const double number = std::strtod(t.toUtf8().c_str(), nullptr);
    const double mm = unit == 1 ? number * 10 : unit == 2 ? number * 25.4 : number;
    return static_cast<int>(mm);
}

BOOL EditPageSetupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto *unit = qobject_cast<QComboBox *>(GetDlgItem(IdcUnit)->m_hWnd);
    // The activated signal comes from the user's choice only, so filling the list or setting its
    // index in the exchange does not start another reshow.
    QObject::connect(unit, &QComboBox::activated, m_hWnd, [this] { reshow(); });
    for (int id : {IdcLeft, IdcRight, IdcTop, IdcBottom}) {
        auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(id)->m_hWnd);
        QObject::connect(edit, &QLineEdit::editingFinished, m_hWnd, [this] { reshow(); });
    }
    return TRUE;
}

// The unit suffix in the fields makes this work after a change of unit: "25mm" is still read as 25
// mm although the list now says cm, and comes back as "2.5cm".
void EditPageSetupDialog::reshow()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void EditPageSetupDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate) {
        auto *unit = qobject_cast<QComboBox *>(GetDlgItem(IdcUnit)->m_hWnd);
        // The items are needed before DDX_CBIndex can select one, and their order must match the
        // unit numbers in formatLength and parseLength.
        if (!m_listFilled && unit) {
            unit->addItems({"mm", "cm", "inches"});
            m_listFilled = true;
        }
        m_leftText = formatLength(m_left);
        m_rightText = formatLength(m_right);
        m_topText = formatLength(m_top);
        m_bottomText = formatLength(m_bottom);
    }
    // Stands between the two halves on purpose: when showing, formatLength has already corrected a
    // bad m_unit; when saving, the parsing below needs the newly chosen unit.
    DDX_CBIndex(dx, IdcUnit, m_unit);
    // DDX_Text works on CString, so the texts pass through local copies and are taken back into
    // the members below when saving.
    CString left(m_leftText), right(m_rightText), top(m_topText), bottom(m_bottomText);
    DDX_Text(dx, IdcLeft, left);
    DDX_Text(dx, IdcRight, right);
    DDX_Text(dx, IdcTop, top);
    DDX_Text(dx, IdcBottom, bottom);
    DDX_Check(dx, IdcShowHeader, m_showHeader);
    DDX_Check(dx, IdcShowFooter, m_showFooter);
    if (m_dialogId == IddWithViewType)
        DDX_Radio(dx, IdcViewType, m_viewType);
    if (dx->m_bSaveAndValidate) {
        m_leftText = ZKString(left.toUtf8().c_str());
        m_rightText = ZKString(right.toUtf8().c_str());
        m_topText = ZKString(top.toUtf8().c_str());
        m_bottomText = ZKString(bottom.toUtf8().c_str());
        m_left = parseLength(m_leftText);
        m_right = parseLength(m_rightText);
        m_top = parseLength(m_topText);
        m_bottom = parseLength(m_bottomText);
    }
}
