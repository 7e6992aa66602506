// What stat says about a path.
#include "zeviq/ZKFileInfo.h"

#include <sys/stat.h>

namespace zeviq {

// Takes one snapshot with stat, following symbolic links, so later changes to the path do not
// show. An empty path or any stat failure leaves the fields as they were initialised.
ZKFileInfo::ZKFileInfo(const ZKString &path) : m_path(path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(path.toUtf8().c_str(), &st) != 0)
        return;
    m_exists = true;
    m_isFile = S_ISREG(st.st_mode);
    m_isFolder = S_ISDIR(st.st_mode);
    // Only regular files have a size; folders and devices give -1.
    m_size = m_isFile ? static_cast<int64_t>(st.st_size) : -1;
    m_modified = static_cast<int64_t>(st.st_mtim.tv_sec);
}

bool ZKFileInfo::exists(const ZKString &path) { return ZKFileInfo(path).exists(); }
bool ZKFileInfo::isFile(const ZKString &path) { return ZKFileInfo(path).isFile(); }
bool ZKFileInfo::isFolder(const ZKString &path) { return ZKFileInfo(path).isFolder(); }
int64_t ZKFileInfo::size(const ZKString &path) { return ZKFileInfo(path).size(); }

} // namespace zeviq
