// The shared local file of photo and file records.
#include "dabrik/ContentFile.h"

#include "dabrik/Dabrik.h"
#include "zeviq/ZKBuffer.h"

#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKTempFile.h"

using zeviq::ZKString;

// Gives photo and file records a path on disk for their content. The path and the duty to delete
// the file sit in a Holder behind a shared pointer, so an owned file is removed when the last
// reference to it goes. find makes the choice: with a Dao or Jet database it refers to the stored
// path, otherwise it writes the record's bytes to a temporary file.
struct ContentFile::Holder {
    ZKString path;
    bool owned = false;
    ~Holder()
    {
        if (owned)
            zeviq::ZKFile::remove(path);
    }
};

const ZKString &ContentFile::path() const
{
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const ZKString none;
    return m_file ? m_file->path : none;
}

bool ContentFile::ownsFile() const { return m_file && m_file->owned; }

void ContentFile::refer(const ZKString &path)
{
    // A fresh holder is made instead of changing the present one, which other objects may still
    // share.
    auto holder = std::make_shared<Holder>();
    holder->path = path;
    m_file = std::move(holder);
}

void ContentFile::adopt(const ZKString &path)
{
    refer(path);
    m_file->owned = true;
}

bool ContentFile::makeTemporary(const ZKString &prefix, const ZKString &extension,
                                const ZKString &folder, const std::string &bytes, bool owned)
{
    // The former file is let go first, so after a failure this object refers to no file.
    release();
    auto holder = std::make_shared<Holder>();
    holder->path = zeviq::ZKTempFile::getTempFileName(prefix, extension, folder);
    if (holder->path.isEmpty())
        return false;
    // Deleted at once should the write fail; the caller's choice applies from then on.
    holder->owned = true;
    // Declared after the holder and so destroyed before it: on a failed write the file object is
    // gone by the time the holder deletes the path.
    zeviq::ZKFile file;
    if (file.open(holder->path, zeviq::ZKFile::Write | zeviq::ZKFile::Truncate) != 0 ||
        file.write(bytes) != 0)
        return false;
    file.close();
    holder->owned = owned;
    m_file = std::move(holder);
    return true;
}

// Accepts 1 to 8 lower-case letters or digits, which keeps dots and separators out of the file
// name: "jpg" passes, "JPG" and "tar.gz" give an empty text.
ZKString ContentFile::safeFileType(const ZKString &fileType)
{
    if (fileType.isEmpty() || fileType.length() > 8)
        return ZKString();
    for (int i = 0; i < fileType.length(); ++i) {
        const char16_t c = fileType.charAt(i);
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return ZKString();
    }
    return fileType;
}

bool ContentFile::writeBytes(const ZKString &path, const std::string &bytes)
{
    const ZKString folder = zeviq::ZKFilename::dirname(path);
    if (!folder.isEmpty())
        zeviq::ZKFolder::create(folder, true, zeviq::ZKFolder::PrivateMode);
    return zeviq::ZKFile::writeFileAtomically(path, bytes, 0600) == 0;
}

// Without a database the answer is false, which sends find to the record's bytes.
bool ContentFile::keptBesideDatabase()
{
    const db::DBGeneralDatabase *db = theDabrik.getDB();
    return db && (db->type() == db::DBDatabase::TypeDao || db->type() == db::DBDatabase::TypeJet);
}

ZKString ContentFile::temporaryFolder()
{
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    return config ? config->getTempDir() : ZKString();
}

ZKString ContentFile::extensionFor(const ZKString &fileType)
{
    const ZKString safe = safeFileType(fileType);
    return safe.isEmpty() ? ZKString() : ZKString(".") + safe;
}

std::string ContentFile::bytesOf(const zeviq::ZKBuffer &data)
{
    return std::string(reinterpret_cast<const char *>(data.data()), data.size());
}

void ContentFile::find(const ZKString &stored, const zeviq::ZKBuffer &data, const ZKString &prefix,
                       const ZKString &fileType, bool owned)
{
    // A stored path that is empty or names no existing file changes nothing here, and neither does
    // empty data in the other branch.
    if (keptBesideDatabase()) {
        if (!stored.isEmpty() && zeviq::ZKFileInfo::isFile(stored))
            refer(stored);
    } else if (!data.isEmpty()) {
        makeTemporary(prefix, extensionFor(fileType), temporaryFolder(), bytesOf(data), owned);
    }
}
