// The option pages' layout helper and their common handling of control changes.
#include "options/OptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "MainApp.h"
#include "fennick/AppConfig.h"
#include "mfc/CWinApp.h"
#include "options/OptionsWizardProgram.h"

using zeviq::ZKString;

namespace {

constexpr const char *Section = MainApp::OptionsSection;

// Controls numbered in this range speak to the page's handlers.
constexpr int FirstControl = 1000;
constexpr int LastControl = 2000;

template <typename W>
W *bound(W *widget, int id)
{
    if (id >= 0) {
        mfc::bindControl(widget, id);
    }
    return widget;
}

} // namespace

PageLayout::PageLayout(QWidget *page)
    : m_page(page), m_outer(new QVBoxLayout(page)), m_rows(m_outer)
{
}

QLabel *PageLayout::label(const char *text, int id)
{
    auto *label = new QLabel(QString::fromUtf8(text), m_page);
    label->setWordWrap(true);
    return bound(label, id);
}

QCheckBox *PageLayout::check(int id, const char *text)
{
    return bound(new QCheckBox(QString::fromUtf8(text), m_page), id);
}

QRadioButton *PageLayout::radio(int id, const char *text)
{
    return bound(new QRadioButton(QString::fromUtf8(text), m_page), id);
}

QLineEdit *PageLayout::edit(int id, int maxLength)
{
    auto *edit = new QLineEdit(m_page);
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    return bound(edit, id);
}

QPlainTextEdit *PageLayout::multiLineEdit(int id) { return bound(new QPlainTextEdit(m_page), id); }

QComboBox *PageLayout::dropDown(int id) { return bound(new QComboBox(m_page), id); }

QPushButton *PageLayout::button(int id, const char *text)
{
    auto *button = new QPushButton(QString::fromUtf8(text), m_page);
    button->setAutoDefault(false);
    return bound(button, id);
}

QLabel *PageLayout::group(int id, const char *text)
{
    auto *caption = label(text, id);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_outer->addWidget(caption);
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(16, 0, 0, 0);
    m_outer->addLayout(m_rows);
    return caption;
}

void PageLayout::close() { m_rows = m_outer; }

void PageLayout::row(std::initializer_list<QWidget *> controls)
{
    if (controls.size() == 1) {
        m_rows->addWidget(*controls.begin());
        return;
    }
    auto *line = new QHBoxLayout;
    for (QWidget *control : controls) {
        line->addWidget(control);
    }
    m_rows->addLayout(line);
}

void PageLayout::stretch() { m_outer->addStretch(); }

OptionsPage::OptionsPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                         void (*build)(PageLayout &))
    : CGenericPropertyPage(sheet, templateId)
{
    mfc::ResourceModule::program().addDialog(
        templateId, {CString(caption), CSize(0, 0), [build](QWidget *page) {
                         PageLayout layout(page);
                         build(layout);
                     }});
    // Push buttons already come as commands with their id; check boxes and radio buttons are
    // sent the same way in OnInitDialog.
    AddCommandRange(FirstControl, LastControl,
                    [this](UINT id) { onClicked(static_cast<int>(id)); });
}

BOOL OptionsPage::OnInitDialog()
{
    CGenericPropertyPage::OnInitDialog();
    for (QWidget *control : m_hWnd->findChildren<QWidget *>()) {
        CWnd *wnd = CWnd::FromHandlePermanent(control);
        const int id = wnd ? wnd->GetDlgCtrlID() : 0;
        if (id < FirstControl || id > LastControl) {
            continue;
        }
        auto changed = [this, id] {
            if (!m_exchanging) {
                onEditChange(id);
            }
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

void OptionsPage::DoDataExchange(CDataExchange *dx)
{
    const QScopedValueRollback exchanging(m_exchanging, true);
    exchange(dx);
}

void OptionsPage::onEditChange(int)
{
    {
        const QScopedValueRollback typing(m_typing, true);
        UpdateData(TRUE);
    }
    SetModified(true);
}

void OptionsPage::onClicked(int)
{
    UpdateData(TRUE);
    if (m_clicksMark) {
        SetModified(true);
    }
}

void OptionsPage::enable(int id, bool on)
{
    if (CWnd *control = GetDlgItem(id)) {
        control->EnableWindow(on);
    }
}

bool OptionsPage::isInteractive() const
{
    auto *program = GetParent() ? dynamic_cast<OptionsWizardProgram *>(
                                      GetParent()->GetPageID(OptionsWizardProgram::IDD))
                                : nullptr;
    return program && program->isInteractive();
}

int OptionsPage::option(const char *key, int def)
{
    return theAppConfig.getRegistryInteger(Section, key, def, zeviq::ZKRegistryCurrentUser);
}

ZKString OptionsPage::option(const char *key, const ZKString &def)
{
    return theAppConfig.getRegistryString(Section, key, def, zeviq::ZKRegistryCurrentUser);
}

void OptionsPage::setOption(const char *key, int value)
{
    theAppConfig.setRegistryInteger(Section, key, value, zeviq::ZKRegistryCurrentUser);
}

void OptionsPage::setOption(const char *key, const ZKString &value)
{
    theAppConfig.setRegistryString(Section, key, value, zeviq::ZKRegistryCurrentUser);
}

void repaintMainWindow()
{
    if (CWnd *main = AfxGetMainWnd()) {
        main->Invalidate();
    }
}
