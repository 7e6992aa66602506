// Scan codes: the texts that readers, scanners and keyboards deliver for the club's objects,
// each mapped to the kind and id of its owner, and the fixed internal command codes.
#ifndef DABRIK_SCANCODE_H
#define DABRIK_SCANCODE_H

#include "dabrik/CodedRecord.h"
#include "zeviq/ZKLocalTime.h"

class ScanCode : public CodedRecord<ScanCode> {
public:
    static constexpr const char *TableName = "scancode";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    // The longest code the column holds.
    static constexpr int CodeLength = 32;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The kinds of object a code stands for; the prefixes use the same numbers.
    enum Type {
        TypeInternal = 1,
        TypeContact = 2,
        TypePass = 3,
        TypeTransaction = 4,
        TypeVehicle = 5,
        TypeLoyaltyReward = 6,
        TypeStock = 7,
        TypeOrder = 8,
        TypeInvoice = 9,
        TypeQuote = 10,
        TypeEstimate = 11,
        TypeFacility = 12,
        TypeOrganisation = 13,
        TypeStockCategory = 14,
        TypeConference = 15,
        TypeConferenceDelegate = 16,
        TypeConferenceBooking = 17,
        TypeWebPage = 18,
    };

    ScanCode() = default;
    ScanCode(const ScanCode &) = default;
    ScanCode &operator=(const ScanCode &) = default;
    ~ScanCode() override = default;

    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int objid() const { return getInt32(zeviq::zkName<"objid">(), 0); }
    void objid(int value) { set(zeviq::zkName<"objid">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    // Held only in memory, for the internal codes.
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }

    // The row of a code, compared in its stored form; a code that cannot be stored is not
    // found, and nothing is run for it.
    using CodedRecord::load;
    // The code of an object.
    bool load(int type, int objid);

    // Codes are equal when their stored forms are.

    zeviq::ZKString typeAsString() const { return getTypeString(type()); }
    // A Windows colour value (blue in the high byte, red in the low).
    unsigned typeColor() const;

    static int getTypeCount() { return 23; }
    static zeviq::ZKString getTypeString(int type);
    // The internal command codes in their fixed order, as records of type 1 that are never
    // saved; with programNote the descriptions say which program a code is meant for.
    static void getInternalCodes(zeviq::ZKArray<ScanCode> &codes, bool programNote);
    static bool isInternalCode(const zeviq::ZKString &code);
};

#endif
