// Record of a contact's photo: in the blob on server databases, in a file of the photos
// folder on file databases, and in a local file for programs that show it.
#ifndef DABRIK_CONTACTPHOTO_H
#define DABRIK_CONTACTPHOTO_H

#include "dabrik/ContentFile.h"
#include "dabrik/DataObject.h"

class ContactPhoto : public DataRecord<ContactPhoto> {
public:
    static constexpr const char *TableName = "contactphoto";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    ContactPhoto() = default;
    // Copies refer to the same local file.
    ContactPhoto(const ContactPhoto &) = default;
    ContactPhoto &operator=(const ContactPhoto &) = default;
    ~ContactPhoto() override = default;

    // Also lets go of the local file.
    void clear() override;
    // Emptied first.
    bool load(int id) { return loadById(id, true); }
    // Stores content taken from a file, then updates a loaded record unless forced, else
    // inserts it.
    virtual bool save(bool force);

    // The contact's id.
    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString filetype() const { return getString(zeviq::zkName<"filetype">()); }
    // Kept in lower case.
    void filetype(const zeviq::ZKString &value) { set(zeviq::zkName<"filetype">(), value.lower()); }
    // "." and the file type.
    zeviq::ZKString extension() const { return ZKString(".") + filetype(); }

    // Takes the content of a file into a temporary copy, stored by the next save; false when
    // the file could not be read.
    bool setPhoto(const zeviq::ZKString &path);
    // Lets go of the local file; the content counts as changed.
    void clearPhoto();
    // A local file with the photo, or "default-photo.jpg" in the photos folder when the
    // contact has none. A record read already (with others, say) is not read again.
    zeviq::ZKString getPhotoFilename();
    // The blob from a file, and into one (nothing is written for an empty blob).
    bool readFromFile(const zeviq::ZKString &path);
    bool writeToFile(const zeviq::ZKString &path) const;

    // The file that holds the photo on a file database; empty without a photos folder.
    zeviq::ZKString storedFilename() const;

private:
    using ZKString = zeviq::ZKString;
    ContentFile m_file;
};

#endif
