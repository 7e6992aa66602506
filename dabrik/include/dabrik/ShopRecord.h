// The pattern the web shop's coded records share: an id from a counter, a code, and rows
// found by the id the record holds.
#ifndef DABRIK_SHOPRECORD_H
#define DABRIK_SHOPRECORD_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

// T names FillsCode: whether an empty code becomes the new id in eight digits.
template <class T>
class ShopRecord : public DataRecord<T> {
public:
    int id() const { return this->getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { this->set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString code() const
    {
        return this->getString(zeviq::zkName<"code">(), zeviq::ZKString());
    }
    void code(const zeviq::ZKString &value) { this->set(zeviq::zkName<"code">(), value); }
    zeviq::ZKLocalTime created() const { return this->getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return this->getTime(zeviq::zkName<"updated">()); }

    virtual bool load(const zeviq::ZKString &code) { return this->loadCheckedByKey("code", code); }
    virtual bool load(int id) { return this->loadCheckedById(id); }
    // A loaded record updates the row of its id; any other takes the counter's next id,
    // whatever it held, and is inserted.
    virtual bool save()
    {
        return this->saveRow(T::IdCounter, false, this->whereId(), [this] {
            if (T::FillsCode && code().isEmpty())
                code(zeviq::ZKString::format("%08d", id()));
        });
    }
    // Deletes the row of a loaded record's id; false, running nothing, for any other.
    virtual bool remove() { return this->removeRecord(DataObject::RemoveLoadedOnly); }
};

#endif
