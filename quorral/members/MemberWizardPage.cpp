#include "members/MemberWizardPage.h"

#include <cstring>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>

#include "dabrik/RecordTransaction.h"
#include "dorvex/DBDataObject.h"
#include "lintrel/CColorListCtrl.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

namespace {

constexpr int FirstControl = 1000;
constexpr int LastControl = 2000;

} // namespace

MemberWizardPage::MemberWizardPage(CGenericPropertySheet *sheet, UINT templateId,
                                   const char *caption, Build build)
    : CGenericPropertyPage(sheet, templateId)
{
    mfc::ResourceModule::program().addDialog(
        templateId, {CString(caption), CSize(0, 0), [build](QWidget *page) {
                         auto *grid = new QGridLayout(page);
                         build(page, grid);
                         grid->setRowStretch(grid->rowCount(), 1);
                     }});
    SetCaption(zeviq::ZKString(caption));
    AddCommandRange(FirstControl, LastControl,
                    [this](UINT id) { onClicked(static_cast<int>(id)); });
}

MemberWizard *MemberWizardPage::wizard() const { return static_cast<MemberWizard *>(GetParent()); }

Contact &MemberWizardPage::contact() const { return wizard()->m_contact; }

void MemberWizardPage::listPage(QWidget *page, QGridLayout *grid)
{
    QTableView *view = CColorListCtrl::createView(page);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    place(grid, view, IDC_REPORTLIST, 0, 0);
    grid->setRowStretch(0, 1);
}

QWidget *MemberWizardPage::place(QGridLayout *grid, QWidget *control, int id, int row, int column,
                                 int columns)
{
    grid->addWidget(control, row, column, 1, columns);
    if (id >= 0)
        mfc::bindControl(control, id);
    return control;
}

zeviq::ZKString MemberWizardPage::fillIn(const zeviq::ZKString &message,
                                         std::initializer_list<zeviq::ZKString> values)
{
    QString text = zeviq::toQString(message);
    QString out;
    int from = 0;
    for (const zeviq::ZKString &value : values) {
        const int at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        out += text.mid(from, at - from) + zeviq::toQString(value);
        from = at + 2;
    }
    return zeviq::fromQString(out + text.mid(from));
}

int MemberWizardPage::columnLimit(const db::DBDataObject &record, const char *column, int pageLimit)
{
    db::db_fielddef *defs = nullptr;
    if (record.getTableFieldDefs(defs) && defs) {
        for (; defs->name; ++defs) {
            if (std::strcmp(defs->name, column) == 0 && defs->size > 0)
                return pageLimit > 0 && pageLimit < defs->size ? pageLimit : defs->size;
        }
    }
    return pageLimit;
}

BOOL MemberWizardPage::OnInitDialog()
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
            QObject::connect(edit, &QLineEdit::editingFinished, m_hWnd, [this, id] {
                if (!m_exchanging)
                    onKillFocus(id);
            });
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
            QObject::connect(text, &QPlainTextEdit::textChanged, m_hWnd, [this, id] {
                if (!m_exchanging)
                    onEditChange(id);
            });
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            QObject::connect(combo, &QComboBox::activated, m_hWnd, [this, id] {
                if (!m_exchanging)
                    onSelChange(id);
            });
            if (QLineEdit *line = combo->lineEdit()) {
                QObject::connect(line, &QLineEdit::textEdited, m_hWnd, [this, id] {
                    if (!m_exchanging)
                        onEditChange(id);
                });
            }
        } else if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control)) {
            QObject::connect(static_cast<QAbstractButton *>(control), &QAbstractButton::clicked,
                             m_hWnd, [this, id] { SendMessage(WM_COMMAND, id, 0); });
        }
    }
    return TRUE;
}

void MemberWizardPage::DoDataExchange(CDataExchange *dx)
{
    const QScopedValueRollback exchanging(m_exchanging, true);
    exchange(dx);
}

void MemberWizardPage::onClicked(int)
{
    UpdateData(TRUE);
    SetModified(true);
}

void MemberWizardPage::onEditChange(int) { SetModified(true); }

void MemberWizardPage::onSelChange(int)
{
    UpdateData(TRUE);
    SetModified(true);
}

void MemberWizardPage::enable(int id, bool on)
{
    if (CWnd *control = GetDlgItem(id))
        control->EnableWindow(on);
}

void MemberWizardPage::SaveData()
{
    if (contact().id() != 0)
        saveForContact();
}

bool MemberWizardPage::storeAtOnce(MemberWizard *sheet, const std::function<bool()> &write)
{
    bool stored = false;
    {
        RecordTransaction transaction;
        stored = transaction.isOpen() && write() && transaction.commit();
    }
    if (!stored) {
        // Told once however many pages fail in the same OK.
        if (!sheet->m_showAgain)
            sheet->reportNotSaved();
        sheet->m_showAgain = true;
    }
    return stored;
}

MemberWizardListPage::MemberWizardListPage(MemberWizard *sheet, UINT caption, UINT description,
                                           std::initializer_list<UINT> columns)
    : WizardEditList(sheet), m_columns(columns)
{
    SetCaption(memberString(caption));
    SetDescription(memberString(description));
}

void MemberWizardListPage::GetColumnTitles(zeviq::ZKStringArray &titles)
{
    for (UINT id : m_columns)
        titles.add(memberString(id));
}

MemberWizard *MemberWizardListPage::wizard() const
{
    return static_cast<MemberWizard *>(GetParent());
}

Contact &MemberWizardListPage::contact() const { return wizard()->m_contact; }

void MemberWizardListPage::SaveData()
{
    if (contact().id() != 0)
        saveForContact();
}
