/*
 * Moves a vehicle's notes between their stored record, the text member and a plain text edit.
 * LoadData fills the member, exchange copies it to or from the edit, and SaveData writes it to the
 * record under the vehicle's id.
 */
#include "members/VehicleWizardNotes.h"

#include <QGridLayout>
#include <QPlainTextEdit>

#include "dabrik/Vehicle.h"
#include "members/VehicleWizard.h"
#include "zeviq/ZKQt.h"

namespace {

void build(QWidget *page, QGridLayout *grid)
{
    VehicleWizardNotes::place(grid, new QPlainTextEdit(page), VehicleWizardNotes::IDC_TEXT, 0, 0);
    grid->setRowStretch(0, 1);
}

// Gives null when the control is missing or is not a plain text edit; exchange then leaves the
// text alone.
QPlainTextEdit *textOf(CWnd *page)
{
    CWnd *item = page->GetDlgItem(VehicleWizardNotes::IDC_TEXT);
    return item ? qobject_cast<QPlainTextEdit *>(item->m_hWnd) : nullptr;
}

} // namespace

VehicleWizardNotes::VehicleWizardNotes(VehicleWizard *sheet)
    : VehicleWizardPage(sheet, IDD, "Notes", build)
{
}

void VehicleWizardNotes::LoadData()
{
    const int id = vehicle().id();
    if (id == 0)
        return;
    // Without a stored record the object is cleared, so m_text does not take over notes from an
    // earlier load.
    if (!m_notes.load(id))
        m_notes.clear();
    m_text = m_notes.text();
}

void VehicleWizardNotes::exchange(CDataExchange *dx)
{
    QPlainTextEdit *edit = textOf(this);
    if (!edit)
        return;
    // Lines end in line feeds in the edit and in the stored text alike.
    if (dx->m_bSaveAndValidate) {
        m_text = zeviq::fromQString(edit->toPlainText().left(TextLimit));
        return;
    }
    QString shown = zeviq::toQString(m_text);
    shown.replace("\r\n", "\n");
    shown = shown.left(TextLimit);
    // Setting the text would reset the cursor and the undo history, so an unchanged text is not
    // set again.
    if (edit->toPlainText() != shown)
        edit->setPlainText(shown);
}

void VehicleWizardNotes::SaveData()
{
    const int id = vehicle().id();
    if (id == 0)
        return;
    zeviq::ZKString text = m_text;
    text.replaceAll("\r\n", "\n");
    m_notes.id(id);
    m_notes.text(text);
    if (m_notes.save(false))
        m_notes.setLoaded(true);
    sheet()->m_changed = true;
}
