// The send-message box's entry points and those of the shared pick and edit boxes it opens.
#include "fennick/DuplicateContactDialog.h"
#include "fennick/EditAmountDialog.h"
#include "fennick/EditEMailAddressDialog.h"
#include "fennick/EditEmergencyContactDialog.h"
#include "fennick/Fennick.h"
#include "fennick/SearchContactDialog.h"
#include "fennick/SelectContactByListDialog.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "fennick/SelectContactGroupByNumberDialog.h"
#include "fennick/SelectDateDialog.h"
#include "fennick/SelectMultipleContactsDialog.h"
#include "fennick/SelectNewContactDialog.h"
#include "fennick/SelectNewContactGroupDialog.h"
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

int Fennick::dlgSelectContactByList(int &id, bool flag, CWnd *parent)
{
    return dlgSelectFilteredContactByList(id, 0, flag, parent);
}

int Fennick::dlgSelectFilteredContactByList(int &id, int type, bool, CWnd *parent)
{
    SelectContactByListDialog dialog(type, parent);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        id = dialog.chosenId();
    return result;
}

int Fennick::dlgSearchContact(int &id, bool flag, CWnd *parent)
{
    return dlgSearchFilteredContact(id, 0, flag, parent);
}

int Fennick::dlgSearchFilteredContact(int &id, int type, bool flag, CWnd *parent)
{
    SearchContactDialog dialog(type, flag, parent);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        id = dialog.shownId();
    return result;
}

int Fennick::dlgSelectContact(int &id, bool membersOnly, CWnd *parent)
{
    return dlgSelectFilteredContact(id, 0, membersOnly, parent);
}

int Fennick::dlgSelectFilteredContact(int &id, int type, bool membersOnly, CWnd *parent)
{
    SelectContactByNumberDialog dialog(parent);
    dialog.m_membersOnly = membersOnly;
    dialog.m_type = type;
    dialog.m_id = 0;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        id = dialog.m_id;
    return result;
}

int Fennick::dlgSelectContactGroup(int &id, CWnd *parent)
{
    SelectContactGroupByNumberDialog dialog(parent);
    dialog.m_id = 0;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        id = dialog.m_id;
    return result;
}

int Fennick::dlgSelectDate(zeviq::ZKDate &date, CWnd *parent)
{
    SelectDateDialog dialog(date, parent);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        date = dialog.date();
    return result;
}

int Fennick::dlgDuplicateContact(const ZKString &condition, CWnd *parent)
{
    DuplicateContactDialog dialog(parent);
    dialog.m_condition = condition;
    return static_cast<int>(dialog.DoModal());
}

int Fennick::dlgSelectNewContact(int &id, ZKString &code, CWnd *parent)
{
    SelectNewContactDialog dialog(parent);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK) {
        code = dialog.m_code;
        id = dialog.m_id;
    }
    return result;
}

int Fennick::dlgSelectNewContactGroup(int &id, CWnd *parent)
{
    SelectNewContactGroupDialog dialog(parent);
    dialog.m_id = 0;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        id = dialog.m_id;
    return result;
}

int Fennick::dlgEditEmergencyContact(EmergencyContact &record, CWnd *parent)
{
    EditEmergencyContactDialog dialog(&record, parent);
    return static_cast<int>(dialog.DoModal());
}

int Fennick::dlgEditAmount(zeviq::ZKMoney &amount, const ZKString &prompt, CWnd *parent)
{
    EditAmountDialog dialog(parent);
    dialog.m_moneyMode = true;
    dialog.m_amount = amount;
    dialog.m_prompt = prompt;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        amount = dialog.m_amount;
    return result;
}

int Fennick::dlgEditAmount(int &number, const ZKString &prompt, CWnd *parent)
{
    EditAmountDialog dialog(parent);
    dialog.m_moneyMode = false;
    dialog.m_number = number;
    dialog.m_prompt = prompt;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        number = dialog.m_number;
    return result;
}
