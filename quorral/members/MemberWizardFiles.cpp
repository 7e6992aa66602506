#include "members/MemberWizardFiles.h"

#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKFileInfo.h"

using zeviq::ZKString;

MemberWizardFiles::MemberWizardFiles(MemberWizard *sheet) : WizardEditList(sheet)
{
    SetCaption(theFennick.loadString("MemberWizardFiles", "title", ZKString()));
    SetDescription(theFennick.loadString("MemberWizardFiles", "description", ZKString()));
}

MemberWizard *MemberWizardFiles::wizard() const { return static_cast<MemberWizard *>(GetParent()); }

void MemberWizardFiles::LoadData()
{
    m_rows.clear();
    const int contact = wizard()->m_contact.id();
    if (contact != 0 && !ContactFile::loadRecordsForContact(m_rows, contact, false))
        m_rows.clear();
}

void MemberWizardFiles::GetColumnTitles(zeviq::ZKStringArray &titles)
{
    for (const char *key : {"id", "filename", "size", "modified"})
        titles.add(theFennick.loadString("Title", key, ZKString()));
}

void MemberWizardFiles::GetRowTexts(int row, zeviq::ZKStringArray &texts)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const ContactFile &file = m_rows[row];
    texts.add(ZKString::format("%d", file.fileno()));
    texts.add(file.filename());
    texts.add(ZKString::format("%k", static_cast<long long>(file.filesize())));
    texts.add(file.isLoaded() ? file.getTime("updated").toString(theAppConfig.getTimestampFormat(
                                    util::ZKAppConfig::FormatStrftime))
                              : ZKString());
}

bool MemberWizardFiles::chooseFile(ContactFile &file)
{
    CString path;
    if (!AfxGetOpenFileName(this, CString(), CString(Filter), path))
        return false;
    const ZKString chosen(path);
    if (zeviq::ZKFileInfo::size(chosen) > ContactFile::MaxSize) {
        Fennick::messageBox(theFennick.loadString("Message", "filetoobigfordb", ZKString()),
                            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!file.setFile(chosen)) {
        const ZKString text = theFennick.loadString(
            "Message", "filenotreadable", "The file %s could not be read. Nothing was added.");
        Fennick::messageBox(MemberWizardPage::fillIn(text, {Fennick::plainTextToHtml(chosen)}),
                            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool MemberWizardFiles::OnAddRow(int row)
{
    if (row < 0)
        return false;
    ContactFile file;
    if (!chooseFile(file))
        return false;
    while (m_rows.size() <= row)
        m_rows.add(ContactFile());
    m_rows[row] = file;
    return true;
}

bool MemberWizardFiles::OnEditRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    // A refused file leaves the row as it was.
    ContactFile file(m_rows[row]);
    if (!chooseFile(file))
        return false;
    m_rows[row] = file;
    return true;
}

bool MemberWizardFiles::OnRemoveRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    m_removed.add(m_rows.remove(row));
    return true;
}

void MemberWizardFiles::SaveData()
{
    const int contact = wizard()->m_contact.id();
    if (contact == 0)
        return;
    wizard()->m_changes = true;
    // Written into copies, so that a refused OK leaves the rows as they were for the next.
    zeviq::ZKArray<ContactFile> rows(m_rows);
    std::vector<int> saved;
    const bool stored = MemberWizardPage::storeAtOnce(wizard(), [&] {
        for (int row = 0; row < rows.size(); ++row) {
            ContactFile &file = rows[row];
            if (file.id() != contact)
                file.id(contact);
            if (!file.isChanged())
                continue;
            if (!file.save(false))
                return false;
            // Saved once, the row is the stored record: a later save updates it under its
            // number.
            file.setLoaded(true);
            file.saveIdentifier();
            file.setChanged(false);
            saved.push_back(row);
        }
        for (ContactFile &file : m_removed)
            if (file.isLoaded() && !file.remove())
                return false;
        return true;
    });
    if (!stored)
        return;
    m_rows = rows;
    if (m_hWnd)
        for (int row : saved)
            updateRow(row, true);
}
