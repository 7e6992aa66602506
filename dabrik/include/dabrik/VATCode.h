// VAT codes: a short code naming a VAT rate, held in thousandths of a percent.
#ifndef DABRIK_VATCODE_H
#define DABRIK_VATCODE_H

#include "dabrik/DataObject.h"

class VATCode : public DataRecord<VATCode> {
public:
    static constexpr const char *TableName = "vatcode";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    // The longest code the column holds.
    static constexpr int CodeLength = 4;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    VATCode() = default;
    VATCode(const VATCode &) = default;
    VATCode &operator=(const VATCode &) = default;
    ~VATCode() override = default;

    void clear() override;
    // Inserts a new record (or any, when forced), else updates the row under the code it
    // was read with; the loaded flag becomes the result. A code that cannot be stored (see
    // StoredCode.h) is refused without running anything.
    virtual bool save(bool force);
    // Not loaded: true. Else deletes the row; the loaded flag is cleared when it went.
    virtual bool remove();

    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }

    // The rate in thousandths of a percent, as given.
    void percentage(int thousandths) { set(zeviq::zkName<"percentage">(), thousandths); }
    // A percentage rounded to the nearest thousandth.
    void percentage(double percent);
    // A percentage written in decimal digits ("17.5", "2.03"), read exactly; a fourth
    // decimal rounds half away from zero. A text that is no such number stores 0.
    void percentage(const zeviq::ZKString &percent);
    int percentageAsInteger() const { return getInt32(zeviq::zkName<"percentage">(), 0); }
    double percentageAsDouble() const { return percentageAsInteger() / 1000.0; }
    // "17.5", "0.005", "20"; with the sign "17.5%".
    zeviq::ZKString percentageAsString(bool withSign) const;

    static bool loadRecords(zeviq::ZKArray<VATCode> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<VATCode> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    bool load(const zeviq::ZKString &code);

    bool operator==(const VATCode &other) const;
};

#endif
