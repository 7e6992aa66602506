// The pattern the club web site's records share: a key of an id, or of a site and an id,
// remembered as it was at the last load or save, so that a record whose key was changed in
// memory still updates and removes its own row.
#ifndef DABRIK_WSRECORD_H
#define DABRIK_WSRECORD_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

// Keyed by id alone. A new record takes the next id of T::IdCounter whatever id it held.
template <class T>
class WSRecord : public DataRecord<T> {
public:
    int id() const { return this->getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { this->set(zeviq::zkName<"id">(), value); }
    zeviq::ZKLocalTime created() const { return this->getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return this->getTime(zeviq::zkName<"updated">()); }
    // The id of the last load or save; 0 before.
    int rememberedId() const { return this->getSavedIdentifier("id").toInt32(); }

    // Empties the values and the remembered key; id 0.
    void clear() override
    {
        DataRecord<T>::clear();
        this->saveIdentifier();
        id(0);
        this->setChanged(false);
    }
    virtual bool load(int id) { return this->loadCheckedById(id, true); }
    virtual bool save() { return this->saveRow(T::IdCounter, false); }
    // Deletes the row of the remembered key; false, running nothing, when never loaded or
    // saved.
    virtual bool remove()
    {
        return this->isLoaded() &&
               this->removeRecord(DataObject::RemoveLoadedOnly, this->whereSavedKey());
    }
};

// Keyed by site and id; ids are not per site, the counter gives them on every site.
template <class T>
class WSSiteRecord : public WSRecord<T> {
public:
    int site() const { return this->getInt32(zeviq::zkName<"site">(), 0); }
    void site(int value) { this->set(zeviq::zkName<"site">(), value); }
    int rememberedSite() const { return this->getSavedIdentifier("site").toInt32(); }

    // Empties the values and the remembered key; site and id 0.
    void clear() override
    {
        WSRecord<T>::clear();
        site(0);
        this->setChanged(false);
    }
    virtual bool load(int site, int id)
    {
        return this->loadCheckedWhere(zeviq::ZKString::format("where %s = %d and %s = %d",
                                                              DataObject::identifier("site"), site,
                                                              DataObject::identifier("id"), id),
                                      true);
    }
    bool operator==(const WSSiteRecord &other) const
    {
        return site() == other.site() && this->id() == other.id();
    }

protected:
    // "where site = <site> and code = <quoted code>".
    bool loadSiteCode(int site, const zeviq::ZKString &code)
    {
        return this->loadCheckedWhere(
            zeviq::ZKString::format("where %s = %d and %s = ", DataObject::identifier("site"), site,
                                    DataObject::identifier("code")) +
                DataObject::quote(code),
            true);
    }
};

#endif
