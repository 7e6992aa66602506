// The local file that holds the content of a contact's photo or attached file: the stored
// file of a file database, or a temporary file that the record and its copies share and that
// is deleted once, when the last of them lets go of it.
#ifndef DABRIK_CONTENTFILE_H
#define DABRIK_CONTENTFILE_H

#include <memory>
#include <string>

#include "zeviq/ZKString.h"

namespace zeviq {
class ZKBuffer;
}

class ContentFile {
public:
    const zeviq::ZKString &path() const;
    bool isEmpty() const { return path().isEmpty(); }
    // Whether the file is a temporary file of the record, deleted when it lets go.
    bool ownsFile() const;
    // Content taken from a file, to be stored at the next save.
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // Lets go of the file (a temporary one is deleted once nobody refers to it) and forgets
    // the name.
    void release() { m_file.reset(); }
    // Refers to a file that is not the record's own.
    void refer(const zeviq::ZKString &path);
    // Takes a file over as the record's own: deleted when the last holder lets go.
    void adopt(const zeviq::ZKString &path);
    // A new temporary file (made exclusively, mode 0600) holding the bytes, in the folder;
    // false, with no file, when it cannot be made or written. owned: deleted when let go.
    bool makeTemporary(const zeviq::ZKString &prefix, const zeviq::ZKString &extension,
                       const zeviq::ZKString &folder, const std::string &bytes, bool owned);

    // The extension a file type may give a path: at most 8 lower-case letters and digits,
    // else none, so that no stored text can make a path leave its folder.
    static zeviq::ZKString safeFileType(const zeviq::ZKString &fileType);
    // Writes the bytes to the path (mode 0600 for a new file), creating its folder.
    static bool writeBytes(const zeviq::ZKString &path, const std::string &bytes);

    // File databases keep photos and attached files beside the database, not in the blob.
    static bool keptBesideDatabase();
    // The temporary folder of the attached library's configuration (none without one).
    static zeviq::ZKString temporaryFolder();
    // "." and the safe file type, or nothing.
    static zeviq::ZKString extensionFor(const zeviq::ZKString &fileType);
    static std::string bytesOf(const zeviq::ZKBuffer &data);

    // Finds the content after a load: the stored file beside a file database when it exists,
    // else a temporary file made from the record's blob.
    void find(const zeviq::ZKString &stored, const zeviq::ZKBuffer &data,
              const zeviq::ZKString &prefix, const zeviq::ZKString &fileType, bool owned);

private:
    struct Holder;
    std::shared_ptr<Holder> m_file;
    bool m_changed = false;
};

#endif
