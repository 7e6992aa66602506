// XImageFileCache: pictures decoded from files and kept while each file stays as it was (the
// same path, size and modification time), so that loading an unchanged file again decodes
// nothing; the images loaded from it share the kept pixels.
#ifndef LINTREL_XIMAGEFILECACHE_H
#define LINTREL_XIMAGEFILECACHE_H

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include <QImage>

#include "lintrel/XImage.h"

class XImageFileCache {
public:
    // As XImage::load, from the kept picture while the file is unchanged.
    bool load(XImage &image, const zeviq::ZKString &path, unsigned id = 0);

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        QImage picture;
    };
    std::map<std::string, Entry> m_entries;
};

#endif
