// zeviq::ZKBinaryConfigFile: a configuration tree kept in the core library's binary file format.
#ifndef ZEVIQ_ZKBINARYCONFIGFILE_H
#define ZEVIQ_ZKBINARYCONFIGFILE_H

#include "trevik/zk_status.h"
#include "zeviq/ZKConfigKey.h"

namespace zeviq {

// A configuration tree kept in a file in the core library's own byte format
// (docs/binary-config-file.md). The file object is the top-level key of the tree.
// A file that is missing, cut short or damaged does not load: the tree stays empty,
// isLoaded() is false and the last status says why.
class ZKBinaryConfigFile : public ZKConfigKey {
public:
    // With `load` the file is read at once. `bufferSize` is the size of the blocks in which
    // the file is read. With `writeBack` the tree is written to the path when the object
    // goes away.
    explicit ZKBinaryConfigFile(const ZKString &path = ZKString(), bool load = true,
                                int bufferSize = 1024, bool writeBack = false);
    ~ZKBinaryConfigFile() override;

    zk_status_t load(const ZKString &path = ZKString());
    bool isLoaded() const { return m_loaded; }
    const ZKString &path() const { return m_path; }
    // Writes the tree in one atomic step to `path` (its own path when empty).
    zk_status_t writeToFile(const ZKString &path = ZKString());

    // The byte form of a tree, and a tree read back from it (false, the tree empty, when
    // the bytes are not a whole, undamaged file).
    static std::string encode(const ZKConfigKey &root);
    static bool decode(const std::string &bytes, ZKConfigKey &root);

    // Files larger than this are refused without being read.
    static constexpr int64_t MaxFileSize = 256LL * 1024 * 1024;

private:
    ZKString m_path;
    int m_bufferSize;
    bool m_writeBack;
    bool m_loaded = false;
};

} // namespace zeviq

#endif
