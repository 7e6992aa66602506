// Photos and files of contacts on a real database: the stored file of a file database and the
// blob of a server database, file numbers, the size limit, and the temporary copies with
// their mode and their one deletion.
#include "ContactTestSupport.h"

#include <sys/stat.h>

#include "dabrik/Contact.h"
#include "dabrik/ContactFile.h"
#include "dabrik/ContactPhoto.h"
#include "dabrik/Pass.h"
#include "zeviq/ZKFilename.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// Takes an absolute path, while tmp.read takes a name inside the temp folder. Binary mode keeps
// the byte count exact. A file that cannot be opened gives an empty string, so comparing it with
// the expected content fails rather than throws.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the tests on a file database and on a server database. isSqlite() picks the expectation: on
// SQLite the content is a file in a folder and the row holds no data, on the server it is a blob
// and paths lead to temporary copies.
class ContactFiles : public ContactTest {
protected:
    // A file of the given size in the temp folder.
    std::string sourceFile(const std::string &name, size_t size, char fill = 'x')
    {
        // Source files get a folder of their own, apart from the data and temp folders whose
        // content the tests check. Writing a name again must replace the earlier file, as a.txt is
        // written with several sizes.
        tmp.write("source/" + name, std::string(size, fill));
        return tmp.file("source/" + name);
    }
    static bool exists(const ZKString &path) { return std::filesystem::exists(path.toUtf8()); }
    // Permission bits with the set-id and sticky bits. A file that cannot be examined gives 0,
    // which never equals the expected 0600.
    static unsigned mode(const ZKString &path)
    {
        struct stat st {};
        return ::stat(path.toUtf8().c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
    long long storedBytes(int id, int fileno)
    {
        return count("select length(data) from contactfile where id = " + std::to_string(id) +
                     " and fileno = " + std::to_string(fileno));
    }
};

TEST_P(ContactFiles, SavedFileGoesToTheDataFolderOrTheBlob)
{
    // The upper-case extension is deliberate: the file name is kept as given, while the file type
    // and the stored name use lower case. Contact 12 with file number 1 therefore gives 12-1.pdf.
    const std::string report = sourceFile("Report.PDF", 1234, 'r');
    ContactFile file;
    file.id(12);
    ASSERT_TRUE(file.setFile(ZKString(report)));
    ASSERT_TRUE(file.save(false));
    EXPECT_EQ(1, file.fileno());

    // A second object is loaded so that the values checked come from the row and not from the
    // memory of the saved object.
    ContactFile read;
    ASSERT_TRUE(read.load(12, 1));
    EXPECT_EQ("Report.PDF", read.filename().toUtf8());
    EXPECT_EQ("pdf", read.filetype().toUtf8());
    EXPECT_EQ(1234, read.filesize());
    const std::string stored = tmp.file("data/contactfile/12-1.pdf");
    if (isSqlite()) {
        EXPECT_EQ(std::string(1234, 'r'), tmp.read("data/contactfile/12-1.pdf"));
        // The row of a file database carries no content. The path handed out is the stored file
        // itself, not a copy, so nothing temporary has to be deleted here.
        EXPECT_TRUE(read.getValue("data").toBuffer().isEmpty());
        EXPECT_EQ(ZKString(stored), read.getFileFilename(true));
    } else {
        EXPECT_FALSE(std::filesystem::exists(stored));
        EXPECT_EQ(1234, storedBytes(12, 1));
        // The blob is written to a temporary file for the shell to open.
        const ZKString local = read.getFileFilename(true);
        ASSERT_FALSE(local.isEmpty());
        EXPECT_EQ(std::string(1234, 'r'), readAll(local.toUtf8()));
        // Readable and writable by the owner alone, since the copy holds a contact's content in a
        // temp folder.
        EXPECT_EQ(0600u, mode(local));
        read.clear();
        EXPECT_FALSE(exists(local)) << "deleted with the record";
    }
}

TEST_P(ContactFiles, NewFilesTakeTheNextNumberOfTheirContact)
{
    // The gap at 2 is deliberate. Contact 7 must get 4, the highest number plus one; filling the
    // gap would give 2 and counting the rows would give 3.
    for (int fileno : {1, 3})
        exec("insert into contactfile (id, fileno, filename) values (7, " + std::to_string(fileno) +
             ", 'f')");
    struct Case {
        int contact;
        int expected;
    };
    // The order of the cases matters: contact 8 has no files at first and gets 1, and its second
    // file then gets 2. The rows of contact 7 do not influence it.
    for (const Case &c : {Case{7, 4}, Case{8, 1}, Case{8, 2}}) {
        ContactFile file;
        file.id(c.contact);
        ASSERT_TRUE(file.setFile(ZKString(sourceFile("a.txt", 10))));
        ASSERT_TRUE(file.save(false));
        EXPECT_EQ(c.expected, file.fileno()) << c.contact;
    }
    // Taking in a file works without a contact, but saving needs one. The refused save leaves the
    // file number at 0.
    ContactFile noContact;
    ASSERT_TRUE(noContact.setFile(ZKString(sourceFile("a.txt", 10))));
    EXPECT_FALSE(noContact.save(false));
    EXPECT_EQ(0, noContact.fileno());
}

TEST_P(ContactFiles, TheSizeLimitIsOnTheContentToStore)
{
    struct Case {
        const char *name;
        size_t size;
        bool saved;
    };
    // The limit is inclusive: 512000 bytes are stored and 512001 are refused.
    const Case cases[] = {
        {"exactly the limit", 512000, true},
        {"one byte more", 512001, false},
    };
    int contact = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContactFile file;
        // Each case has a contact of its own, 21 and then 22, so the file number would be 1 in
        // both and the name on disk ends in -1.bin.
        file.id(++contact);
        // Even the oversized file is accepted here; the limit takes effect in save.
        ASSERT_TRUE(file.setFile(ZKString(sourceFile("big.bin", c.size))));
        EXPECT_EQ(c.saved, file.save(false));
        // A refused save must leave neither a row nor a stored file behind, so both are checked
        // apart from the return value.
        const long long rows =
            count("select count(*) from contactfile where id = " + std::to_string(contact));
        EXPECT_EQ(c.saved ? 1 : 0, rows);
        const bool onDisk = std::filesystem::exists(
            tmp.file("data/contactfile/" + std::to_string(contact) + "-1.bin"));
        EXPECT_EQ(c.saved && isSqlite(), onDisk);
    }

    // A large file saved once can have its other columns saved again, and a small file
    // taken in instead of a large one is stored.
    ContactFile big;
    // The same object is used again after its refused save. The refusal must not use up a number:
    // the small file is found under number 1 below.
    big.id(30);
    ASSERT_TRUE(big.setFile(ZKString(sourceFile("big.bin", 600000))));
    EXPECT_FALSE(big.save(false));
    ASSERT_TRUE(big.setFile(ZKString(sourceFile("small.bin", 100))));
    ASSERT_TRUE(big.save(false));
    ContactFile loaded;
    ASSERT_TRUE(loaded.load(30, 1));
    EXPECT_EQ(100, loaded.filesize());
    // No new file is taken in between load and save, so this updates the existing row. The count
    // of 1 shows that no second row was added.
    loaded.filename("renamed.bin");
    EXPECT_TRUE(loaded.save(false));
    EXPECT_EQ(1, count("select count(*) from contactfile where id = 30"));
}

TEST_P(ContactFiles, CopiesShareOneTemporaryFileDeletedOnce)
{
    const std::string source = sourceFile("photo.JPG", 50, 'p');
    ContactPhoto photo;
    photo.id(5);
    // The photo is never saved in this test. Its path leads to a temporary copy of the content in
    // memory, which is why the checks are the same on both engines.
    ASSERT_TRUE(photo.setPhoto(ZKString(source)));
    const ZKString local = photo.getPhotoFilename();
    ASSERT_TRUE(exists(local));
    EXPECT_EQ(tmp.file("temp"), zeviq::ZKFilename::dirname(local).toUtf8());
    EXPECT_TRUE(local.endsWith(".jpg"));
    EXPECT_EQ(0600u, mode(local));
    EXPECT_EQ(std::string(50, 'p'), readAll(local.toUtf8()));

    {
        // Three records now refer to one file: photo, copy and assigned. photo.clear() leaves two
        // and copy.clear() leaves one. The second copy.clear() must not count again, or the file
        // would vanish while assigned still refers to it. The end of the block destroys assigned,
        // and the file goes with it.
        ContactPhoto copy(photo);
        ContactPhoto assigned;
        assigned = photo;
        EXPECT_EQ(local, copy.getPhotoFilename());
        EXPECT_EQ(local, assigned.getPhotoFilename());
        photo.clear();
        EXPECT_TRUE(exists(local)) << "the copies still refer to it";
        copy.clear();
        EXPECT_TRUE(exists(local));
        // A second clear of the same record does not delete it again or throw.
        copy.clear();
    }
    EXPECT_FALSE(exists(local)) << "deleted when the last copy let go";

    // A file given to a program is kept when asked.
    if (!isSqlite()) {
        // This part needs a blob, because a file database hands out the stored file itself and not
        // a temporary copy.
        ContactFile file;
        file.id(6);
        ASSERT_TRUE(file.setFile(ZKString(source)));
        ASSERT_TRUE(file.save(false));
        ZKString kept;
        {
            // The inner block destroys the record before the file is checked. With true the file
            // would go with the record, as in the first test; with false it has to outlive it.
            ContactFile read;
            ASSERT_TRUE(read.load(6, 1));
            kept = read.getFileFilename(false);
        }
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_TRUE(exists(kept));
        EXPECT_EQ(0600u, mode(kept));
        // Nothing else deletes a kept file, so the test removes it itself.
        std::filesystem::remove(kept.toUtf8());
    }
}

TEST_P(ContactFiles, PhotoStoredAndShown)
{
    // Without a photo row the default photo of the photos folder stands in.
    ContactPhoto none;
    none.id(40);
    EXPECT_EQ(tmp.file("database/photos/default-photo.jpg"), none.getPhotoFilename().toUtf8());

    ContactPhoto photo;
    photo.id(41);
    ASSERT_TRUE(photo.setPhoto(ZKString(sourceFile("Me.PNG", 77, 'm'))));
    ASSERT_TRUE(photo.save(false));
    EXPECT_EQ("png", photo.filetype().toUtf8());

    // This record is not loaded. Its id is enough for getPhotoFilename to find the stored photo.
    ContactPhoto shown;
    shown.id(41);
    const ZKString path = shown.getPhotoFilename();
    EXPECT_EQ(std::string(77, 'm'), readAll(path.toUtf8()));
    if (isSqlite()) {
        // A photo is named by the contact id and the lower-case type, 41.png, without a file
        // number as contact files have.
        EXPECT_EQ(tmp.file("database/photos/contactphoto/41.png"), path.toUtf8());
        // Rows with null data and rows with empty data both fail the length condition, so the test
        // accepts either form of a row without content.
        EXPECT_EQ(0, count("select count(*) from contactphoto where id = 41 and length(data) > 0"));
    } else {
        EXPECT_EQ(77, count("select length(data) from contactphoto where id = 41"));
        EXPECT_EQ(0600u, mode(path));
        shown.clear();
        EXPECT_FALSE(exists(path));
    }
}

// A pass card shows its owner's photo; an owner without one shows the installation's
// default photo, and a pass without owner none.
TEST_P(ContactFiles, APassShowsItsOwnersPhotoOrTheDefault)
{
    // The loop fills the array by reference with the ids that save assigned. The first owner gets
    // a photo, the second stays without one.
    int owners[2] = {};
    for (int &id : owners) {
        Contact c;
        c.name("Pass");
        c.surname("Owner");
        ASSERT_TRUE(c.save(false));
        id = c.id();
    }
    ContactPhoto photo;
    photo.id(owners[0]);
    ASSERT_TRUE(photo.setPhoto(ZKString(sourceFile("Owner.JPG", 64, 'o'))));
    ASSERT_TRUE(photo.save(false));

    Pass unassigned;
    unassigned.code("P1");
    EXPECT_EQ("", unassigned.getPhotoFilename().toUtf8());
    EXPECT_EQ("", unassigned.getString("PHOTO").toUtf8());

    Pass withPhoto;
    withPhoto.code("P2");
    withPhoto.owner(owners[0]);
    const ZKString shown = withPhoto.getString("PHOTO");
    EXPECT_EQ(std::string(64, 'o'), readAll(shown.toUtf8()));
    // Equal paths show that the second call returns the result of the first, although one goes
    // through the PHOTO text and the other through the method. On a server database that path is a
    // temporary copy.
    EXPECT_EQ(shown, withPhoto.getPhotoFilename()) << "kept once found";

    Pass withoutPhoto;
    withoutPhoto.code("P3");
    withoutPhoto.owner(owners[1]);
    // This default comes from the install folder, whereas ContactPhoto itself falls back to the
    // default in the database's photos folder. The two are different files and must not be
    // swapped.
    EXPECT_EQ(tmp.file("install/default-photo.jpg"), withoutPhoto.getPhotoFilename().toUtf8());
}

TEST_P(ContactFiles, ListsWithoutDataAndRemove)
{
    for (int i = 0; i < 2; ++i) {
        ContactFile file;
        file.id(7);
        // Sizes 10 and 11 tell the two files apart, so the size of files[1] proves which one was
        // read.
        ASSERT_TRUE(file.setFile(ZKString(sourceFile("a.txt", 10 + i))));
        ASSERT_TRUE(file.save(false));
    }
    // A row of another contact, which must not appear in the list of contact 7.
    exec("insert into contactfile (id, fileno, filename) values (8, 1, 'other')");
    zeviq::ZKArray<ContactFile> files;
    ASSERT_TRUE(ContactFile::loadRecordsForContact(files, 7, false));
    ASSERT_EQ(2, files.size());
    EXPECT_EQ(1, files[0].fileno());
    EXPECT_EQ(2, files[1].fileno());
    EXPECT_EQ(11, files[1].filesize());
    EXPECT_FALSE(files[0].contains("data"));
    // The array still holds two records from the call before. A size of 2 shows that the list is
    // replaced and not appended to.
    ASSERT_TRUE(ContactFile::loadRecordsForContact(files, 7, true));
    EXPECT_EQ(2, files.size());
    // Asking for the data adds the column on the server engine alone; on SQLite it is left out
    // even when asked for.
    EXPECT_EQ(!isSqlite(), files[1].contains("data"));

    // Setting the key fields is not enough to delete a row: remove refuses a record that was not
    // loaded.
    ContactFile notLoaded;
    notLoaded.id(7);
    notLoaded.fileno(1);
    EXPECT_FALSE(notLoaded.remove());
    ASSERT_TRUE(files[0].remove());
    EXPECT_EQ(1, count("select count(*) from contactfile where id = 7"));
    // Removing deletes the row but leaves the object marked as loaded.
    EXPECT_TRUE(files[0].isLoaded());
}

// Parameterized tests run only when their suite is instantiated, so a new fixture needs such a
// line too.
DABRIK_ENGINE_TESTS(ContactFiles);

} // namespace
