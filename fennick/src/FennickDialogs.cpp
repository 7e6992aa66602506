// The entry points of the shared pick and edit boxes that the send-message box opens.
#include "fennick/EditEMailAddressDialog.h"
#include "fennick/Fennick.h"
#include "fennick/SelectMultipleContactsDialog.h"

#include "lintrel/LintrelBase.h"

using zeviq::ZKString;

int Fennick::dlgEditEMailAddress(ZKString &address, const ZKString &prompt, CWnd *parent)
{
    EditEMailAddressDialog dialog(parent);
    dialog.m_address = address;
    dialog.m_prompt = prompt;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        address = dialog.m_address;
    return result;
}

int Fennick::dlgSelectMultipleContacts(zeviq::ZKArray<int> &ids, bool allowDuplicates, bool flag,
                                       CWnd *parent)
{
    SelectMultipleContactsDialog dialog(allowDuplicates, flag, parent);
    for (int i = 0; i < ids.size(); ++i)
        dialog.preselect(ids[i]);
    const int result = static_cast<int>(dialog.DoModal());
    if (result != IDOK)
        return result;
    ids.clear();
    for (const SelectMultipleContactsDialog::Offered &entry : dialog.offered())
        for (int n = 0; n < entry.count; ++n)
            ids.add(entry.contact.id);
    return result;
}

int Fennick::dlgSelectByList(const ZKString &title, const zeviq::ZKStringArray &columns,
                             const zeviq::ZKStringArray &rows, const ZKString &separator,
                             int &index, CWnd *parent)
{
    return static_cast<int>(
        theLintrelBase.dlgSelectByList(title, columns, rows, separator, index, parent));
}
