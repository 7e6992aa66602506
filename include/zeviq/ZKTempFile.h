// zeviq::ZKTempFile: the temporary folder and names for temporary files in it.
#ifndef ZEVIQ_ZKTEMPFILE_H
#define ZEVIQ_ZKTEMPFILE_H

#include "zeviq/ZKString.h"

namespace zeviq {

class ZKTempFile {
public:
    // The system's temporary folder ($TMPDIR when it names a folder, else /tmp); with a
    // sub-folder name, that folder below it, created (mode 0700) when missing. Empty text
    // when the sub-folder cannot be made.
    static ZKString getTempDirectory(const ZKString &subFolder = ZKString());
    // A new, unique file in `folder` (the temporary folder when empty) whose name begins
    // with `prefix` and ends with `extension` (a missing leading dot is added). The file
    // is created empty and exclusively, with mode 0600, so nobody else can take the name
    // or read what the caller puts in it. Empty text on failure.
    static ZKString getTempFileName(const ZKString &prefix, const ZKString &extension,
                                    const ZKString &folder = ZKString());
};

} // namespace zeviq

#endif
