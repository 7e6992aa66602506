// The member sheet's photo and vehicle pages through the member editor, on a SQLite file and on
// the MariaDB test server: picture files up to the stored-photo limit, files that are no
// picture, a member created first, camera frames kept privately and deleted, and the vehicle
// list with its selection rules, the vehicle sheet and a removed vehicle kept with its
// previous owner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QFileDialog>
#include <QImage>
#include <QItemSelectionModel>
#include <QTableView>

#include "MemberSheetSupport.h"
#include "ModalAnswer.h"
#include "QMX.h"
#include "camvell/VideoCapture.h"
#include "dabrik/Contact.h"
#include "dabrik/Vehicle.h"
#include "fennick/AppDatabase.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardPhoto.h"
#include "members/MemberWizardVehicle.h"
#include "members/RecordListPage.h"
#include "members/VehicleWizard.h"
#include "members/VehicleWizardGeneral.h"
#include "zeviq/ZKQt.h"

using membertest::Script;
using zeviq::ZKString;
using Photo = MemberWizardPhoto;

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that the bytes compare exactly with a stored photo. A file that cannot
// be opened gives an empty string, just as an empty file does, so callers check for existence or
// for a non-empty result themselves.
std::string bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A JPEG picture, padded with zero bytes after its end to the size asked (0: as it comes).
void writeJpeg(const std::string &path, qint64 size = 0)
{
    // Eight by eight pixels keep the encoded file far below the sizes asked for, which leaves room
    // for the padding.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG"));
    if (size > 0) {
        const auto have = static_cast<qint64>(fs::file_size(path));
        ASSERT_LE(have, size);
        // If the encoder wrote 700 bytes and 30721 are asked for, 30021 zero bytes are appended.
        // JPEG data carries its own end marker, so the padded file still loads as a picture. The
        // temporary stream closes at the end of the statement, so the file has its full size when
        // the function returns.
        std::ofstream(path, std::ios::binary | std::ios::app) << std::string(size - have, '\0');
    }
}

// Finds a page by its class, so a test does not depend on the page's position in the sheet. A
// missing page gives a non-fatal failure and a null pointer, which is why callers assert the
// result before they use it.
template <class Page>
Page *pageOf(MemberWizard &sheet)
{
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (dynamic_cast<Page *>(sheet.GetPage(i)))
            return static_cast<Page *>(membertest::page(sheet, i));
    ADD_FAILURE() << "the sheet has no such page";
    return nullptr;
}

// The file dialog answered with a file (empty: cancelled); its filter is remembered.
std::function<bool(QWidget *)> chooseFile(const std::string &path, QStringList *filters,
                                          int *opened)
{
    // The path is copied into the handler, but filters and opened stay pointers to the test's own
    // variables, which have to live until the sheet has been driven.
    return [path, filters, opened](QWidget *box) {
        auto *dialog = qobject_cast<QFileDialog *>(box);
        // False leaves a box that is no file dialog unanswered by this handler.
        if (!dialog)
            return false;
        // Counted so that a test can tell one dialog from none or from a second one.
        ++*opened;
        if (filters)
            *filters = dialog->nameFilters();
        if (path.empty()) {
            dialog->reject();
        } else {
            zktest::chooseInFileDialog(dialog, QString::fromStdString(path));
        }
        return true;
    };
}

// Runs each test with the photo and vehicle modules switched on, and offers helpers that store a
// member and read its photo back through a freshly loaded contact.
class MemberPhotoVehicle : public membertest::MemberSheetTest {
protected:
    void SetUp() override
    {
        MemberSheetTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it is
        // checked here before install is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        install->module(Photo::ModulePhotos, true);
        install->module(MemberWizardVehicle::ModuleVehicles, true);
    }
    void TearDown() override
    {
        // The camera source may be a lambda that refers to local variables of the test body, and
        // those are gone by now. Clearing it keeps a later test from calling into them.
        VideoCapture::setSource({});
        MemberSheetTest::TearDown();
    }

    // Stores a member and returns its id. EXPECT is used because a fatal assertion cannot stand in
    // a function that returns a value.
    int member(const char *surname)
    {
        Contact c;
        c.name("Pat");
        c.surname(surname);
        EXPECT_TRUE(c.save(false));
        return c.id();
    }

    // Loads the contact anew, so the answer comes from what was saved and not from the sheet. A
    // contact that cannot be loaded gives a text of its own, so it is not mistaken for a member
    // without a photo, which gives an empty string.
    std::string storedPhoto(int id)
    {
        Contact c;
        if (!c.load(id))
            return "(no contact)";
        const std::string path = c.getPhotoFilename().toUtf8();
        // That name stands for no photo.
        if (fs::path(path).filename() == "default-photo.jpg")
            return std::string();
        return fs::is_regular_file(path) ? bytesOf(path) : std::string();
    }

    zktest::TempFolder files;
};

// The limit is 30 x 1024 = 30720 bytes and counts just for photos held in the database: 30720
// bytes are taken there, 30721 are refused, and the same 30721 are taken when photos are kept in
// files.
TEST_P(MemberPhotoVehicle, PictureFilesUpToTheLimitAndLargerOnesOnlyWhereFilesHoldThePhotos)
{
    const struct {
        qint64 bytes;
        bool inDatabase;
        bool taken;
    } cases[] = {{30720, true, true}, {30721, true, false}, {30721, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + (c.inDatabase ? " in the database" : " in files"));
        // Set on every pass, before the sheet opens, because all the cases share one database and
        // its options.
        ASSERT_EQ(theAppDB.setOptionInteger("options", "StorePhotosInFiles", c.inDatabase ? 0 : 1),
                  0u);
        // The second and third case use the same name. writeJpeg saves the picture over the old
        // file before it pads, so the size comes out right again and the zeros do not add up.
        const std::string picture = files.file("photo" + std::to_string(c.bytes) + ".jpg");
        writeJpeg(picture, c.bytes);
        const int id = member(c.inDatabase ? "Indb" : "Infiles");
        QStringList filters;
        int opened = 0;
        bool shown = false;
        Script script;
        script.other = chooseFile(picture, &filters, &opened);
        // The showing notes what it sees in local variables, and the expectations follow once the
        // sheet has closed.
        script.showings = {[&](MemberWizard &sheet) {
            Photo *p = pageOf<Photo>(sheet);
            ASSERT_TRUE(p);
            membertest::click(p, Photo::IDC_FROMFILE);
            shown = p->m_picture.GetPicture()->IsLoaded() && p->m_path == ZKString(picture.c_str());
            // OK is pressed after a refused picture too, so that the check on the stored photo
            // proves the refusal and not merely an unsaved sheet.
            membertest::press(sheet, IDOK);
        }};
        membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(filters, QStringList{"Picture Files (*.gif *.jpg *.bmp)"});
        EXPECT_EQ(shown, c.taken);
        if (c.taken) {
            EXPECT_TRUE(script.texts.empty());
            EXPECT_EQ(storedPhoto(id), bytesOf(picture));
        } else {
            ASSERT_EQ(script.texts.size(), 1u);
            EXPECT_EQ(script.texts[0], "The image you have selected is too big to store in the "
                                       "database. Max size = 30K");
            EXPECT_EQ(storedPhoto(id), "");
        }
        // A file chosen from disk is the operator's: never deleted.
        EXPECT_TRUE(fs::exists(picture));
    }
}

// Both files carry the .jpg ending and so pass the dialog's filter; it is their content that has
// to be refused.
TEST_P(MemberPhotoVehicle, AFileThatIsNoPictureIsNeitherShownNorStored)
{
    const std::string text = files.file("letter.jpg");
    std::ofstream(text) << "Dear member, this is no picture.\n";
    const std::string empty = files.file("empty.jpg");
    // The braces matter: with round brackets this line would declare a new stream called empty and
    // create no file.
    std::ofstream{empty};
    for (const std::string &path : {text, empty}) {
        SCOPED_TRACE(path);
        const int id = member("Nopicture");
        int opened = 0;
        // Both start as true, so a showing that never ran fails the expectations below.
        bool shown = true, changed = true;
        Script script;
        script.other = chooseFile(path, nullptr, &opened);
        script.showings = {[&](MemberWizard &sheet) {
            Photo *p = pageOf<Photo>(sheet);
            ASSERT_TRUE(p);
            membertest::click(p, Photo::IDC_FROMFILE);
            shown = p->m_picture.GetPicture()->IsLoaded();
            changed = p->m_changed;
            membertest::press(sheet, IDOK);
        }};
        membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(shown);
        EXPECT_FALSE(changed);
        EXPECT_EQ(script.texts,
                  std::vector<std::string>{"The file you have selected is not a picture."});
        EXPECT_EQ(storedPhoto(id), "");
    }
}

// Without a name the member cannot be made; No leaves the page as it was; Yes creates the member
// through Apply and goes on to the file dialog.
TEST_P(MemberPhotoVehicle, AMemberNotStoredYetIsCreatedFirstOrTheActionStops)
{
    // The last column tells whether a contact row must exist afterwards. The answer column is the
    // button given to the one message each case brings up.
    const struct {
        const char *name;
        bool named;
        const char *answer;
        bool created;
    } cases[] = {{"no name", false, "OK", false},
                 {"No to creating", true, "No", false},
                 {"Yes to creating", true, "Yes", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const long long before = count("select count(*) from contact");
        int opened = 0;
        int idAfter = -1;
        Script script;
        script.other = chooseFile("", nullptr, &opened);
        script.box = [&](const std::string &) { return std::string(c.answer); };
        script.showings = {[&](MemberWizard &sheet) {
            if (c.named) {
                CWnd *general = membertest::page(sheet, 0);
                membertest::type(general, MemberWizardGeneral::IDC_FORENAMES, "Newly");
                membertest::type(general, MemberWizardGeneral::IDC_SURNAME,
                                 QString("Made%1").arg(c.answer));
            }
            Photo *p = pageOf<Photo>(sheet);
            ASSERT_TRUE(p);
            membertest::click(p, Photo::IDC_FROMCAMERA);
            // Read while the sheet is open: the contact's id is 0 until the member has been
            // stored.
            idAfter = sheet.m_contact.id();
            membertest::press(sheet, IDCANCEL);
        }};
        membertest::drive(script, [&] { theApp.AddMember(nullptr); });
        ASSERT_EQ(script.texts.size(), 1u);
        EXPECT_NE(script.texts[0].find(c.named ? "Do you want to do this now?"
                                               : "but no name has been assigned"),
                  std::string::npos)
            << script.texts[0];
        EXPECT_EQ(idAfter != 0, c.created);
        // The sheet was cancelled in all three cases, so the extra row after Yes also shows that
        // cancelling does not take back a member already created.
        EXPECT_EQ(count("select count(*) from contact"), before + (c.created ? 1 : 0));
        (void)opened;
    }
}

// Each frame goes into a folder only the user can read; a second frame deletes the first, a
// cancelled sheet the second; a saved frame becomes the photo and its file goes. No camera:
// nothing changes.
TEST_P(MemberPhotoVehicle, CameraFramesArePrivateAndDeletedOnceReplacedCancelledOrSaved)
{
    std::vector<std::string> frames;
    bool camera = true;
    // Stands in for the camera: it is handed the path the program chose, writes a frame there and
    // returns whether one was taken. Keeping the paths lets the test look at files it did not name
    // itself.
    VideoCapture::setSource([&](const ZKString &path) {
        if (!camera)
            return false;
        frames.push_back(path.toUtf8());
        writeJpeg(frames.back());
        return true;
    });
    const int id = member("Camera");
    bool firstGone = false, secondThere = false;
    fs::perms folderMode{};
    Script cancelled;
    cancelled.showings = {[&](MemberWizard &sheet) {
        Photo *p = pageOf<Photo>(sheet);
        ASSERT_TRUE(p);
        membertest::click(p, Photo::IDC_FROMCAMERA);
        membertest::click(p, Photo::IDC_FROMCAMERA);
        // Guards the two index accesses that follow.
        ASSERT_EQ(frames.size(), 2u);
        // Checked while the sheet is still open, so the first frame's removal is due to the second
        // frame and not to the cancel.
        firstGone = !fs::exists(frames[0]);
        secondThere =
            fs::exists(frames[1]) && p->m_temporary && p->m_path == ZKString(frames[1].c_str());
        folderMode = fs::status(fs::path(frames[1]).parent_path()).permissions();
        membertest::press(sheet, IDCANCEL);
    }};
    membertest::drive(cancelled, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondThere);
    // The mask drops special bits such as the sticky bit; what remains must be exactly read, write
    // and search for the owner, with nothing for group or others.
    EXPECT_EQ(folderMode & fs::perms::all, fs::perms::owner_all);
    // The folder must be one of its own, not the temporary directory that programs share.
    EXPECT_NE(fs::path(frames[1]).parent_path(), fs::temp_directory_path());
    EXPECT_FALSE(fs::exists(frames[1]));
    EXPECT_EQ(storedPhoto(id), "");

    // The camera source stays in place and goes on filling this list, so clearing it makes the
    // next sheet's frame number 0.
    frames.clear();
    std::string taken;
    Script saved;
    saved.showings = {[&](MemberWizard &sheet) {
        Photo *p = pageOf<Photo>(sheet);
        ASSERT_TRUE(p);
        membertest::click(p, Photo::IDC_FROMCAMERA);
        ASSERT_EQ(frames.size(), 1u);
        // Copied before OK, because the frame's file is gone once the sheet has saved it.
        taken = bytesOf(frames[0]);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(saved, [&] { theApp.EditMember(id, nullptr); });
    // Without this check two empty strings would count as a stored photo.
    EXPECT_FALSE(taken.empty());
    EXPECT_EQ(storedPhoto(id), taken);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(fs::exists(frames[0]));

    // The source refers to this variable, so from here on it reports that no frame was taken.
    camera = false;
    ZKString pathBefore, pathAfter;
    bool modified = true;
    Script none;
    none.showings = {[&](MemberWizard &sheet) {
        Photo *p = pageOf<Photo>(sheet);
        ASSERT_TRUE(p);
        // The member has a photo by now, so the page may start with a path; the test compares it
        // before and after the click instead of expecting it to be empty.
        pathBefore = p->m_path;
        membertest::click(p, Photo::IDC_FROMCAMERA);
        pathAfter = p->m_path;
        modified = p->m_changed || p->IsModified();
        membertest::press(sheet, IDCANCEL);
    }};
    membertest::drive(none, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_EQ(pathAfter, pathBefore);
    EXPECT_FALSE(modified);
    EXPECT_EQ(storedPhoto(id), taken);
}

// Selects the given rows together. The list must name at least one row, since the first one is
// also used for the click.
void selectRows(CColorListCtrl &list, std::initializer_list<int> rows)
{
    QTableView *view = list.view();
    // The Select flag adds to what is selected, so the old selection has to go first.
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Selecting through the model sends no clicked signal, so it is sent by hand as a mouse click
    // would.
    emit view->clicked(view->model()->index(*rows.begin(), 0));
}

// Two rows selected: no edit, and remove takes the first. A cancelled vehicle sheet adds
// nothing; one confirmed adds the vehicle, stored with the member as owner. The removed vehicle
// keeps its row, its previous owner the member.
TEST_P(MemberPhotoVehicle, VehicleListSelectionAddingAndRemovingKeepsTheRemovedVehicle)
{
    const int id = member("Driver");
    int ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        Vehicle v;
        v.make(i == 0 ? "Austin" : "Bentley");
        v.plate(i == 0 ? "AUS 1" : "BEN 2");
        v.owner(id);
        ASSERT_TRUE(v.save());
        // Kept so that the removed vehicle can be looked up by its id after it has left the
        // member's list.
        ids[i] = v.id();
    }
    int sheets = 0;
    bool editWithTwo = true, removeWithTwo = false, editWithOne = false;
    int rowsAfterCancel = -1, rowsAfterAdd = -1;
    QString firstLeft;
    Script script;
    script.other = [&](QWidget *box) {
        auto *wizard = dynamic_cast<VehicleWizard *>(CWnd::FromHandlePermanent(box));
        if (!wizard)
            return false;
        // The first vehicle sheet is cancelled and the second is filled in and confirmed, matching
        // the two clicks on Add below.
        if (sheets++ == 0) {
            wizard->PressButton(IDCANCEL);
            return true;
        }
        CWnd *general = wizard->GetPage(0);
        membertest::type(general, VehicleWizardGeneral::IDC_MAKE, "Morris");
        membertest::type(general, VehicleWizardGeneral::IDC_PLATE, "MOR 3");
        membertest::press(*wizard, IDOK);
        return true;
    };
    script.showings = {[&](MemberWizard &sheet) {
        auto *p = pageOf<MemberWizardVehicle>(sheet);
        ASSERT_TRUE(p);
        ASSERT_EQ(p->m_list.GetItemCount(), 2);
        // Row 0 is the Austin and row 1 the Bentley. Removing with both selected must take just
        // the Austin, so the Bentley moves up to row 0.
        selectRows(p->m_list, {0, 1});
        editWithTwo = membertest::enabled(p, RecordListPage::IDC_EDIT);
        removeWithTwo = membertest::enabled(p, RecordListPage::IDC_REMOVE);
        membertest::click(p, RecordListPage::IDC_REMOVE);
        firstLeft = zeviq::toQString(p->m_list.GetItemText(0, 1));
        selectRows(p->m_list, {0});
        editWithOne = membertest::enabled(p, RecordListPage::IDC_EDIT);
        membertest::click(p, RecordListPage::IDC_ADD);
        rowsAfterCancel = p->m_list.GetItemCount();
        membertest::click(p, RecordListPage::IDC_ADD);
        rowsAfterAdd = p->m_list.GetItemCount();
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_EQ(sheets, 2);
    EXPECT_FALSE(editWithTwo);
    EXPECT_TRUE(removeWithTwo);
    EXPECT_EQ(firstLeft, "Bentley");
    EXPECT_TRUE(editWithOne);
    EXPECT_EQ(rowsAfterCancel, 1);
    EXPECT_EQ(rowsAfterAdd, 2);
    const std::string owned = " where owner = " + std::to_string(id);
    // The Bentley and the new Morris; the Austin no longer counts because its owner is now 0.
    EXPECT_EQ(count("select count(*) from vehicle" + owned), 2);
    EXPECT_EQ(count("select count(*) from vehicle" + owned +
                    " and make = 'Morris' and plate = "
                    "'MOR 3'"),
              1);
    const std::string removed = " where id = " + std::to_string(ids[0]);
    EXPECT_EQ(count("select owner from vehicle" + removed), 0);
    EXPECT_EQ(count("select previousowner from vehicle" + removed), id);
    EXPECT_EQ(count("select count(*) from vehicle where make = 'Austin'"), 1);
}

// The parameter names the database engine, so each test above runs once on each and carries the
// engine in its name.
INSTANTIATE_TEST_SUITE_P(Engines, MemberPhotoVehicle, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
