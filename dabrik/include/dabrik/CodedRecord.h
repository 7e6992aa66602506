// The record operations shared by records keyed by a code that every engine stores in one
// form: saved, removed and found by that form, and renamed through the key they were read with.
#ifndef DABRIK_CODEDRECORD_H
#define DABRIK_CODEDRECORD_H

#include "dabrik/DataObject.h"
#include "dabrik/StoredCode.h"

// T names CodeLength (the column's width) and IdCounter, and has code() and code(text).
template <class T>
class CodedRecord : public DataRecord<T> {
public:
    // The saved key follows the record, so a new record is removed by nothing.
    void clear() override
    {
        DataRecord<T>::clear();
        this->saveIdentifier();
    }
    // Stores the code in its stored form (false for a code that has none) and finds a loaded
    // row by the key it was read with, so the code itself may have changed.
    virtual bool save(bool force)
    {
        T &self = static_cast<T &>(*this);
        const zeviq::ZKString stored = dabrik::storedCode(self.code(), T::CodeLength);
        if (stored.isEmpty())
            return false;
        if (stored != self.code())
            self.code(stored);
        if (!this->saveRecord(DataObject::SaveKeyed, T::IdCounter, force))
            return false;
        this->saveIdentifier();
        return true;
    }
    // A record that was never loaded has no row: true, and nothing is deleted.
    virtual bool remove()
    {
        if (!this->isLoaded())
            return true;
        return this->removeRecord(DataObject::RemoveKeepRecord, this->whereSavedKey());
    }

    // Ordered by code unless an order is given.
    static bool loadRecords(zeviq::ZKArray<T> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order)
    {
        return DataRecord<T>::loadRecords(records, where, byCode(order));
    }
    static bool loadRecords(zeviq::ZKList<T> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order)
    {
        return DataRecord<T>::loadRecords(records, where, byCode(order));
    }
    // A code without a stored form finds nothing.
    bool load(const zeviq::ZKString &code)
    {
        const zeviq::ZKString stored = dabrik::storedCode(code, T::CodeLength);
        if (stored.isEmpty()) {
            this->setLoaded(false);
            return false;
        }
        return this->loadByKey("code", stored);
    }

    bool operator==(const T &other) const
    {
        return dabrik::sameCode(static_cast<const T &>(*this).code(), other.code(), T::CodeLength);
    }

private:
    static zeviq::ZKString byCode(const zeviq::ZKString &order)
    {
        return order.isEmpty() ? zeviq::ZKString("order by code") : order;
    }
};

#endif
