// The postcode look-up database: the addresses of a local address file (its format is in
// docs/postcode-lookup.md), found by postcode.
#ifndef PELLOCK_PLDATABASE_H
#define PELLOCK_PLDATABASE_H

#include <memory>
#include <mutex>

#include "pellock/PLAddress.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

namespace Pellock {

class PLDatabase {
public:
    // Kinds of database and of look-up.
    enum { TypeAddressFile = 1 };
    enum { LookupPostcode = 2 };

    // Where the installation's address file is named: the machine-wide value "addressfile"
    // of this configuration key; without it, "addresses.txt" in its data folder.
    static constexpr const char *ConfigKey = "Pellock";
    static constexpr const char *FileSetting = "addressfile";
    static constexpr const char *DefaultFileName = "addresses.txt";

    PLDatabase();
    ~PLDatabase();
    PLDatabase(const PLDatabase &) = delete;
    PLDatabase &operator=(const PLDatabase &) = delete;

    // Type 1 reads an address file: the one named by params, or with empty params the
    // installation's. A file that is missing, cannot be read or is not in the format leaves
    // the database closed, with a status that says why; one already open is closed first.
    zk_status_t open(int type, const zeviq::ZKString &params);
    void close();
    bool isOpen() const;
    // The path of the installation's address file, as the configuration gives it now.
    static zeviq::ZKString configuredFile();

    // Look-up kind 2: the addresses of a postcode, compared ignoring letter case and blanks,
    // in the order of the file. The array is emptied first; the status is ENOENT when no
    // address has the postcode, ZK_STATUS_INVALID_ARGUMENT for an empty postcode or another
    // kind, ZK_STATUS_NOT_OPEN while the database is closed.
    zk_status_t lookup(int kind, const zeviq::ZKString &key, zeviq::ZKArray<PLAddress> &addresses);

    // A postcode as the look-up compares it: upper case, blanks left out.
    static zeviq::ZKString normalisePostcode(const zeviq::ZKString &postcode);

    struct Index;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const Index> m_index;
};

} // namespace Pellock

#endif
