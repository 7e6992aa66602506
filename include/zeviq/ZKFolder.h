// zeviq::ZKFolder: making, removing and listing folders.
#ifndef ZEVIQ_ZKFOLDER_H
#define ZEVIQ_ZKFOLDER_H

#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

#include <vector>

namespace zeviq {

class ZKFolder {
public:
    // For folders of one account's data: only the owner may list or enter them.
    static constexpr unsigned PrivateMode = 0700;

    // Creates the folder with `mode` less the umask; with `parents` the missing folders above
    // it too, with the same mode. An existing folder is success and keeps its mode.
    static zk_status_t create(const ZKString &path, bool parents = false, unsigned mode = 0777);
    // Removes an empty folder.
    static zk_status_t remove(const ZKString &path);
    // Names of the entries of a folder ("." and ".." left out), sorted; empty when the folder
    // cannot be read.
    static std::vector<ZKString> list(const ZKString &path);
};

} // namespace zeviq

#endif
