// The send-message box's entry points and those of the shared pick and edit boxes it opens.
#include "dabrik/InsuranceCategory.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/LoyaltyReward.h"
#include "dabrik/StockItem.h"
#include "fennick/AppConfig.h"
#include "fennick/DuplicateContactDialog.h"
#include "fennick/EditAmountDialog.h"
#include "fennick/EditEMailAddressDialog.h"
#include "fennick/EditEmergencyContactDialog.h"
#include "fennick/EditPendingTransactionDialog.h"
#include "fennick/EditScanCodeDialog.h"
#include "fennick/EditUDFValueDialog.h"
#include "fennick/Fennick.h"
#include "fennick/MembershipExpiryDialog.h"
#include "fennick/SearchContactDialog.h"
#include "fennick/SelectContactByListDialog.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "fennick/SelectContactGroupByNumberDialog.h"
#include "fennick/SelectDateDialog.h"
#include "fennick/SelectMultipleContactsDialog.h"
#include "fennick/SelectNewContactDialog.h"
#include "fennick/SelectNewContactGroupDialog.h"
#include "fennick/SelectTransactionCodeDialog.h"
#include "fennick/SelectVehicleDialog.h"
#include "fennick/SendMessageDialog.h"

#include "lintrel/LintrelBase.h"
#include "lintrel/SelectByListDialog.h"

#include "LibraryResources.h"

#include <functional>

using zeviq::ZKString;

namespace {

constexpr int ModuleMemberInsurance = 10031;
constexpr int ModuleMemberLicences = 10032;

// The generic list over the records, one row of cells each, in their order; the position of
// the row chosen, or -1.
template <class Record>
int pickRecord(const ZKString &title, std::initializer_list<const char *> columns,
               const zeviq::ZKArray<Record> &records,
               const std::function<void(const Record &, SelectByListRow &)> &cells, int &chosen)
{
    SelectByListDialog dialog(nullptr);
    dialog.setCaption(title);
    for (const char *column : columns)
        dialog.columns().add(column);
    for (int i = 0; i < records.size(); ++i) {
        SelectByListRow row;
        cells(records[i], row);
        dialog.rows().add(row);
    }
    chosen = -1;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK && dialog.chosenRow() >= 0 && dialog.chosenRow() < records.size())
        chosen = dialog.chosenRow();
    return result;
}

template <class Category>
int pickCategory(const ZKString &title, int &id)
{
    zeviq::ZKArray<Category> categories;
    Category::loadRecords(categories, ZKString(), "order by id");
    int chosen = -1;
    const int result = pickRecord<Category>(
        title, {"Name"}, categories,
        [](const Category &c, SelectByListRow &row) { row.cells.add(zeviq::ZKValue(c.name())); },
        chosen);
    if (result == IDOK && chosen >= 0)
        id = categories[chosen].id();
    return result;
}

} // namespace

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
    const fennick::detail::LibraryResources own(m_resources);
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
    const fennick::detail::LibraryResources own(m_resources);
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
    const fennick::detail::LibraryResources own(m_resources);
    return static_cast<int>(
        theLintrelBase.dlgSelectByList(title, columns, rows, separator, index, parent));
}

int Fennick::dlgSelectContactByList(int &id, bool flag, CWnd *parent)
{
    return dlgSelectFilteredContactByList(id, 0, flag, parent);
}

int Fennick::dlgSelectFilteredContactByList(int &id, int type, bool, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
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
    const fennick::detail::LibraryResources own(m_resources);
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
    const fennick::detail::LibraryResources own(m_resources);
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
    const fennick::detail::LibraryResources own(m_resources);
    SelectContactGroupByNumberDialog dialog(parent);
    dialog.m_id = 0;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        id = dialog.m_id;
    return result;
}

int Fennick::dlgSelectDate(zeviq::ZKDate &date, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    SelectDateDialog dialog(date, parent);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        date = dialog.date();
    return result;
}

int Fennick::dlgDuplicateContact(const ZKString &condition, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    DuplicateContactDialog dialog(parent);
    dialog.m_condition = condition;
    return static_cast<int>(dialog.DoModal());
}

int Fennick::dlgSelectNewContact(int &id, ZKString &code, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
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
    const fennick::detail::LibraryResources own(m_resources);
    SelectNewContactGroupDialog dialog(parent);
    dialog.m_id = 0;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        id = dialog.m_id;
    return result;
}

int Fennick::dlgEditEmergencyContact(EmergencyContact &record, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    EditEmergencyContactDialog dialog(&record, parent);
    return static_cast<int>(dialog.DoModal());
}

int Fennick::dlgEditAmount(zeviq::ZKMoney &amount, const ZKString &prompt, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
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
    const fennick::detail::LibraryResources own(m_resources);
    EditAmountDialog dialog(parent);
    dialog.m_moneyMode = false;
    dialog.m_number = number;
    dialog.m_prompt = prompt;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        number = dialog.m_number;
    return result;
}

int Fennick::dlgSelectTransactionCode(ZKString &code, int type, bool deleteAllowed, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    SelectTransactionCodeDialog dialog(type, deleteAllowed, parent);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK || result == SelectTransactionCodeDialog::IDC_DELETE)
        code = dialog.m_code;
    return result;
}

int Fennick::dlgEditPendingTransaction(PendingTransaction &record, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    EditPendingTransactionDialog dialog(&record, parent);
    return static_cast<int>(dialog.DoModal());
}

int Fennick::dlgEditScanCode(ZKString &code, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    EditScanCodeDialog dialog(code, parent);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        code = dialog.m_code;
    return result;
}

int Fennick::dlgEditUDFValue(UDFData *values, UDFObject &field, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    EditUDFValueDialog dialog(values, &field, parent);
    return static_cast<int>(dialog.DoModal());
}

int Fennick::dlgMembershipExpiry(int &expiryMode, ZKString &expiryDate, int &quota, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    MembershipExpiryDialog dialog(parent);
    dialog.m_expiryMode = expiryMode;
    dialog.m_expiryDate = expiryDate;
    dialog.m_quotaMode = quota < 0 ? 0 : 1;
    dialog.m_quota = quota < 0 ? 0 : quota;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK) {
        expiryMode = dialog.m_expiryMode;
        expiryDate = dialog.m_expiryDate;
        quota = dialog.m_quotaMode == 1 ? dialog.m_quota : -1;
    }
    return result;
}

int Fennick::dlgSelectVehicle(int &id, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    SelectVehicleDialog dialog(parent);
    dialog.m_id = 0;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        id = dialog.m_id;
    return result;
}

int Fennick::dlgSelectInsuranceCategory(int &id, CWnd *)
{
    const fennick::detail::LibraryResources own(m_resources);
    if (!theAppConfig.isEnabled(ModuleMemberInsurance))
        return IDCANCEL;
    return pickCategory<InsuranceCategory>("Select Insurance Category", id);
}

int Fennick::dlgSelectLicenceCategory(int &id, CWnd *)
{
    const fennick::detail::LibraryResources own(m_resources);
    if (!theAppConfig.isEnabled(ModuleMemberLicences))
        return IDCANCEL;
    return pickCategory<LicenceCategory>("Select Licence Category", id);
}

int Fennick::dlgSelectLoyaltyReward(int &id, CWnd *)
{
    const fennick::detail::LibraryResources own(m_resources);
    zeviq::ZKArray<LoyaltyReward> rewards;
    LoyaltyReward::loadRecords(rewards, ZKString(), ZKString());
    int chosen = -1;
    const int result = pickRecord<LoyaltyReward>(
        "Select Loyalty Reward", {"Code", "Name"}, rewards,
        [](const LoyaltyReward &r, SelectByListRow &row) {
            row.cells.add(zeviq::ZKValue(r.code()));
            row.cells.add(zeviq::ZKValue(r.description()));
        },
        chosen);
    if (result == IDOK && chosen >= 0)
        id = rewards[chosen].id();
    return result;
}

int Fennick::dlgSelectStockItem(ZKString &code, CWnd *)
{
    const fennick::detail::LibraryResources own(m_resources);
    zeviq::ZKArray<StockItem> items;
    StockItem::loadRecords(items, ZKString(), ZKString());
    int chosen = -1;
    const int result = pickRecord<StockItem>(
        "Select Stock Item", {"Code", "Title"}, items,
        [](const StockItem &item, SelectByListRow &row) {
            row.cells.add(zeviq::ZKValue(item.code()));
            row.cells.add(zeviq::ZKValue(item.title()));
        },
        chosen);
    if (result == IDOK && chosen >= 0)
        code = items[chosen].code();
    return result;
}
