// The contact photo record: its definitions and where its content is kept.
#include "dabrik/ContactPhoto.h"

#include "dabrik/Dabrik.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKString;

db::db_fielddef ContactPhoto::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"data", db::DB_TYPE_BLOB, 0, 0},
    {"filetype", db::DB_TYPE_TEXT, 8, 0},     {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ContactPhoto::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

void ContactPhoto::clear()
{
    DataRecord::clear();
    m_file.release();
    m_file.setChanged(false);
}

ZKString ContactPhoto::storedFilename() const
{
    const ZKString photos = theDabrik.getPhotosDir();
    if (photos.isEmpty() || id() == 0)
        return ZKString();
    return zeviq::ZKFilename::concatPaths(photos, ZKString("contactphoto/") +
                                                      ZKString::valueOf(id()) +
                                                      ContentFile::extensionFor(filetype()));
}

bool ContactPhoto::setPhoto(const ZKString &path)
{
    m_file.release();
    m_file.setChanged(true);
    setChanged(true);
    filetype(zeviq::ZKFilename::extension(path));
    std::string bytes;
    if (zeviq::ZKFile::readFile(path, bytes) != 0)
        return false;
    return m_file.makeTemporary("photo", ContentFile::extensionFor(filetype()),
                                ContentFile::temporaryFolder(), bytes, true);
}

void ContactPhoto::clearPhoto()
{
    m_file.release();
    m_file.setChanged(true);
}

bool ContactPhoto::save(bool force)
{
    if (m_file.isChanged()) {
        if (ContentFile::keptBesideDatabase()) {
            std::string bytes;
            const ZKString stored = storedFilename();
            if (!m_file.isEmpty() && !stored.isEmpty() &&
                zeviq::ZKFile::readFile(m_file.path(), bytes) == 0)
                ContentFile::writeBytes(stored, bytes);
        } else if (!m_file.isEmpty()) {
            readFromFile(m_file.path());
        }
        m_file.setChanged(false);
    }
    return saveRecord(SaveStandard, IdCounter, force);
}

bool ContactPhoto::readFromFile(const ZKString &path)
{
    std::string bytes;
    if (zeviq::ZKFile::readFile(path, bytes) != 0)
        return false;
    set("data", zeviq::ZKBuffer(bytes.data(), bytes.size()));
    return true;
}

bool ContactPhoto::writeToFile(const ZKString &path) const
{
    const zeviq::ZKBuffer data = getValue("data").toBuffer();
    if (data.isEmpty())
        return false;
    return ContentFile::writeBytes(path, ContentFile::bytesOf(data));
}

ZKString ContactPhoto::getPhotoFilename()
{
    if (m_file.isEmpty() && id() != 0 && (isLoaded() || load(id())))
        m_file.find(storedFilename(), getValue("data").toBuffer(), "photo", filetype(), true);
    if (m_file.isEmpty()) {
        const ZKString photos = theDabrik.getPhotosDir();
        // Callers take a name ending in "default-photo.jpg" for no photo.
        m_file.refer(zeviq::ZKFilename::concatPaths(photos, "default-photo.jpg"));
    }
    return m_file.path();
}
