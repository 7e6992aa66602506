// zeviq::ZKFilename: text operations on file paths.
#ifndef ZEVIQ_ZKFILENAME_H
#define ZEVIQ_ZKFILENAME_H

#include "zeviq/ZKString.h"

namespace zeviq {

// Text operations on file paths; none of them touches the file system.
// Every path type uses "/" between levels on this platform; the type is kept so that
// callers can say which form they want and stay portable.
class ZKFilename {
public:
    enum PathType { PathNative = 0, PathSystem = 1, PathUrl = 2 };

    // Folder part: "a/b/c.txt" gives "a/b", "/c" gives "/", "c.txt" gives "".
    static ZKString dirname(const ZKString &path);
    // Last level: "a/b/c.txt" gives "c.txt".
    static ZKString basename(const ZKString &path);
    // Last level without its extension: "a/b/c.txt" gives "c".
    static ZKString nameWithoutExtension(const ZKString &path);
    // Extension without the dot: "c.tar.gz" gives "gz"; ".profile" and "c" give "".
    static ZKString extension(const ZKString &path);
    static bool isAbsolute(const ZKString &path);
    // Joins two paths with exactly one separator between them; an empty side gives the other.
    static ZKString concatPaths(const ZKString &first, const ZKString &second,
                                int type = PathSystem);
    // Collapses repeated separators and "." levels; ".." stays, as only the file system can
    // say what it means when links are involved.
    static ZKString fix(const ZKString &path, int type = PathNative);
};

} // namespace zeviq

#endif
