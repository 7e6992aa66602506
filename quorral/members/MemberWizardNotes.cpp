#include "members/MemberWizardNotes.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include "dabrik/Contact.h"
#include "members/MemberWizard.h"
#include "zeviq/ZKQt.h"

namespace {

void build(QWidget *page, QGridLayout *grid)
{
    MemberWizardPage::place(grid, new QPlainTextEdit(page), MemberWizardNotes::IDC_TEXT, 0, 0);
    grid->setRowStretch(0, 1);
}

} // namespace

MemberWizardNotes::MemberWizardNotes(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Notes", build)
{
}

void MemberWizardNotes::LoadData()
{
    if (contact().id() == 0)
        return;
    m_notes.clear();
    if (m_notes.load(contact().id())) {
        m_notes.setLoaded(true);
        m_text = m_notes.text();
        m_text.replaceAll("\r\n", "\n");
        m_text.replaceAll("\n", "\r\n");
    }
}

BOOL MemberWizardNotes::OnInitDialog()
{
    MemberWizardPage::OnInitDialog();
    // A plain-text edit has no limit of its own: what is typed or pasted past it is cut.
    auto *edit = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_TEXT)->m_hWnd);
    QObject::connect(edit, &QPlainTextEdit::textChanged, m_hWnd, [edit] {
        if (edit->document()->characterCount() - 1 <= TextLimit)
            return;
        const QSignalBlocker quiet(edit);
        QTextCursor cursor(edit->document());
        cursor.setPosition(TextLimit);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        edit->moveCursor(QTextCursor::End);
    });
    return TRUE;
}

void MemberWizardNotes::exchange(CDataExchange *dx)
{
    auto *edit = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_TEXT)->m_hWnd);
    if (dx->m_bSaveAndValidate) {
        m_text = zeviq::fromQString(edit->toPlainText());
        m_text.replaceAll("\n", "\r\n");
        return;
    }
    QString text = zeviq::toQString(m_text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.truncate(TextLimit);
    if (edit->toPlainText() != text)
        edit->setPlainText(text);
}

void MemberWizardNotes::saveForContact()
{
    zeviq::ZKString text = m_text;
    text.replaceAll("\r\n", "\n");
    // Unchanged notes are not written again, and no empty row is made for a contact.
    if (m_notes.isLoaded() ? text == m_notes.text() : text.isEmpty())
        return;
    ContactNotes notes(m_notes);
    notes.id(contact().id());
    notes.text(text);
    if (!storeAtOnce(wizard(), [&] { return notes.save(false); }))
        return;
    notes.setLoaded(true);
    notes.saveIdentifier();
    notes.setChanged(false);
    m_notes = notes;
    wizard()->m_changes = true;
}
