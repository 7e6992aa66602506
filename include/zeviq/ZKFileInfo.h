// zeviq::ZKFileInfo: what the file system says about one path.
#ifndef ZEVIQ_ZKFILEINFO_H
#define ZEVIQ_ZKFILEINFO_H

#include "zeviq/ZKString.h"

#include <cstdint>

namespace zeviq {

// What the file system says about one path, read when the object is made (links followed).
class ZKFileInfo {
public:
    explicit ZKFileInfo(const ZKString &path);

    const ZKString &path() const { return m_path; }
    bool exists() const { return m_exists; }
    bool isFile() const { return m_isFile; }
    bool isFolder() const { return m_isFolder; }
    int64_t size() const { return m_size; }
    // Seconds since 1970-01-01 UTC; 0 when the path does not exist.
    int64_t lastModified() const { return m_modified; }

    static bool exists(const ZKString &path);
    static bool isFile(const ZKString &path);
    static bool isFolder(const ZKString &path);
    // -1 when the path is not a file.
    static int64_t size(const ZKString &path);

private:
    ZKString m_path;
    bool m_exists = false;
    bool m_isFile = false;
    bool m_isFolder = false;
    int64_t m_size = -1;
    int64_t m_modified = 0;
};

} // namespace zeviq

#endif
