// Pictures of stock items, several per item told apart by index and type: in a file under
// the data folder on file databases, in the row's blob on server databases, and in a local
// file for programs that show them.
#ifndef DABRIK_STOCKIMAGE_H
#define DABRIK_STOCKIMAGE_H

#include "dabrik/ContentFile.h"
#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

class StockImage : public DataRecord<StockImage> {
public:
    static constexpr const char *TableName = "stockimage";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 41;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    StockImage() = default;
    // A copy shares the local file: the last of them to let go of an owned one deletes it.
    StockImage(const StockImage &) = default;
    // Copies the values and the loaded flag; the target keeps its own local file and marks.
    StockImage &operator=(const StockImage &other);
    ~StockImage() override = default;

    // Also lets go of the local file.
    void clear() override;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int imageidx() const { return getInt32(zeviq::zkName<"imageidx">(), 0); }
    void imageidx(int value) { set(zeviq::zkName<"imageidx">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    // Cleared first.
    bool load(int id);
    bool load(int item, int imageidx, int type);
    // Mirrors a picture set or dropped since the last save (to the mirror file on a file
    // database, into the blob on a server), then inserts a new record (or any, when forced)
    // with the next id of counter 41 or updates the row of its id.
    virtual bool save(bool forceInsert);

    // Takes the picture of a file: inPlace makes that file the record's own (deleted when the
    // record lets go of it), else a temporary copy is made.
    void setImage(const zeviq::ZKString &path, bool inPlace);
    // A local file holding the stored picture (read again from the row when there is none);
    // empty without an id, a row or a picture.
    zeviq::ZKString getImageFilename();
    // Drops the picture; the next save mirrors that.
    void clearImage();
    // The blob from a file (nothing changes when it cannot be read), and into one.
    void readFromFile(const zeviq::ZKString &path);
    void writeToFile(const zeviq::ZKString &path) const;
    // The prefix and the image type that names files: 1 to 8 lower-case letters or digits,
    // "bin" for any other type.
    zeviq::ZKString extension(const zeviq::ZKString &prefix) const;
    // The file that mirrors the picture on a file database: "stockimage/image_<id>.<type>"
    // under the data folder; empty without a data folder or an id.
    zeviq::ZKString mirrorFilename() const;

    static bool loadRecords(zeviq::ZKArray<StockImage> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<StockImage> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    // In the order of imageidx, then type.
    static bool loadRecordsForItem(zeviq::ZKArray<StockImage> &rows, int item);
    static bool loadRecordsForItemAndType(zeviq::ZKArray<StockImage> &rows, int item, int type);

    // Whether the record has a picture that the next save mirrors.
    bool isImageChanged() const { return m_file.isChanged(); }

private:
    using ZKString = zeviq::ZKString;
    ContentFile m_file;
};

#endif
