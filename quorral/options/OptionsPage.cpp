#include "options/OptionsPage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "fennick/AppConfig.h"
#include "mfc/Resources.h"

using zeviq::ZKRegistryCurrentUser;
using zeviq::ZKString;

namespace {

// Controls numbered in this range speak to the page's handlers.
constexpr int FirstControl = 1000;
constexpr int LastControl = 2000;

} // namespace

OptionsPage::OptionsPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                         Build build, const char *section)
    : CGenericPropertyPage(sheet, templateId), m_section(section)
{
    mfc::ResourceModule::program().addDialog(
        templateId, {CString(caption), CSize(0, 0), [build](QWidget *page) {
                         auto *grid = new QGridLayout(page);
                         build(page, grid);
                         grid->setRowStretch(grid->rowCount(), 1);
                     }});
    // Push buttons come as commands with their id; check boxes and radio buttons are sent the
    // same way from OnInitDialog.
    AddCommandRange(FirstControl, LastControl,
                    [this](UINT id) { onClicked(static_cast<int>(id)); });
}

QWidget *OptionsPage::place(QGridLayout *grid, QWidget *control, int id, int row, int column,
                            int columns)
{
    grid->addWidget(control, row, column, 1, columns);
    if (id >= 0)
        mfc::bindControl(control, id);
    return control;
}

BOOL OptionsPage::OnInitDialog()
{
    CGenericPropertyPage::OnInitDialog();
    for (QWidget *control : m_hWnd->findChildren<QWidget *>()) {
        CWnd *wnd = CWnd::FromHandlePermanent(control);
        const int id = wnd ? wnd->GetDlgCtrlID() : 0;
        if (id < FirstControl || id > LastControl)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            QObject::connect(edit, &QLineEdit::textEdited, m_hWnd, [this, id] {
                if (!m_exchanging)
                    onEditChange(id);
            });
        } else if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control)) {
            QObject::connect(static_cast<QAbstractButton *>(control), &QAbstractButton::clicked,
                             m_hWnd, [this, id] { SendMessage(WM_COMMAND, id, 0); });
        }
    }
    return TRUE;
}

void OptionsPage::DoDataExchange(CDataExchange *dx)
{
    const QScopedValueRollback exchanging(m_exchanging, true);
    exchange(dx);
}

void OptionsPage::onClicked(int)
{
    UpdateData(TRUE);
    SetModified(true);
}

void OptionsPage::onEditChange(int)
{
    UpdateData(TRUE);
    SetModified(true);
}

void OptionsPage::enable(int id, bool on)
{
    if (CWnd *control = GetDlgItem(id))
        control->EnableWindow(on);
}

int OptionsPage::option(const char *key, int def) const
{
    return theAppConfig.getRegistryInteger(m_section, key, def, ZKRegistryCurrentUser);
}

ZKString OptionsPage::option(const char *key, const ZKString &def) const
{
    return theAppConfig.getRegistryString(m_section, key, def, ZKRegistryCurrentUser);
}

void OptionsPage::setOption(const char *key, int value) const
{
    theAppConfig.setRegistryInteger(m_section, key, value, ZKRegistryCurrentUser);
}

void OptionsPage::setOption(const char *key, const ZKString &value) const
{
    theAppConfig.setRegistryString(m_section, key, value, ZKRegistryCurrentUser);
}
