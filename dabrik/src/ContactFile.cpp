// The contact file record: its definitions, numbering, size limit and where its content is
// kept.
#include "dabrik/ContactFile.h"

#include "dabrik/Dabrik.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKString;

db::db_fielddef ContactFile::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"fileno", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"data", db::DB_TYPE_BLOB, 0, 0},         {"filetype", db::DB_TYPE_TEXT, 8, 0},
    {"filename", db::DB_TYPE_TEXT, 256, 0},   {"filesize", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ContactFile::IndexDefs[] = {
    {"primary", "id,fileno", 1},
    {nullptr, nullptr, 0},
};

namespace {

ZKString whereFile(int id, int fileno)
{
    return ZKString::format("where %s = %d and %s = %d", DataObject::identifier("id"), id,
                            DataObject::identifier("fileno"), fileno);
}

} // namespace

void ContactFile::clear()
{
    DataRecord::clear();
    m_file.release();
    m_file.setChanged(false);
}

bool ContactFile::load(int id, int fileno) { return loadWhere(whereFile(id, fileno), true); }

ZKString ContactFile::storedFilename() const
{
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    if (!config || config->getDataDir().isEmpty() || id() == 0)
        return ZKString();
    return zeviq::ZKFilename::concatPaths(config->getDataDir(),
                                          ZKString::format("contactfile/%d-%d", id(), fileno()) +
                                              ContentFile::extensionFor(filetype()));
}

bool ContactFile::setFile(const ZKString &path)
{
    m_file.release();
    m_file.setChanged(true);
    setChanged(true);
    filename(zeviq::ZKFilename::basename(path));
    const int64_t size = zeviq::ZKFileInfo::size(path);
    filesize(size < 0 ? 0 : static_cast<int>(size));
    filetype(zeviq::ZKFilename::extension(path));
    std::string bytes;
    if (zeviq::ZKFile::readFile(path, bytes) != 0)
        return false;
    return m_file.makeTemporary("file", ContentFile::extensionFor(filetype()),
                                ContentFile::temporaryFolder(), bytes, true);
}

void ContactFile::clearFile()
{
    m_file.release();
    m_file.setChanged(true);
}

bool ContactFile::save(bool force)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db || id() == 0)
        return false;
    // The limit is on what this save stores: new content taken from a file, else what the
    // record holds.
    std::string content;
    const bool newContent = m_file.isChanged() && !m_file.isEmpty() &&
                            zeviq::ZKFile::readFile(m_file.path(), content) == 0;
    const int64_t size = newContent ? static_cast<int64_t>(content.size())
                                    : static_cast<int64_t>(getValue("data").toBuffer().size());
    if (size > MaxSize)
        return false;

    const bool insert = !isLoaded() || force || fileno() == 0;
    if (insert) {
        zeviq::ZKValue highest;
        const bool found =
            execute(ZKString::format("select max(%s) from %s where %s = %d", identifier("fileno"),
                                     identifier(TableName), identifier("id"), id()),
                    highest);
        fileno(found && !highest.isEmpty() ? highest.toInt32() + 1 : 1);
    }
    if (m_file.isChanged()) {
        if (newContent) {
            if (ContentFile::keptBesideDatabase()) {
                const ZKString stored = storedFilename();
                if (!stored.isEmpty())
                    ContentFile::writeBytes(stored, content);
            } else {
                set("data", zeviq::ZKBuffer(content.data(), content.size()));
                filesize(static_cast<int>(content.size()));
            }
        }
        m_file.setChanged(false);
    }
    if (insert)
        return saveRecord(SaveStandard, IdCounter, true);
    return saveRecord(SaveKeyed, IdCounter, false);
}

bool ContactFile::remove()
{
    if (!isLoaded())
        return false;
    return execute(ZKString("delete from ") + identifier(TableName) + " " +
                   whereFile(id(), fileno()));
}

bool ContactFile::readFromFile(const ZKString &path)
{
    std::string bytes;
    if (zeviq::ZKFile::readFile(path, bytes) != 0)
        return false;
    set("data", zeviq::ZKBuffer(bytes.data(), bytes.size()));
    filesize(static_cast<int>(bytes.size()));
    return true;
}

bool ContactFile::writeToFile(const ZKString &path) const
{
    const zeviq::ZKBuffer data = getValue("data").toBuffer();
    return !data.isEmpty() && ContentFile::writeBytes(path, ContentFile::bytesOf(data));
}

ZKString ContactFile::getFileFilename(bool deleteWithRecord)
{
    if (m_file.isEmpty() && isLoaded())
        m_file.find(storedFilename(), getValue("data").toBuffer(), "file", filetype(),
                    deleteWithRecord);
    return m_file.path();
}

bool ContactFile::loadRecordsForContact(zeviq::ZKArray<ContactFile> &files, int id, bool withData)
{
    files.clear();
    ZKString columns;
    if (withData) {
        columns = "*";
    } else {
        for (const db::db_fielddef *f = FieldDefs; f->name; ++f) {
            if (ZKString(f->name) == "data")
                continue;
            if (!columns.isEmpty())
                columns += ", ";
            columns += identifier(f->name);
        }
    }
    db::DBRecordSet rows;
    if (!execute(ZKString("select ") + columns + " from " + identifier(TableName) +
                     ZKString::format(" where %s = %d order by %s", identifier("id"), id,
                                      identifier("fileno")),
                 rows))
        return false;
    files.ensureCapacity(rows.rowCount());
    for (auto it = rows.iterator(); it.hasNext();) {
        it.next();
        files.add(ContactFile());
        files[files.size() - 1].loadCurrentRecord(rows);
    }
    return true;
}
