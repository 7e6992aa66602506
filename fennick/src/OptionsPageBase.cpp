#include "fennick/OptionsPageBase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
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

OptionsPageBase::OptionsPageBase(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                                 std::function<void(QWidget *page)> build, const char *section)
    : CGenericPropertyPage(sheet, templateId), m_section(section)
{
    mfc::ResourceModule::program().addDialog(templateId,
                                             {CString(caption), CSize(0, 0), std::move(build)});
    // Push buttons already come as commands with their id; check boxes and radio buttons are
    // sent the same way in OnInitDialog.
    AddCommandRange(FirstControl, LastControl,
                    [this](UINT id) { onClicked(static_cast<int>(id)); });
}

BOOL OptionsPageBase::OnInitDialog()
{
    CGenericPropertyPage::OnInitDialog();
    for (QWidget *control : m_hWnd->findChildren<QWidget *>()) {
        CWnd *wnd = CWnd::FromHandlePermanent(control);
        const int id = wnd ? wnd->GetDlgCtrlID() : 0;
        if (id < FirstControl || id > LastControl)
            continue;
        auto changed = [this, id] {
            if (!m_exchanging)
                onEditChange(id);
        };
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            QObject::connect(edit, &QLineEdit::textEdited, m_hWnd, changed);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
            QObject::connect(text, &QPlainTextEdit::textChanged, m_hWnd, changed);
        } else if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control)) {
            QObject::connect(static_cast<QAbstractButton *>(control), &QAbstractButton::clicked,
                             m_hWnd, [this, id] { SendMessage(WM_COMMAND, id, 0); });
        }
    }
    return TRUE;
}

void OptionsPageBase::DoDataExchange(CDataExchange *dx)
{
    const QScopedValueRollback exchanging(m_exchanging, true);
    exchange(dx);
}

void OptionsPageBase::onEditChange(int)
{
    {
        const QScopedValueRollback typing(m_typing, true);
        UpdateData(TRUE);
    }
    SetModified(true);
}

void OptionsPageBase::onClicked(int)
{
    UpdateData(TRUE);
    if (m_clicksMark)
        SetModified(true);
}

void OptionsPageBase::enable(int id, bool on)
{
    if (CWnd *control = GetDlgItem(id))
        control->EnableWindow(on);
}

int OptionsPageBase::option(const char *key, int def) const
{
    return theAppConfig.getRegistryInteger(m_section, key, def, ZKRegistryCurrentUser);
}

ZKString OptionsPageBase::option(const char *key, const ZKString &def) const
{
    return theAppConfig.getRegistryString(m_section, key, def, ZKRegistryCurrentUser);
}

void OptionsPageBase::setOption(const char *key, int value) const
{
    theAppConfig.setRegistryInteger(m_section, key, value, ZKRegistryCurrentUser);
}

void OptionsPageBase::setOption(const char *key, const ZKString &value) const
{
    theAppConfig.setRegistryString(m_section, key, value, ZKRegistryCurrentUser);
}
