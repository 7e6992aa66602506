// Record of the files attached to a contact, numbered per contact: the content in the blob
// on server databases, in a file of the data folder on file databases.
#ifndef DABRIK_CONTACTFILE_H
#define DABRIK_CONTACTFILE_H

#include "dabrik/ContentFile.h"
#include "dabrik/DataObject.h"

class ContactFile : public DataRecord<ContactFile> {
public:
    static constexpr const char *TableName = "contactfile";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    // The largest content a save stores.
    static constexpr int64_t MaxSize = 512000;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    ContactFile() = default;
    // Copies refer to the same local file.
    ContactFile(const ContactFile &) = default;
    ContactFile &operator=(const ContactFile &) = default;
    ~ContactFile() override = default;

    // Also lets go of the local file.
    void clear() override;
    // Emptied first.
    bool load(int id, int fileno);
    // Refused without a contact id, or when the content to store is larger than MaxSize.
    // A new record (or a forced one, or one without a number) takes the contact's next file
    // number and is inserted; else the record is updated.
    virtual bool save(bool force);
    // Deletes the row of a loaded record; the record and a stored file stay.
    virtual bool remove();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int fileno() const { return getInt32(zeviq::zkName<"fileno">(), 0); }
    void fileno(int value) { set(zeviq::zkName<"fileno">(), value); }
    zeviq::ZKString filename() const { return getString(zeviq::zkName<"filename">()); }
    void filename(const zeviq::ZKString &value) { set(zeviq::zkName<"filename">(), value); }
    int filesize() const { return getInt32(zeviq::zkName<"filesize">(), 0); }
    void filesize(int value) { set(zeviq::zkName<"filesize">(), value); }
    zeviq::ZKString filetype() const { return getString(zeviq::zkName<"filetype">()); }
    // Kept in lower case.
    void filetype(const zeviq::ZKString &value) { set(zeviq::zkName<"filetype">(), value.lower()); }
    zeviq::ZKString extension() const { return zeviq::ZKString(".") + filetype(); }

    // Takes the name, size, type and content of a file (into a temporary copy), stored by
    // the next save; false when the file could not be read.
    bool setFile(const zeviq::ZKString &path);
    // Lets go of the local file; the content counts as changed.
    void clearFile();
    // A local file with the content of a loaded record, empty when there is none. A
    // temporary one is deleted with the record only when asked, so that a program started on
    // it can still read it.
    zeviq::ZKString getFileFilename(bool deleteWithRecord);
    bool readFromFile(const zeviq::ZKString &path);
    bool writeToFile(const zeviq::ZKString &path) const;

    // The file that holds the content on a file database; empty without a data folder.
    zeviq::ZKString storedFilename() const;

    // The files of a contact by number; without data, every column but the blob.
    static bool loadRecordsForContact(zeviq::ZKArray<ContactFile> &files, int id, bool withData);

private:
    ContentFile m_file;
};

#endif
