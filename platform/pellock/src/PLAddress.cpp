// A postal address of the postcode look-up library and its one-line form.
#include "pellock/PLAddress.h"

using zeviq::ZKString;

namespace Pellock {

// Stores the parts and joins them on request, with a separator only between parts that have text:
// property "1" and town "Leeds" with ", " give "1, Leeds".
PLAddress::PLAddress(const ZKString &property, const ZKString &street, const ZKString &locality,
                     const ZKString &town, const ZKString &county, const ZKString &postcode)
    : m_property(property), m_street(street), m_locality(locality), m_town(town), m_county(county),
      m_postcode(postcode)
{
}

void PLAddress::clear() { *this = PLAddress(); }

bool PLAddress::isEmpty() const { return toString(ZKString()).isEmpty(); }

ZKString PLAddress::toString(const ZKString &separator) const
{
    ZKString text;
    for (const ZKString *part :
         {&m_property, &m_street, &m_locality, &m_town, &m_county, &m_postcode}) {
        if (part->isEmpty())
            continue;
        // Looks at the text so far, not the position, so empty leading parts leave no separator at
        // the front.
        if (!text.isEmpty())
            text += separator;
        text += *part;
    }
    return text;
}

} // namespace Pellock
