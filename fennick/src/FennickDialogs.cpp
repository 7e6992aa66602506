// The send-message box's entry points and those of the shared pick and edit boxes it opens.
#include "fennick/EditEMailAddressDialog.h"
#include "fennick/Fennick.h"
#include "fennick/SelectMultipleContactsDialog.h"
#include "fennick/SendMessageDialog.h"

#include "lintrel/LintrelBase.h"

using zeviq::ZKString;

void Fennick::sendMessages(const ZKString &section)
{
    sendMessageTo(section, zeviq::ZKArray<int>());
}

void Fennick::sendMessageTo(const ZKString &section, const zeviq::ZKArray<int> &ids)
{
    // The test takes the object lock only for itself: the box then runs without it.
    if (!isMessagingEnabled())
        return;
    SendMessageDialog dialog(section, ids);
    dialog.DoModal();
}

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
