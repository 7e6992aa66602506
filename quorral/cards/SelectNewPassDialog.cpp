/*
 * Asks for one pass code and closes with IDOK only when that code fits the mode. The constructor
 * hands over the template, OnInitDialog ties a clean-up to the edit field, DoDataExchange moves
 * the text between the field and m_code, and OnOK trims the code and looks it up. Each refusal
 * shows a message and leaves the dialog open. After IDOK, m_code holds the trimmed code.
 */
#include "cards/SelectNewPassDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dabrik/Pass.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/TemplateControls.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

void build(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Pass code:", page));
    auto *edit = new QLineEdit(page);
    mfc::bindControl(edit, SelectNewPassDialog::IdcCode);
    layout->addWidget(edit);
    mfc::addButtonRow(layout, page);
}

const mfc::DialogTemplate &codeTemplate()
{
    return mfc::dialogTemplate(mfc::ResourceModule::program(), SelectNewPassDialog::IDD, [] {
        return mfc::DialogTemplate{"Enter new pass", CSize(300, 120), build};
    });
}

// The message's text with the code shown as typed, never as markup.
ZKString withCode(const char *message, const ZKString &code)
{
    ZKString text(message);
    text.replace("%s", Fennick::plainTextToHtml(code));
    return text;
}

} // namespace

SelectNewPassDialog::SelectNewPassDialog(int mode, CWnd *parent)
    : CDialog(IDD, parent), m_mode(mode),
      m_codeEdit(CodeCharacters, CFilterEdit::AcceptListed, CFilterEdit::UpperCase)
{
    InitModalIndirect(codeTemplate(), parent);
}

BOOL SelectNewPassDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Pasted text meets the same rule as typed text; the field shows upper case.
    auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(IdcCode)->m_hWnd);
    // setText raises textChanged again, but the second pass finds kept equal to text and stops
    // there. Pasting "ab-12" gives "AB-12", then "AB12", and the cursor moves from 5 to 4, the new
    // length.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        QString kept;
        for (QChar c : text.toUpper())
            if (c.unicode() < 128 && QString(CodeCharacters).contains(c))
                kept += c;
        kept.truncate(CodeLength);
        if (kept != text) {
            const int cursor = std::min(edit->cursorPosition(), static_cast<int>(kept.size()));
            edit->setText(kept);
            edit->setCursorPosition(cursor);
        }
    });
    return TRUE;
}

void SelectNewPassDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    // Control and title are set up only when data goes to the window; DDX_Text below serves both
    // directions.
    if (!dx->m_bSaveAndValidate) {
        DDX_Control(dx, IdcCode, m_codeEdit);
        SetWindowText(CString(m_mode == NewCode ? TextNewTitle : TextEditTitle));
    }
    DDX_Text(dx, IdcCode, m_code, CodeLength);
}

void SelectNewPassDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_code.strip(ZKString::StripBoth, " \t");
    // An empty code would become a pass that no scan can find.
    if (m_code.isEmpty()) {
        Fennick::messageBox(TextEmpty, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Pass pass;
    // The record is loaded only to learn whether the code is taken; any mode but NewCode needs it
    // to exist.
    const bool exists = pass.load(m_code);
    if (m_mode == NewCode && exists) {
        Fennick::messageBox(withCode(TextExists, m_code), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_mode != NewCode && !exists) {
        Fennick::messageBox(withCode(TextMissing, m_code), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
