// The card design record: its table, its load and save with the design's card file, and the
// file that holds the design.
#include "pellum/CardDesign.h"

#include "pellum/CardType.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKTempFile.h"

#include <cstdio>

using zeviq::ZKString;

db::db_fielddef CardDesign::FieldDefs[] = {
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    // Design names compare exactly on every engine, as the registry compares them.
    {"name", db::DB_TYPE_TEXT, 128, db::DB_FIELD_EXACT_TEXT},
    {"filetype", db::DB_TYPE_TEXT, 8, 0},
    {"data", db::DB_TYPE_BLOB, 0, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef CardDesign::IndexDefs[] = {
    {"primary", "type,name", 1},
    {nullptr, nullptr, 0},
};

namespace {

bool isFileDatabase(const db::DBDatabase &db)
{
    return db.type() == db::DBDatabase::TypeDao || db.type() == db::DBDatabase::TypeJet;
}

ZKString whereKey(db::DBDatabase &db, int type, const ZKString &name)
{
    return ZKString::format("where type = %d and name = ", type) + db.sqlQuote(name);
}

// Design names become part of temporary file names; the unique part makes them apart, so a
// long name is cut.
ZKString tempPrefix(int type, const ZKString &name)
{
    return ZKString::format("carddesign-%d-", type) + CardType::fileNameOf(name).left(80) + "-";
}

} // namespace

bool CardDesign::getTableFieldDefs(db::db_fielddef *&defs) const
{
    defs = FieldDefs;
    return true;
}

bool CardDesign::getTableIndexDefs(db::db_indexdef *&defs) const
{
    defs = IndexDefs;
    return true;
}

CardDesign::CardDesign(const CardDesign &other) : db::DBDataObject(other) { *this = other; }

CardDesign &CardDesign::operator=(const CardDesign &other)
{
    if (this == &other)
        return *this;
    releaseFile();
    db::DBDataObject::operator=(other);
    m_savedType = other.m_savedType;
    m_savedName = other.m_savedName;
    m_fileChanged = other.m_fileChanged;
    // A temporary file is its record's own: the copy gets a file of its own, so that neither
    // deletes the other's.
    if (other.m_ownsFile && !other.m_file.isEmpty()) {
        std::string bytes;
        zeviq::ZKFile::readFile(other.m_file, bytes);
        generateTempFilename();
        if (!m_file.isEmpty() && zeviq::ZKFile::writeFileAtomically(m_file, bytes, 0600) != 0)
            releaseFile();
        m_fileChanged = other.m_fileChanged;
    } else {
        m_file = other.m_file;
        m_ownsFile = false;
    }
    return *this;
}

CardDesign::~CardDesign() { releaseFile(); }

void CardDesign::releaseFile()
{
    if (m_ownsFile && !m_file.isEmpty())
        zeviq::ZKFile::remove(m_file);
    m_file.clear();
    m_ownsFile = false;
}

void CardDesign::clear()
{
    db::DBDataObject::clear();
    releaseFile();
    m_fileChanged = false;
}

void CardDesign::saveIdentifier()
{
    m_savedType = type();
    m_savedName = name();
}

bool CardDesign::load(int type, const ZKString &name)
{
    clear();
    db::DBDatabase *db = thePellum.getDB();
    if (!db)
        return false;
    const bool found = db->getRecord(*this, whereKey(*db, type, name)) == 0;
    setLoaded(found);
    if (found)
        saveIdentifier();
    return found;
}

ZKString CardDesign::storedFilePath(int type, const ZKString &name)
{
    db::DBDatabase *db = thePellum.getDB();
    if (!db || !isFileDatabase(*db))
        return ZKString();
    const ZKString file = db->fileName();
    if (file.isEmpty())
        return ZKString();
    return zeviq::ZKFilename::dirname(file) + "/carddesign/" + ZKString::valueOf(type) + "-" +
           CardType::fileNameOf(name) + ".card";
}

ZKString CardDesign::getFilename()
{
    db::DBDatabase *db = thePellum.getDB();
    if (m_file.isEmpty() && isLoaded() && db) {
        if (isFileDatabase(*db)) {
            m_file = storedFilePath(type(), name());
            m_ownsFile = false;
        } else if (!generateTempFilename().isEmpty()) {
            writeToFile(m_file);
            m_fileChanged = false;
        }
    }
    if (!m_file.isEmpty() && !zeviq::ZKFileInfo::isFile(m_file)) {
        releaseFile();
        m_fileChanged = true;
    }
    return m_file;
}

ZKString CardDesign::generateTempFilename()
{
    releaseFile();
    const ZKString folder = thePellumConfig.getTempDir();
    if (!folder.isEmpty())
        zeviq::ZKFolder::create(folder, true);
    m_file = zeviq::ZKTempFile::getTempFileName(tempPrefix(type(), name()), ".card", folder);
    m_ownsFile = !m_file.isEmpty();
    m_fileChanged = true;
    return m_file;
}

void CardDesign::setFile(const ZKString &path)
{
    std::string bytes;
    const bool read = zeviq::ZKFile::readFile(path, bytes) == 0;
    generateTempFilename();
    // A file that cannot be read leaves no design file, so a save stores nothing.
    if (!read || m_file.isEmpty() || zeviq::ZKFile::writeFileAtomically(m_file, bytes, 0600) != 0)
        releaseFile();
    m_fileChanged = true;
    setChanged(true);
}

void CardDesign::clearFile()
{
    releaseFile();
    m_fileChanged = true;
}

void CardDesign::readFromFile(const ZKString &path)
{
    std::string bytes;
    if (zeviq::ZKFile::readFile(path, bytes) == 0)
        set("data", zeviq::ZKBuffer(bytes.data(), bytes.size()));
}

void CardDesign::writeToFile(const ZKString &path) const
{
    const zeviq::ZKBuffer bytes = getValue("data").toBuffer();
    if (bytes.isEmpty())
        return;
    zeviq::ZKFile file;
    if (file.open(path, zeviq::ZKFile::Write | zeviq::ZKFile::New, 0600) == 0)
        file.write(bytes.data(), bytes.size());
}

bool CardDesign::save(bool force)
{
    db::DBDatabase *db = thePellum.getDB();
    if (!db)
        return false;
    const bool onFile = isFileDatabase(*db);
    const bool update = isLoaded() && !force;
    const ZKString stored = onFile ? storedFilePath(type(), name()) : ZKString();
    const ZKString oldStored =
        onFile && update ? storedFilePath(m_savedType, m_savedName) : ZKString();
    const bool renamed = update && (m_savedType != type() || m_savedName != name());

    bool wroteStored = false, movedStored = false;
    if (m_fileChanged) {
        // A design file that cannot be read stores nothing: an empty design never replaces a
        // good one.
        std::string bytes;
        if (m_file.isEmpty() || zeviq::ZKFile::readFile(m_file, bytes) != 0)
            return false;
        if (onFile) {
            if (!stored.isEmpty()) {
                if (zeviq::ZKFolder::create(zeviq::ZKFilename::dirname(stored), true) != 0 &&
                    !zeviq::ZKFileInfo::isFolder(zeviq::ZKFilename::dirname(stored)))
                    return false;
                if (zeviq::ZKFile::writeFileAtomically(stored, bytes) != 0)
                    return false;
                wroteStored = true;
            }
        } else {
            set("data", zeviq::ZKBuffer(bytes.data(), bytes.size()));
        }
    } else if (onFile && renamed && !oldStored.isEmpty() && oldStored != stored &&
               zeviq::ZKFileInfo::isFile(oldStored)) {
        // The stored file follows the design's new name, so that it is still found.
        if (std::rename(oldStored.toUtf8().c_str(), stored.toUtf8().c_str()) != 0)
            return false;
        movedStored = true;
    }

    const zeviq::ZKLocalTime now = zeviq::ZKLocalTime::now();
    set("updated", now);
    unsigned status;
    if (!update) {
        set("created", now);
        status = db->insertRecord(*this);
    } else {
        status = db->updateRecord(*this, whereKey(*db, m_savedType, m_savedName));
    }
    if (status != 0) {
        if (movedStored)
            std::rename(stored.toUtf8().c_str(), oldStored.toUtf8().c_str());
        return false;
    }
    if (wroteStored && renamed && !oldStored.isEmpty() && oldStored != stored)
        zeviq::ZKFile::remove(oldStored);
    m_fileChanged = false;
    saveIdentifier();
    return true;
}

bool CardDesign::exists(int type, const ZKString &name)
{
    db::DBDatabase *db = thePellum.getDB();
    if (!db)
        return false;
    zeviq::ZKValue count;
    if (db->execute(
            ZKString::format("select count(*) from carddesign where type = %d and name = ", type) +
                db->sqlQuote(name),
            count) != 0)
        return false;
    return count.toInt64() > 0;
}

bool CardDesign::exists(const CardType &type) { return exists(type.type(), type.name()); }
