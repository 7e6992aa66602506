#include "lintrel/XImageFileCache.h"

#include <system_error>

bool XImageFileCache::load(XImage &image, const zeviq::ZKString &path, unsigned id)
{
    const std::string key = path.toUtf8();
    std::error_code ec;
    const std::filesystem::path file(key);
    // Read before decoding: a file changed meanwhile no longer matches at the next load.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const std::filesystem::file_time_type modified =
        ec ? std::filesystem::file_time_type() : std::filesystem::last_write_time(file, ec);
    if (ec) {
        m_entries.erase(key);
        return image.load(path, id);
    }
    auto it = m_entries.find(key);
    if (it != m_entries.end() && it->second.size == size && it->second.modified == modified) {
        image.clear();
        image.adopt(it->second.picture, path, id);
        return true;
    }
    if (!image.load(path, id)) {
        m_entries.erase(key);
        return false;
    }
    m_entries[key] = Entry{size, modified, *image.image()};
    return true;
}
