/*
 * Edits copies of a history entry's date and text and writes them to the record on OK. The date is
 * held only as text: checkDate converts it when the edit is left, to refuse or tidy it, and OnOK
 * converts it again for the record. Typing in either edit runs an exchange, which keeps the OK
 * button in step. m_exchanging keeps the exchange's own writes from starting another.
 */
#include "members/EditHistoryEntryDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "dabrik/History.h"
#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

using Dialog = EditHistoryEntryDialog;

ZKString pattern() { return theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored); }

void buildHistoryDialog(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel("Date:", page), 0, 0);
    auto *date = new QLineEdit(page);
    mfc::bindControl(date, Dialog::IDC_DATE);
    grid->addWidget(date, 0, 1);
    auto *text = new QPlainTextEdit(page);
    mfc::bindControl(text, Dialog::IDC_TEXT);
    grid->addWidget(text, 1, 0, 1, 3);
    auto *ok = new QPushButton("OK", page);
    ok->setDefault(true);
    mfc::bindControl(ok, IDOK);
    auto *cancel = new QPushButton("Cancel", page);
    mfc::bindControl(cancel, IDCANCEL);
    grid->addWidget(ok, 2, 1, Qt::AlignRight);
    grid->addWidget(cancel, 2, 2);
    grid->setColumnStretch(1, 1);
}

mfc::DialogTemplate historyTemplate()
{
    return {"Edit Customer History Entry", CSize(400, 260), buildHistoryDialog};
}

} // namespace

EditHistoryEntryDialog::EditHistoryEntryDialog(History *record, CWnd *parent)
    : CDialog(IDD, parent), m_record(record)
{
    m_text = record->text();
    // A stored entry shows its own date, a new one starts at today.
    m_date = (record->isLoaded() ? record->date() : ZKDate::today()).toString(pattern());
    InitModalIndirect(historyTemplate(), parent);
}

EditHistoryEntryDialog::~EditHistoryEntryDialog() = default;

BOOL EditHistoryEntryDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto *date = qobject_cast<QLineEdit *>(GetDlgItem(IDC_DATE)->m_hWnd);
    // textEdited fires only for the user's typing, not for text set by code.
    QObject::connect(date, &QLineEdit::textEdited, m_hWnd, [this] {
        if (!m_exchanging)
            UpdateData(TRUE);
    });
    QObject::connect(date, &QLineEdit::editingFinished, m_hWnd, [this] {
        if (!m_exchanging)
            checkDate();
    });
    auto *text = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_TEXT)->m_hWnd);
    // QPlainTextEdit has no signal for typing alone, so the text that DoDataExchange sets arrives
    // here too and must be ignored.
    QObject::connect(text, &QPlainTextEdit::textChanged, m_hWnd, [this] {
        if (!m_exchanging)
            UpdateData(TRUE);
    });
    return TRUE;
}

void EditHistoryEntryDialog::DoDataExchange(CDataExchange *dx)
{
    const QScopedValueRollback exchanging(m_exchanging, true);
    CDialog::DoDataExchange(dx);
    auto *text = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_TEXT)->m_hWnd);
    if (dx->m_bSaveAndValidate) {
        // Written only when it differs, because setPlainText moves the cursor to the start and
        // clears the undo history. An UpdateData(FALSE) that just tidies the date thus leaves the
        // text edit alone.
        m_text = zeviq::fromQString(text->toPlainText());
    } else if (text->toPlainText() != zeviq::toQString(m_text)) {
        text->setPlainText(zeviq::toQString(m_text));
    }
    DDX_Text(dx, IDC_DATE, m_date, DateLength);
    auto *date = qobject_cast<QLineEdit *>(GetDlgItem(IDC_DATE)->m_hWnd);
    // A stored entry's date is its own.
    date->setReadOnly(m_record->isLoaded());
    // Only asks that both are filled in; whether the date can be read is found out in checkDate
    // and OnOK.
    GetDlgItem(IDOK)->EnableWindow(!m_text.isEmpty() && !m_date.isEmpty());
}

void EditHistoryEntryDialog::checkDate()
{
    UpdateData(TRUE);
    // Kept to compare with, as the conversion can rewrite the text it is given.
    const ZKString typed = m_date;
    ZKString text = typed;
    ZKDate date;
    if (!theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNearest)) {
        // The user is sent back to a date that cannot be read.
        GetDlgItem(IDC_DATE)->SetFocus();
        return;
    }
    if (text != typed) {
        m_date = text;
        UpdateData(FALSE);
    }
}

void EditHistoryEntryDialog::OnOK()
{
    UpdateData(TRUE);
    // Converted here because no ZKDate is kept between calls. When it fails the dialog stays open,
    // and neither text nor date has reached the record.
    ZKString text = m_date;
    ZKDate date;
    if (!theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNearest))
        return;
    m_date = text;
    m_record->text(m_text);
    m_record->date(date);
    EndDialog(IDOK);
}
