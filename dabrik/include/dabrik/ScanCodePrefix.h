// Scan-code prefixes: per kind of object, the prefix and the number of digits of the codes
// the suite generates, and the open job that writes the default prefixes.
#ifndef DABRIK_SCANCODEPREFIX_H
#define DABRIK_SCANCODEPREFIX_H

#include "dabrik/CodedRecord.h"
#include "zeviq/ZKLocalTime.h"

class ScanCodePrefix : public CodedRecord<ScanCodePrefix> {
public:
    static constexpr const char *TableName = "scancodeprefix";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    // The longest prefix the column holds.
    static constexpr int CodeLength = 8;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    ScanCodePrefix() = default;
    ScanCodePrefix(const ScanCodePrefix &) = default;
    ScanCodePrefix &operator=(const ScanCodePrefix &) = default;
    ~ScanCodePrefix() override = default;

    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    // 0: the default prefix of the kind, which every generator asks for.
    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int digits() const { return getInt32(zeviq::zkName<"digits">(), 0); }
    void digits(int value) { set(zeviq::zkName<"digits">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    using CodedRecord::load;
    bool load(int type, int id);

    zeviq::ZKString typeAsString() const { return getTypeAsString(type()); }
    static zeviq::ZKString getTypeAsString(int type);
    // The prefix of a kind and object; empty when there is none.
    static zeviq::ZKString getTypePrefix(int type, int id);
    // The number padded with zeros to the prefix's digits behind the prefix (never cut);
    // without a prefix row six digits and no prefix.
    static zeviq::ZKString generateCode(int number, int type, int id);

    // The open job "onAttach": writes the default prefix of every kind that has none, once
    // (option "tablecheck" / "ScanCodePrefix" level 6).
    static unsigned onAttach(void *argument);
};

#endif
