// Pass types: the prefix, entries, validity period and sale code of a kind of pass, and the
// pass codes drawn from the sequence of its prefix.
#ifndef DABRIK_PASSTYPE_H
#define DABRIK_PASSTYPE_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKMoney.h"

class PassType : public DataRecord<PassType> {
public:
    static constexpr const char *TableName = "passtype";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 17;
    // The counter whose sequences, one per prefix, number the pass codes.
    static constexpr int CodeCounter = 6;
    // The card type of the card-data row that a save keeps up to date: the pass card.
    static constexpr int CardType = 2;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum ExpiryUnit { Days = 0, Weeks = 1, Months = 2, Years = 3 };

    PassType() = default;
    PassType(int, const zeviq::ZKString &, const zeviq::ZKString &) {}
    PassType(const PassType &) = default;
    PassType &operator=(const PassType &) = default;
    ~PassType() override = default;

    void clear() override;
    // Stamps the record (the table has no stamp columns), inserts a new record (or any, when
    // forced) with an id from counter 17 when it has none, else updates it by id; then the
    // type's pass card-data row takes its description. The result is the pass type's alone.
    virtual bool save(bool force);
    virtual bool remove();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString prefix() const
    {
        return getString(zeviq::zkName<"prefix">(), zeviq::ZKString());
    }
    void prefix(const zeviq::ZKString &value) { set(zeviq::zkName<"prefix">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    int entryCount() const { return getInt32(zeviq::zkName<"entrycount">(), 0); }
    void entryCount(int value) { set(zeviq::zkName<"entrycount">(), value); }
    int expiryCount() const { return getInt32(zeviq::zkName<"expirycount">(), 0); }
    void expiryCount(int value) { set(zeviq::zkName<"expirycount">(), value); }
    ExpiryUnit expiryUnit() const
    {
        return static_cast<ExpiryUnit>(getInt32(zeviq::zkName<"expiryunit">(), 0));
    }
    void expiryUnit(ExpiryUnit value)
    {
        set(zeviq::zkName<"expiryunit">(), static_cast<int>(value));
    }
    bool ownerOnly() const { return getBoolean(zeviq::zkName<"owneronly">(), false); }
    void ownerOnly(bool value) { set(zeviq::zkName<"owneronly">(), value); }
    int assignment() const { return getInt32(zeviq::zkName<"assignment">(), 0); }
    void assignment(int value) { set(zeviq::zkName<"assignment">(), value); }
    zeviq::ZKString tcPurchase() const
    {
        return getString(zeviq::zkName<"tcpurchase">(), zeviq::ZKString());
    }
    void tcPurchase(const zeviq::ZKString &value);
    zeviq::ZKMoney entryValue() const { return getMoney(zeviq::zkName<"entryvalue">()); }
    void entryValue(const zeviq::ZKMoney &value) { set(zeviq::zkName<"entryvalue">(), value); }

    static bool loadRecords(zeviq::ZKArray<PassType> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<PassType> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

    bool doesNotExpire() const { return expiryCount() < 0; }
    zeviq::ZKString expiryAsString() const;
    zeviq::ZKString entryCountAsString() const;
    // The last valid day of a pass bought today, or starting on a later start day; empty
    // when passes of the type do not expire.
    zeviq::ZKDate getExpiryDate() const;
    zeviq::ZKDate getExpiryDate(const zeviq::ZKDate &start) const;
    // The prefix and the next number of its sequence, "%s%06d"; take moves the sequence on.
    // Empty when the database fails.
    zeviq::ZKString getNextCode(bool take) const;
    // The amount of the sale transaction code, looked up once; 0 without one.
    zeviq::ZKMoney feePurchase();

private:
    bool saveRow(bool force);

    zeviq::ZKMoney m_price;
    bool m_priceKnown = false;
};

#endif
