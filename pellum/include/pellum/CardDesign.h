// CardDesign: a stored card design (table carddesign), one row per card type and name, with
// the card file that holds the design.
#ifndef PELLUM_CARDDESIGN_H
#define PELLUM_CARDDESIGN_H

#include "dorvex/DBDataObject.h"
#include "zeviq/ZKString.h"

class CardType;

// On the SQLite file the card file lies in "carddesign/" beside the database and the row only
// lists it; on the servers the row's data holds it and the record reads it into a temporary
// file of its own.
class CardDesign : public db::DBDataObject {
public:
    static constexpr const char *TableName = "carddesign";
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    CardDesign() = default;
    CardDesign(const CardDesign &other);
    CardDesign &operator=(const CardDesign &other);
    ~CardDesign() override;

    zeviq::ZKString tableName() const override { return TableName; }
    bool getTableFieldDefs(db::db_fielddef *&defs) const override;
    bool getTableIndexDefs(db::db_indexdef *&defs) const override;
    using db::DBDataObject::getTableFieldDefs;
    using db::DBDataObject::getTableIndexDefs;

    int id() const { return getInt32("id", 0); }
    void id(int value) { set("id", value); }
    int type() const { return getInt32("type", 0); }
    void type(int value) { set("type", value); }
    zeviq::ZKString name() const { return getString("name", zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set("name", value); }

    // The row of the type and name; false without a database or when there is none.
    bool load(int type, const zeviq::ZKString &name);
    // Stores the design file (beside the database or in the row) when it changed, then inserts
    // the row (not loaded, or forced) or updates the row it was loaded as. Fails, storing
    // nothing, when the design file cannot be read or, on the SQLite file, moved to a new name.
    virtual bool save(bool force);

    // The file that holds the design, taken out of the row when needed; empty when none.
    zeviq::ZKString getFilename();
    // Lets go of the design file and takes a new, empty temporary file of its own.
    zeviq::ZKString generateTempFilename();
    // The design becomes a copy of the file.
    void setFile(const zeviq::ZKString &path);
    void clearFile();
    void setFileChanged(bool changed) { m_fileChanged = changed; }
    bool isFileChanged() const { return m_fileChanged; }
    const zeviq::ZKString &designFile() const { return m_file; }
    bool ownsFile() const { return m_ownsFile; }

    void readFromFile(const zeviq::ZKString &path);
    void writeToFile(const zeviq::ZKString &path) const;

    void clear() override;
    virtual void saveIdentifier();
    int savedType() const { return m_savedType; }
    const zeviq::ZKString &savedName() const { return m_savedName; }

    static bool exists(int type, const zeviq::ZKString &name);
    static bool exists(const CardType &type);

    // The design file beside an SQLite database for a type and name; empty for other
    // databases and when there is none.
    static zeviq::ZKString storedFilePath(int type, const zeviq::ZKString &name);

private:
    void releaseFile();

    int m_savedType = 0;
    zeviq::ZKString m_savedName;
    zeviq::ZKString m_file;
    bool m_ownsFile = false;
    bool m_fileChanged = false;
};

#endif
