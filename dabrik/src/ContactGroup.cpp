// The contact group record: its definitions, cached address and primary contact, save and
// display texts.
#include "dabrik/ContactGroup.h"

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"

using zeviq::ZKString;

db::db_fielddef ContactGroup::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"name", db::DB_TYPE_TEXT, 256, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"flags", db::DB_TYPE_INT32, 4, 0},
    {"primarycontact", db::DB_TYPE_INT32, 4, 0},
    {"address", db::DB_TYPE_INT32, 4, 0},
    {"addresshome", db::DB_TYPE_INT32, 4, 0},
    {"addressbusiness", db::DB_TYPE_INT32, 4, 0},
    {"addressother", db::DB_TYPE_INT32, 4, 0},
    {"addressinvoice", db::DB_TYPE_INT32, 4, 0},
    {"addressdelivery", db::DB_TYPE_INT32, 4, 0},
    {"phonehome", db::DB_TYPE_TEXT, 20, 0},
    {"phonebusiness", db::DB_TYPE_TEXT, 20, 0},
    {"phonemobile", db::DB_TYPE_TEXT, 20, 0},
    {"phonefax", db::DB_TYPE_TEXT, 20, 0},
    {"emailhome", db::DB_TYPE_TEXT, 40, 0},
    {"emailbusiness", db::DB_TYPE_TEXT, 40, 0},
    {"emailother", db::DB_TYPE_TEXT, 40, 0},
    {"accesslevel", db::DB_TYPE_INT8, 1, 0},
    {"al_addresshome", db::DB_TYPE_INT8, 1, 0},
    {"al_addressbusiness", db::DB_TYPE_INT8, 1, 0},
    {"al_addressother", db::DB_TYPE_INT8, 1, 0},
    {"al_addressinvoice", db::DB_TYPE_INT8, 1, 0},
    {"al_addressdelivery", db::DB_TYPE_INT8, 1, 0},
    {"al_phonehome", db::DB_TYPE_INT8, 1, 0},
    {"al_phonebusiness", db::DB_TYPE_INT8, 1, 0},
    {"al_phonemobile", db::DB_TYPE_INT8, 1, 0},
    {"al_phonefax", db::DB_TYPE_INT8, 1, 0},
    {"al_emailhome", db::DB_TYPE_INT8, 1, 0},
    {"al_emailbusiness", db::DB_TYPE_INT8, 1, 0},
    {"al_emailother", db::DB_TYPE_INT8, 1, 0},
    {"churchexcludedir", db::DB_TYPE_INT8, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ContactGroup::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

namespace {

const char *const AddressColumns[Address::SlotCount] = {
    "addresshome", "addressbusiness", "addressother", "addressinvoice", "addressdelivery"};
const char *const PhoneColumns[] = {"phonehome", "phonebusiness", "phonemobile", "phonefax"};
const char *const EmailColumns[] = {"emailhome", "emailbusiness", "emailother"};
// The key words of the address texts, by slot.
const char *const SlotWords[Address::SlotCount] = {"home", "business", "invoice", "delivery",
                                                   "other"};

template <size_t N>
const char *column(const char *const (&columns)[N], int n)
{
    return n >= 0 && n < static_cast<int>(N) ? columns[n] : nullptr;
}

// The index of the word the text is, -1 for none.
template <size_t N>
int wordIndex(const char *const (&words)[N], const ZKString &text)
{
    for (size_t i = 0; i < N; ++i)
        if (text == words[i])
            return static_cast<int>(i);
    return -1;
}

} // namespace

ContactGroup &ContactGroup::operator=(const ContactGroup &other)
{
    DataRecord::operator=(other);
    return *this;
}

ContactGroup::~ContactGroup() = default;

void ContactGroup::clear()
{
    DataRecord::clear();
    m_primaryContact.reset();
    for (auto &a : m_addresses)
        a.reset();
}

ZKString ContactGroup::phone(int kind) const
{
    const char *name = column(PhoneColumns, kind);
    return name ? getString(name) : ZKString();
}

void ContactGroup::phone(int kind, const ZKString &value)
{
    if (const char *name = column(PhoneColumns, kind))
        set(name, value);
}

ZKString ContactGroup::email(int kind) const
{
    const char *name = column(EmailColumns, kind);
    return name ? getString(name) : ZKString();
}

void ContactGroup::email(int kind, const ZKString &value)
{
    if (const char *name = column(EmailColumns, kind))
        set(name, value);
}

int ContactGroup::address(int slot) const
{
    const char *name = column(AddressColumns, slot);
    return name ? getInt32(name, 0) : 0;
}

void ContactGroup::address(int slot, int addressId)
{
    if (const char *name = column(AddressColumns, slot))
        set(name, addressId);
}

void ContactGroup::clearAddress(int slot)
{
    if (const char *name = column(AddressColumns, slot)) {
        set(name, 0);
        m_addresses[slot].reset();
    }
}

Address *ContactGroup::getAddress(int slot, bool existingOnly) const
{
    if (slot < 0 || slot >= Address::SlotCount)
        return nullptr;
    if (!m_addresses[slot]) {
        const int addressId = address(slot);
        if (addressId == 0 && existingOnly)
            return nullptr;
        auto a = std::make_unique<Address>();
        if (addressId != 0 && !a->load(addressId) && existingOnly)
            return nullptr;
        // Saved with the group only once something is stored in it.
        a->setChanged(false);
        m_addresses[slot] = std::move(a);
    }
    return m_addresses[slot].get();
}

Contact *ContactGroup::getPrimaryContact() const
{
    if (primarycontact() != 0 && !m_primaryContact) {
        auto contact = std::make_unique<Contact>();
        if (contact->load(primarycontact()))
            m_primaryContact = std::move(contact);
    }
    return m_primaryContact.get();
}

bool ContactGroup::save()
{
    for (int slot = 0; slot < Address::SlotCount; ++slot) {
        Address *a = m_addresses[slot].get();
        if (!a || !a->isChanged())
            continue;
        a->type(slot);
        if (!a->save(false))
            return false;
        set(AddressColumns[slot], a->id());
    }
    return saveRecord(SaveStandard, IdCounter, false);
}

ZKString ContactGroup::getString(const ZKString &name) const
{
    if (name == "created" || name == "updated" || name == "renewed" || name == "expires") {
        const unsigned text = name == "renewed" || name == "expires" ? 20131 : 20173;
        return getDateString(name, text, ZKString());
    }
    if (name == "address" || name == "street" || name == "town" || name == "county" ||
        name == "postcode") {
        const Address *home = getAddress(Address::Home, false);
        return home ? home->getString(name) : ZKString();
    }
    if (name.startsWith("primarycontact_")) {
        const Contact *contact = getPrimaryContact();
        return contact ? contact->getString(name.mid(15)) : ZKString();
    }
    if (name == "primarycontact") {
        const Contact *contact = getPrimaryContact();
        return contact ? contact->fullname(ZKString()) : ZKString();
    }
    if (name == "phone")
        return phone(0);
    if (name == "email")
        return email(0);
    if (name == "mobile")
        return phone(2);
    if (name == "fax")
        return phone(3);
    if (name == "loyaltypoints") {
        zeviq::ZKValue sum;
        if (!execute(ZKString::format("select sum(%s) from %s where %s in (select %s from %s "
                                      "where %s = %d)",
                                      identifier("amount"), identifier("loyaltypoints"),
                                      identifier("id"), identifier("contactid"),
                                      identifier("contactgroupmap"), identifier("groupid"), id()),
                     sum))
            return ZKString();
        return ZKString::valueOf(static_cast<long long>(sum.toInt64()));
    }
    if (name.startsWith("email_")) {
        static const char *const kinds[] = {"home", "business", "other"};
        const int kind = wordIndex(kinds, name.mid(6));
        return kind < 0 ? ZKString() : email(kind);
    }
    if (name.startsWith("phone_")) {
        static const char *const kinds[] = {"home", "business", "mobile", "fax"};
        const int kind = wordIndex(kinds, name.mid(6));
        return kind < 0 ? ZKString() : phone(kind);
    }
    if (name.startsWith("address_")) {
        const ZKString rest = name.mid(8);
        const int underscore = rest.find(u'_');
        const int slot = underscore < 0 ? -1 : wordIndex(SlotWords, rest.left(underscore));
        if (slot < 0)
            return ZKString();
        ZKString field = rest.mid(underscore + 1);
        const bool comma = field.endsWith("_comma");
        if (comma)
            field = field.left(field.length() - 6);
        const Address *a = getAddress(slot, false);
        if (!a)
            return ZKString();
        if (field == "all") {
            ZKString text = a->toString("\n");
            if (comma)
                text.replaceAll("\n", ", ");
            return text;
        }
        return a->getString(field);
    }
    if (name == "membercount") {
        zeviq::ZKValue count;
        if (!execute(ZKString::format("select count(*) from %s where %s = %d",
                                      identifier("contactgroupmap"), identifier("groupid"), id()),
                     count))
            return ZKString();
        return ZKString::valueOf(static_cast<long long>(count.toInt64()));
    }
    return DataObject::getString(name);
}
