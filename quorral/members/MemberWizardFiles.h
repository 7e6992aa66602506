// MemberWizardFiles: the member sheet's list of the files attached to the contact. A file is
// copied when it is chosen, so what is stored is what was chosen, whatever happens to it on
// disk before the save; files above ContactFile::MaxSize are refused with a message.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDFILES_H
#define QUORRAL_MEMBERS_MEMBERWIZARDFILES_H

#include "dabrik/ContactFile.h"
#include "fennick/WizardEditList.h"
#include "zeviq/ZKArray.h"

class MemberWizard;

class MemberWizardFiles : public WizardEditList {
public:
    // The file dialog's filter: every file.
    static constexpr const char *Filter = "All Files (*)";

    explicit MemberWizardFiles(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;
    bool CanAddExistingRow() override { return false; }
    bool CanAddRow() override { return true; }
    int GetRowCount() override { return m_rows.size(); }
    void GetColumnTitles(zeviq::ZKStringArray &titles) override;
    void GetRowTexts(int row, zeviq::ZKStringArray &texts) override;
    bool OnAddRow(int row) override;
    bool OnEditRow(int row) override;
    bool OnRemoveRow(int row) override;

    zeviq::ZKArray<ContactFile> m_rows, m_removed;

private:
    MemberWizard *wizard() const;
    // The file the operator chose and that may be stored, copied into file; false, with the
    // reason told, for none.
    bool chooseFile(ContactFile &file);
};

#endif
