// One postal address of the postcode look-up library: property, street, locality, town,
// county and postcode.
#ifndef PELLOCK_PLADDRESS_H
#define PELLOCK_PLADDRESS_H

#include "zeviq/ZKString.h"

namespace Pellock {

// Holds the six parts of an address as plain text, stored as given without trimming or checking.
// Two addresses are equal when all six parts are; the postcode is compared as stored, not in the
// normalised form PLDatabase searches by.
class PLAddress {
public:
    PLAddress() = default;
    PLAddress(const zeviq::ZKString &property, const zeviq::ZKString &street,
              const zeviq::ZKString &locality, const zeviq::ZKString &town,
              const zeviq::ZKString &county, const zeviq::ZKString &postcode);

    // The getters return references into the address, so a result lasts only as long as the
    // address and shows later changes to it.
    const zeviq::ZKString &property() const { return m_property; }
    void property(const zeviq::ZKString &text) { m_property = text; }
    const zeviq::ZKString &street() const { return m_street; }
    void street(const zeviq::ZKString &text) { m_street = text; }
    const zeviq::ZKString &locality() const { return m_locality; }
    void locality(const zeviq::ZKString &text) { m_locality = text; }
    const zeviq::ZKString &town() const { return m_town; }
    void town(const zeviq::ZKString &text) { m_town = text; }
    const zeviq::ZKString &county() const { return m_county; }
    void county(const zeviq::ZKString &text) { m_county = text; }
    const zeviq::ZKString &postcode() const { return m_postcode; }
    void postcode(const zeviq::ZKString &text) { m_postcode = text; }

    void clear();
    bool isEmpty() const;
    // The non-empty parts in the order above, joined with the separator.
    zeviq::ZKString toString(const zeviq::ZKString &separator) const;

    friend bool operator==(const PLAddress &, const PLAddress &) = default;

private:
    // A new part must also be added to the constructor and to the list in toString; the defaulted
    // comparison picks it up by itself.
    zeviq::ZKString m_property;
    zeviq::ZKString m_street;
    zeviq::ZKString m_locality;
    zeviq::ZKString m_town;
    zeviq::ZKString m_county;
    zeviq::ZKString m_postcode;
};

} // namespace Pellock

#endif
