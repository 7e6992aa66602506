// The contact's display texts (names, dates, flags, addresses, phones, e-mail addresses,
// group, emergency and user-defined texts) and its report fields.
#include "dabrik/Contact.h"

#include "dabrik/ContactFlag.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/ContactNotes.h"
#include "dabrik/Dabrik.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/TextInfo.h"
#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"

using zeviq::ZKString;

// Resolves a contact's display texts by field name and lists the fields that reports can use.
// getString is the dispatcher: it handles aliases and computed names first, then prefixes, and
// leaves the remaining names to DataObject::getString. A prefix is cut off and the rest is handed
// on, so names nest: "emergency_address_home_all" asks the emergency person for
// "address_home_all", which reaches addressText as "home_all". A primary group can replace the
// contact's own addresses, phones and e-mail addresses, depending on group flags. The table of
// report fields ends with a null field name, where getReportFields stops.
const reportfielddef Contact::ReportFieldDefs[] = {
    {"id", "ID", 3, 0, 0, 0, 1, 0},
    {"code", "CODE", 1, 0, 0, 0, 1, 0},
    {"fullname", "FULLNAME", 1, 1, 0, 1, 0, 1},
    {"surname", "LAST_NAME", 1, 1, 0, 0, 1, 1},
    {"name", "FIRST_NAME", 1, 1, 0, 0, 1, 1},
    {"gender", "GENDER", 1, 1, 0, 0, 1, 1},
    {"birthday", "BIRTHDAY", 1, 0, 0, 0, 1, 1},
    {"company", "COMPANY", 1, 1, 0, 1, 0, 1},
    {"flags", "FLAGS", 1, 1, 0, 0, 0, 1},
    {"address_primary_all", "ADDRESS_PRIMARY_ADDRESS", 1, 1, 1, 1, 0, 1},
    {"address_primary_all_comma", "ADDRESS_PRIMARY_ADDRESS_COMMA", 1, 1, 1, 1, 0, 1},
    {"address_primary_street", "ADDRESS_PRIMARY_STREET", 1, 1, 1, 1, 1, 1},
    {"address_primary_town", "ADDRESS_PRIMARY_TOWN", 1, 1, 1, 1, 1, 1},
    {"address_primary_county", "ADDRESS_PRIMARY_COUNTY", 1, 1, 0, 0, 1, 1},
    {"address_primary_postcode", "ADDRESS_PRIMARY_POSTCODE", 1, 1, 0, 0, 1, 1},
    {"address_primary_country", "ADDRESS_PRIMARY_COUNTRY", 1, 1, 0, 0, 1, 1},
    {"address_home_all", "ADDRESS_HOME_ADDRESS", 1, 1, 1, 1, 0, 1},
    {"address_home_all_comma", "ADDRESS_HOME_ADDRESS_COMMA", 1, 1, 1, 1, 0, 1},
    {"address_home_street", "ADDRESS_HOME_STREET", 1, 1, 1, 1, 1, 1},
    {"address_home_town", "ADDRESS_HOME_TOWN", 1, 1, 1, 1, 1, 1},
    {"address_home_county", "ADDRESS_HOME_COUNTY", 1, 1, 0, 0, 1, 1},
    {"address_home_postcode", "ADDRESS_HOME_POSTCODE", 1, 1, 0, 0, 1, 1},
    {"address_home_country", "ADDRESS_HOME_COUNTRY", 1, 1, 0, 0, 1, 1},
    {"address_business_all", "ADDRESS_BUSINESS_ADDRESS", 1, 1, 1, 1, 0, 1},
    {"address_business_all_comma", "ADDRESS_BUSINESS_ADDRESS_COMMA", 1, 1, 1, 1, 0, 1},
    {"address_business_street", "ADDRESS_BUSINESS_STREET", 1, 1, 1, 1, 1, 1},
    {"address_business_town", "ADDRESS_BUSINESS_TOWN", 1, 1, 1, 1, 1, 1},
    {"address_business_county", "ADDRESS_BUSINESS_COUNTY", 1, 1, 0, 0, 1, 1},
    {"address_business_postcode", "ADDRESS_BUSINESS_POSTCODE", 1, 1, 0, 0, 1, 1},
    {"address_business_country", "ADDRESS_BUSINESS_COUNTRY", 1, 1, 0, 0, 1, 1},
    {"address_invoice_all", "ADDRESS_INVOICE_ADDRESS", 1, 1, 1, 1, 0, 1},
    {"address_invoice_all_comma", "ADDRESS_INVOICE_ADDRESS_COMMA", 1, 1, 1, 1, 0, 1},
    {"address_invoice_street", "ADDRESS_INVOICE_STREET", 1, 1, 1, 1, 1, 1},
    {"address_invoice_town", "ADDRESS_INVOICE_TOWN", 1, 1, 1, 1, 1, 1},
    {"address_invoice_county", "ADDRESS_INVOICE_COUNTY", 1, 1, 0, 0, 1, 1},
    {"address_invoice_postcode", "ADDRESS_INVOICE_POSTCODE", 1, 1, 0, 0, 1, 1},
    {"address_invoice_country", "ADDRESS_INVOICE_COUNTRY", 1, 1, 0, 0, 1, 1},
    {"phone_home", "PHONE_HOME", 1, 1, 0, 0, 1, 1},
    {"phone_business", "PHONE_BUSINESS", 1, 1, 0, 0, 1, 1},
    {"phone_mobile", "PHONE_MOBILE", 1, 1, 0, 0, 1, 1},
    {"phone_fax", "PHONE_FAX", 1, 1, 0, 0, 1, 1},
    {"email_home", "EMAIL_HOME", 1, 1, 0, 0, 1, 1},
    {"email_business", "EMAIL_BUSINESS", 1, 1, 0, 0, 1, 1},
    {"email_other", "EMAIL_OTHER", 1, 1, 0, 0, 1, 1},
    {"notes", "NOTES", 1, 1, 1, 1, 0, 1},
    {"age", "AGE", 1, 1, 1, 1, 0, 1},
    {"agenextbirthday", "AGE_NEXT_BIRTHDAY", 1, 1, 1, 1, 0, 1},
    {"primarygroup_id", "ACCOUNT", 3, 0, 1, 1, 1, 1},
    {"primarygroup_name", "ACCOUNTNAME", 1, 1, 1, 1, 0, 1},
    {"emergency_relationship", "EMERGENCY_RELATIONSHIP", 1, 1, 1, 1, 0, 1},
    {"emergency_fullname", "EMERGENCY_FULLNAME", 1, 1, 1, 1, 0, 1},
    {"emergency_phone_home", "EMERGENCY_PHONE_HOME", 1, 1, 0, 0, 0, 1},
    {"emergency_phone_business", "EMERGENCY_PHONE_BUSINESS", 1, 1, 0, 0, 0, 1},
    {"emergency_phone_mobile", "EMERGENCY_PHONE_MOBILE", 1, 1, 0, 0, 0, 1},
    {"emergency_email_home", "EMERGENCY_EMAIL_HOME", 1, 1, 0, 0, 0, 1},
    {"emergency_email_business", "EMERGENCY_EMAIL_BUSINESS", 1, 1, 0, 0, 0, 1},
    {"emergency_email_other", "EMERGENCY_EMAIL_OTHER", 1, 1, 0, 0, 0, 1},
    {nullptr, nullptr, 0, 0, 0, 0, 0, 0},
};

namespace {

// The position of a word is the address slot number: addressText passes it to getAddress and
// isGroupFlagSet, so the order must follow the slots of Address.
const char *const SlotWords[Address::SlotCount] = {"home_", "business_", "invoice_", "delivery_",
                                                   "other_"};

// N is deduced from the table, so word lists of different lengths can be searched without passing
// a size. The result is the position of an exact match, or -1 if there is none.
template <size_t N>
int wordIndex(const char *const (&words)[N], const ZKString &text)
{
    for (size_t i = 0; i < N; ++i)
        if (text == words[i])
            return static_cast<int>(i);
    return -1;
}

} // namespace

ZKString Contact::getString(const ZKString &name) const
{
    if (name == "CARDTYPE")
        return getString("type");
    // ID2 appends the code when it differs from the text of the id: id 42 with code "A7" gives "42
    // / A7", while code "42" gives "42" alone. An id of 0 is replaced by the resource text before
    // this comparison.
    if (name == "ID" || name == "ID2") {
        const ZKString text =
            id() != 0 ? getString("id") : ZKString::fromResource(20172); // "Unassigned"
        if (name == "ID2" && text != getString("code"))
            return text + " / " + getString("code");
        return text;
    }
    if (name == "fullname" || name == "FULLNAME")
        return fullname(true);
    if (name == "zip")
        return getString("postcode");
    if (name == "city")
        return getString("town");
    if (name == "state")
        return getString("county");
    if (name == "birthday" || name == "joined" || name == "expires" || name == "renewed") {
        // Expiry and renewal dates hand getDateString a different resource id from the one used
        // for birthday and joined.
        const bool never = name == "expires" || name == "renewed";
        return getDateString(name, never ? 20131 : 20173, ZKString());
    }
    // Both texts are computed from the birthday; the second argument selects the age at the next
    // birthday.
    if (name == "age" || name == "agenextbirthday")
        return theDabrik.ageAsString(birthday(), name == "agenextbirthday");
    if (name == "gender") {
        const ZKString word = theDabrik.getTextInfo(TextInfo::TI_GENDER, gender());
        return word.isEmpty() ? ZKString::fromResource(20173) : word; // "Unknown"
    }
    if (name == "flags" || name == "status")
        return flagsText();
    // The prefix is 13 characters long, so "primarygroup_name" asks the group for "name". Without
    // a primary group the text is empty.
    if (name.startsWith("primarygroup_")) {
        const ContactGroup *group = getPrimaryGroup();
        return group ? group->getString(name.mid(13)) : ZKString();
    }
    if (name.startsWith("emergency_"))
        return emergencyText(name.mid(10));
    // Both prefixes are 6 characters long, so one cut serves both. The position in the word list
    // is the kind number and also the offset from the first group flag: "phone_mobile" leaves
    // "mobile", kind 2, tested with PhoneGroupFlag + 2. Reordering a list would therefore change
    // both the value read and the flag tested.
    if (name.startsWith("email_") || name.startsWith("phone_")) {
        const bool isEmail = name.startsWith("email_");
        static const char *const emailKinds[] = {"home", "business", "other"};
        static const char *const phoneKinds[] = {"home", "business", "mobile", "fax"};
        const ZKString rest = name.mid(6);
        const int kind = isEmail ? wordIndex(emailKinds, rest) : wordIndex(phoneKinds, rest);
        if (kind < 0)
            return ZKString();
        // The group's value whatever the groups module says, as the cards always showed it.
        if (primarygroup() != 0 &&
            isGroupFlagSet((isEmail ? EmailGroupFlag : PhoneGroupFlag) + kind))
            if (const ContactGroup *group = getPrimaryGroup())
                return isEmail ? group->email(kind) : group->phone(kind);
        // Reached when there is no primary group, when its flag for this kind is not set, or when
        // the group cannot be found.
        return isEmail ? email(kind, false) : phone(kind, false);
    }
    if (name.startsWith("address_"))
        return addressText(name.mid(8));
    // The notes are loaded through a ContactNotes object on each request, not kept in this
    // contact; a failed load gives an empty text.
    if (name == "notes") {
        ContactNotes notes;
        return notes.load(id()) ? notes.text() : ZKString();
    }
    if (name == "PHOTO")
        return getPhotoFilename();
    if (name == "FULLEMERGENCYCONTACT")
        return emergencyBlock();
    // Unlike the prefixes above, "udf_" stays on the name handed over, so ContactData sees the
    // complete field name.
    if (name.startsWith("udf_")) {
        const ContactData *data = getData();
        return data ? data->getString(name) : ZKString();
    }
    return DataObject::getString(name);
}

// Joins the fixed flags and then the user-defined ones, separated by ", ". With flags() equal to
// 5, bits 0 and 2 are set, so the texts of definitions 0 and 2 follow the fixed ones.
ZKString Contact::flagsText() const
{
    ZKString text;
    // Testing for an empty text first keeps a separator from leading the list, whichever of the
    // two sources supplies the first item.
    const auto add = [&](const ZKString &item) {
        if (!text.isEmpty())
            text += ", ";
        text += item;
    };
    const zeviq::ZKStringArray fixed =
        fixedFlagTexts(1, [this](const ZKString &name) { return getBoolean(name, false); });
    for (int i = 0; i < fixed.size(); ++i)
        add(fixed[i]);
    const unsigned bits = flags();
    if (bits != 0) {
        zeviq::ZKArray<ContactFlag> definitions;
        theDabrik.getContactFlags(definitions);
        // The position of a definition is its bit number, so the order getContactFlags delivers
        // matters. A set bit without a definition is left out; a definition with an empty text
        // shows as "UserFlag2" for bit 2.
        for (int n = 0; n < definitions.size() && n < ContactFlag::MaxFlags; ++n)
            if (bits & (1u << n))
                add(definitions[n].text().isEmpty() ? ZKString::format("UserFlag%d", n)
                                                    : definitions[n].text());
    }
    return text;
}

// Expects the field name without "address_" and splits it into slot, field and an optional
// "_comma". For "home_all_comma" the slot is 0, the rest becomes "all_comma", and cutting the
// suffix leaves "all" with comma set.
ZKString Contact::addressText(const ZKString &text) const
{
    ZKString rest = text;
    // A name that begins with neither "primary_" nor a slot word keeps slot 0, with the whole text
    // as the field name.
    int slot = 0;
    const bool primary = rest.startsWith("primary_");
    if (primary) {
        slot = primaryaddress();
        rest = rest.mid(8);
    } else {
        for (int s = 0; s < Address::SlotCount; ++s)
            if (rest.startsWith(SlotWords[s])) {
                slot = s;
                rest = rest.mid(ZKString(SlotWords[s]).length());
                break;
            }
    }
    // Chooses between the group's and the contact's own address for a slot. Once the flag is set
    // and the group is found, the group's answer stands even if it is null. The range check
    // matters because the primary slot comes from primaryaddress() and not from SlotWords.
    const auto addressOf = [this](int s) -> const Address * {
        if (s < 0 || s >= Address::SlotCount)
            return nullptr;
        if (primarygroup() != 0 && isGroupFlagSet(s))
            if (const ContactGroup *group = getPrimaryGroup())
                return group->getAddress(s, false);
        return getAddress(s, true, false);
    };
    const Address *a = addressOf(slot);
    // The primary address falls back to the first slot that has one, in slot order. A slot named
    // explicitly gets no such fallback and gives an empty text.
    for (int s = 0; primary && !a && s < Address::SlotCount; ++s)
        a = addressOf(s);
    // The suffix is cut for every field but takes effect just for "all": "home_town_comma" gives
    // the plain town.
    const bool comma = rest.endsWith("_comma");
    if (comma)
        rest = rest.left(rest.length() - 6);
    if (!a)
        return ZKString();
    if (rest == "all") {
        // The address is built with line breaks, which the comma form then replaces: "1 High
        // St\nLeeds" becomes "1 High St, Leeds".
        ZKString lines = a->toString("\n");
        if (comma)
            lines.replaceAll("\n", ", ");
        return lines;
    }
    return a->getString(rest);
}

ZKString Contact::emergencyText(const ZKString &rest) const
{
    // The flag is set before the search, so that finding no link is remembered too and later
    // fields do not search again. Of several links, the first one is used.
    if (!m_emergencyLookedUp) {
        m_emergencyLookedUp = true;
        zeviq::ZKArray<EmergencyContact> links;
        EmergencyContact::loadRecordsContactFor(links, id());
        if (!links.isEmpty())
            m_emergency = std::make_unique<EmergencyContact>(links[0]);
    }
    if (!m_emergency)
        return ZKString();
    // The relationship is stored in the link itself; other names are answered by the linked
    // person's own getString. The link's id is the number of that person, not of this contact.
    if (rest == "relationship")
        return m_emergency->relationship();
    const Contact *person = theDabrik.findContact(m_emergency->id(), false);
    return person ? person->getString(rest) : ZKString();
}

// Builds the name, address and phones, leaving out empty parts. With everything present, a blank
// line stands before the address and before the home phone, and the mobile phone follows on the
// next line. Without an address the phones come directly below the name.
ZKString Contact::emergencyBlock() const
{
    ZKString text = getString("emergency_fullname");
    bool addressAdded = false;
    const ZKString address = getString("emergency_address_home_all");
    if (!address.isEmpty()) {
        if (!text.isEmpty())
            text += "\n\n";
        text += address;
        addressAdded = true;
    }
    for (const char *name : {"emergency_phone_home", "emergency_phone_mobile"}) {
        const ZKString phone = getString(name);
        if (phone.isEmpty())
            continue;
        if (!text.isEmpty())
            text += addressAdded ? "\n\n" : "\n";
        // Cleared after the first phone, so that just this one is set off from the address by a
        // blank line.
        addressAdded = false;
        text += phone;
    }
    return text;
}

bool Contact::getReportFields(zeviq::ZKArray<ReportField> &fields, bool first, bool second)
{
    fields.clear();
    for (const reportfielddef *def = ReportFieldDefs; def->fieldName; ++def) {
        // An entry is skipped when both arguments are true, its flag4 is 1 and its extra is not 0;
        // if either argument is false, the whole table is taken.
        if (first && second && def->flag4 == 1 && def->extra != 0)
            continue;
        ReportField field(*def);
        field.tableName(TableName);
        fields.add(field);
    }
    // User-defined fields are added when first is false, whatever second says. They carry the
    // table name of ContactData, because their values are not columns of the contact's table.
    if (!first) {
        zeviq::ZKArray<ContactUDF> definitions;
        ContactUDF::loadRecords(definitions, ZKString(), ZKString());
        for (int i = 0; i < definitions.size(); ++i) {
            ReportField field(definitions[i]);
            field.tableName(ContactData::TableName);
            fields.add(field);
        }
    }
    return true;
}
