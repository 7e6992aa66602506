// The stock image record: its table, and where its picture is kept.
#include "dabrik/StockImage.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKString;

db::db_fielddef StockImage::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"item", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},        {"imageidx", db::DB_TYPE_INT32, 4, 0},
    {"imagetype", db::DB_TYPE_TEXT, 8, 0},    {"imagedata", db::DB_TYPE_BLOB, 0, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockImage::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "item,imageidx,type", 1},
    {nullptr, nullptr, 0},
};

namespace {

// The type that names files: what a file name or a row gives when it is safe, else "bin".
ZKString fileType(const ZKString &given)
{
    const ZKString safe = ContentFile::safeFileType(given.lower());
    return safe.isEmpty() ? ZKString("bin") : safe;
}

} // namespace

StockImage &StockImage::operator=(const StockImage &other)
{
    if (this != &other)
        DataRecord::operator=(other);
    return *this;
}

void StockImage::clear()
{
    DataRecord::clear();
    m_file.release();
    m_file.setChanged(false);
}

bool StockImage::load(int value)
{
    clear();
    return loadById(value);
}

bool StockImage::load(int itemId, int index, int imageType)
{
    clear();
    return loadWhere(ZKString::format("where %s = %d and %s = %d and %s = %d", identifier("item"),
                                      itemId, identifier("imageidx"), index, identifier("type"),
                                      imageType));
}

ZKString StockImage::extension(const ZKString &prefix) const
{
    return prefix + fileType(getString("imagetype", ZKString()));
}

ZKString StockImage::mirrorFilename() const
{
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    if (!config || config->getDataDir().isEmpty() || id() == 0)
        return ZKString();
    const ZKString folder = zeviq::ZKFilename::concatPaths(config->getDataDir(), "stockimage");
    const ZKString path = zeviq::ZKFilename::concatPaths(
        folder, ZKString("image_") + ZKString::valueOf(id()) + extension("."));
    // The name is made of a number and a checked type, so it cannot leave its folder.
    return zeviq::ZKFilename::dirname(path) == folder ? path : ZKString();
}

void StockImage::setImage(const ZKString &path, bool inPlace)
{
    m_file.release();
    set("imagetype", fileType(zeviq::ZKFilename::extension(path)));
    if (inPlace) {
        m_file.adopt(path);
    } else {
        std::string bytes;
        if (zeviq::ZKFile::readFile(path, bytes) == 0)
            m_file.makeTemporary("image", extension("."), ContentFile::temporaryFolder(), bytes,
                                 true);
    }
    m_file.setChanged(true);
    setChanged(true);
}

void StockImage::clearImage()
{
    m_file.release();
    m_file.setChanged(true);
}

bool StockImage::save(bool forceInsert)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const zeviq::ZKLocalTime now = DabrikClock::now();
    set("updated", now);
    const bool insert = !isLoaded() || forceInsert;
    if (insert) {
        set("created", now);
        // Before the picture is mirrored, so that the mirror file carries the row's id.
        const int next = db->getNextID(IdCounter, ZKString(), true);
        if (next == 0)
            return false;
        id(next);
    }
    if (m_file.isChanged()) {
        if (ContentFile::keptBesideDatabase()) {
            std::string bytes;
            const ZKString mirror = mirrorFilename();
            if (!m_file.isEmpty() && !mirror.isEmpty() &&
                zeviq::ZKFile::readFile(m_file.path(), bytes) == 0)
                ContentFile::writeBytes(mirror, bytes);
        } else if (!m_file.isEmpty()) {
            readFromFile(m_file.path());
        }
        m_file.setChanged(false);
    }
    if (insert)
        return db->insertRecord(*this) == 0;
    return db->updateRecord(*this, whereId()) == 0;
}

void StockImage::readFromFile(const ZKString &path)
{
    std::string bytes;
    if (zeviq::ZKFile::readFile(path, bytes) != 0)
        return;
    set("imagedata", zeviq::ZKBuffer(bytes.data(), bytes.size()));
    set("imagetype", fileType(zeviq::ZKFilename::extension(path)));
}

void StockImage::writeToFile(const ZKString &path) const
{
    const zeviq::ZKBuffer data = getValue("imagedata").toBuffer();
    if (!data.isEmpty())
        ContentFile::writeBytes(path, ContentFile::bytesOf(data));
}

ZKString StockImage::getImageFilename()
{
    if (!m_file.isEmpty())
        return m_file.path();
    if (id() == 0 || !load(id()))
        return ZKString();
    if (ContentFile::keptBesideDatabase()) {
        const ZKString mirror = mirrorFilename();
        if (!mirror.isEmpty())
            m_file.refer(mirror);
    } else {
        const zeviq::ZKBuffer data = getValue("imagedata").toBuffer();
        m_file.makeTemporary("image", extension("."), ContentFile::temporaryFolder(),
                             ContentFile::bytesOf(data), true);
    }
    if (m_file.isEmpty() || !zeviq::ZKFileInfo::isFile(m_file.path()))
        clearImage();
    return m_file.path();
}

bool StockImage::loadRecords(zeviq::ZKArray<StockImage> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockImage::loadRecords(zeviq::ZKList<StockImage> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockImage::loadRecordsForItem(zeviq::ZKArray<StockImage> &rows, int itemId)
{
    return loadRecords(
        rows, ZKString::format("where %s = %d", identifier("item"), itemId),
        ZKString::format("order by %s, %s", identifier("imageidx"), identifier("type")));
}

bool StockImage::loadRecordsForItemAndType(zeviq::ZKArray<StockImage> &rows, int itemId,
                                           int imageType)
{
    return loadRecords(rows,
                       ZKString::format("where %s = %d and %s = %d", identifier("item"), itemId,
                                        identifier("type"), imageType),
                       ZKString::format("order by %s", identifier("imageidx")));
}
