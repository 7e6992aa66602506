// The postcode look-up of the library object: the addresses of a postcode, of which the user
// chooses one.
#include "dabrik/Dabrik.h"

using zeviq::ZKString;

// Looks a postcode up in the opened address database and lets the installed chooser pick one of
// the addresses found. The caller's address is emptied first, so it stays empty whenever the
// look-up returns false.
bool Dabrik::canLookupPostcode() const { return m_postcodes.isOpen(); }

bool Dabrik::lookupPostcode(const ZKString &postcode, Pellock::PLAddress &address)
{
    address.clear();
    PostcodeChooser *chooser = m_postcodeChooser.load();
    if (!chooser || !canLookupPostcode() || postcode.isEmpty())
        return false;
    zeviq::ZKArray<Pellock::PLAddress> found;
    if (m_postcodes.lookup(Pellock::PLDatabase::LookupPostcode, postcode, found) != 0 ||
        found.isEmpty()) {
        chooser->showMessage("Postcode lookup failed");
        return false;
    }
    zeviq::ZKStringArray columns;
    columns.add("Address");
    std::vector<zeviq::ZKStringArray> rows;
    for (int i = 0; i < found.size(); ++i) {
        zeviq::ZKStringArray row;
        row.add(found[i].toString(", "));
        rows.push_back(row);
    }
    const int chosen = chooser->chooseRow("Select Address",
                                          "Select the address from the list below", columns, rows);
    // The rows were built in the order of `found`, so the chosen row number is also the address's
    // index; a number outside the list counts as no choice.
    if (chosen < 0 || chosen >= found.size())
        return false;
    address = found[chosen];
    return true;
}
