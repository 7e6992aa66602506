// The member sheet's files page through the member editor with real files, on a SQLite file
// and on the MariaDB test server: a file of exactly the limit stored byte for byte, also when
// it is gone from disk before OK, one byte more refused with the installation's message; a
// replaced file keeping its number; names with quotes, a line break, accents and ".." stored
// as they are; a file that cannot be read refused with a message naming it; a file the
// database refuses told and stored once by the next OK.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>

#include "MemberSheetSupport.h"
#include "QMX.h"
#include "TempFolder.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactFile.h"
#include "fennick/Fennick.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardFiles.h"
#include "zeviq/ZKFile.h"

using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKString;
using Rows = std::vector<std::vector<std::string>>;

namespace {

constexpr int Limit = 512000;

// Picks the file in the dialog's list, as a mouse does, so that a name the name field would
// read as several files (quotes) is taken whole. A vanishing file is deleted once chosen.
void pick(QFileDialog *dialog, const std::string &path, bool vanish)
{
    const QString file = QString::fromStdString(path);
    dialog->setDirectory(QString::fromStdString(std::filesystem::path(path).parent_path()));
    auto *view = dialog->findChild<QListView *>("listView");
    ASSERT_NE(view, nullptr);
    auto *model = qobject_cast<QFileSystemModel *>(view->model());
    ASSERT_NE(model, nullptr);
    // The model reads the folder on a thread of its own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    QModelIndex index = model->index(file);
    while (!index.isValid() && std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        index = model->index(file);
    }
    ASSERT_TRUE(index.isValid()) << path;
    view->selectionModel()->select(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(dialog->selectedFiles(), QStringList{file});
    static_cast<QDialog *>(dialog)->accept();
    if (vanish)
        std::filesystem::remove(path);
}

class FilesPage : public MemberSheetTest {
protected:
    void SetUp() override
    {
        MemberSheetTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        install->module(MemberWizard::ModuleContactFiles, true);
        Contact c;
        c.name("Fay");
        c.surname("Filer");
        ASSERT_TRUE(c.save(false));
        id = c.id();
    }
    // Bytes of every value, so that a copy that drops or changes any shows.
    static std::string content(size_t size, char fill)
    {
        std::string bytes(size, fill);
        for (size_t i = 0; i < size; i += 97)
            bytes[i] = static_cast<char>(i % 251);
        return bytes;
    }
    std::string file(const std::string &name, size_t size, char fill = 'f')
    {
        tmp.write(name, content(size, fill));
        return tmp.file(name);
    }
    // What the database keeps of a file: its name, size and bytes.
    std::tuple<std::string, int, std::string> stored(int fileno)
    {
        ContactFile f;
        if (!f.load(id, fileno))
            return {"(none)", -1, ""};
        std::string bytes;
        const ZKString local = f.getFileFilename(true);
        if (!local.isEmpty())
            zeviq::ZKFile::readFile(local, bytes);
        return {f.filename().toUtf8(), f.filesize(), bytes};
    }
    // The sheet's file dialogs answered in turn with these files.
    void answerFiles(Script &script, std::vector<std::pair<std::string, bool>> &picks)
    {
        script.other = [&picks](QWidget *box) {
            auto *dialog = qobject_cast<QFileDialog *>(box);
            if (!dialog)
                return false;
            if (picks.empty()) {
                ADD_FAILURE() << "one file dialog too many";
                return false;
            }
            const auto [path, vanish] = picks.front();
            picks.erase(picks.begin());
            pick(dialog, path, vanish);
            return true;
        };
    }
    std::string fileRows()
    {
        return "select count(*) from contactfile where id = " + std::to_string(id);
    }

    zktest::TempFolder tmp;
    int id = 0;
};

TEST_P(FilesPage, FilesUpToTheLimitAreStoredAsChosenAndALargerOneIsRefused)
{
    const std::string exact = file("exact.bin", Limit);
    const std::string over = file("over.bin", Limit + 1);
    const std::string empty = file("empty.txt", 0);
    std::vector<std::pair<std::string, bool>> picks = {
        {exact, false}, {over, false}, {empty, false}};
    Rows added, applied;
    Script script;
    answerFiles(script, picks);
    script.showings = {[&](MemberWizard &sheet) {
        auto *page = membertest::pageOf<MemberWizardFiles>(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(membertest::enabled(page, WizardEditList::IDC_ADDEXISTING));
        for (int i = 0; i < 3; ++i)
            membertest::click(page, WizardEditList::IDC_ADD);
        added = membertest::rows(*page);
        // The copy was taken when the file was chosen.
        std::filesystem::remove(exact);
        membertest::press(sheet, ID_APPLY_NOW);
        applied = membertest::rows(*page);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_TRUE(picks.empty());
    ASSERT_EQ(script.texts.size(), 1u);
    EXPECT_EQ(script.texts[0],
              theFennick.loadString("Message", "filetoobigfordb", ZKString()).toUtf8());
    EXPECT_FALSE(script.texts[0].empty());
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0][0], "0");
    EXPECT_EQ(added[0][1], "exact.bin");
    EXPECT_EQ(added[0][2], "500.0 KB");
    EXPECT_EQ(added[1][1], "empty.txt");
    EXPECT_EQ(added[1][2], "0 bytes");
    // Numbered by the save and shown so without reading the list again.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0][0], "1");
    EXPECT_EQ(applied[1][0], "2");
    EXPECT_FALSE(applied[0][3].empty());

    EXPECT_EQ(count(fileRows()), 2);
    EXPECT_EQ(stored(1), std::make_tuple(std::string("exact.bin"), Limit, content(Limit, 'f')));
    EXPECT_EQ(std::get<1>(stored(2)), 0);
}

TEST_P(FilesPage, AReplacedFileKeepsItsNumberAndOddNamesAreStoredAsTheyAre)
{
    {
        ContactFile first;
        first.id(id);
        ASSERT_TRUE(first.setFile(ZKString(file("first.txt", 10, 'a'))));
        ASSERT_TRUE(first.save(false));
        ASSERT_EQ(first.fileno(), 1);
    }
    const std::vector<std::string> odd = {"it's \"quoted\".txt", "two\nlines.txt",
                                          "Ærøskøbing ünï.txt", "notes..2024..txt"};
    const std::string over = file("over.bin", Limit + 1);
    const std::string gone = file("gone.txt", 5);
    std::vector<std::pair<std::string, bool>> picks = {{over, false}, {gone, true}};
    picks.emplace_back(file(odd[0], 30, 'r'), false);
    for (size_t i = 1; i < odd.size(); ++i)
        picks.emplace_back(file(odd[i], 20 + i, 'o'), false);
    Rows before, refused, after;
    Script script;
    answerFiles(script, picks);
    script.showings = {[&](MemberWizard &sheet) {
        auto *page = membertest::pageOf<MemberWizardFiles>(sheet);
        ASSERT_NE(page, nullptr);
        before = membertest::rows(*page);
        membertest::clickRow(*page, 0);
        // Too large, then unreadable: the row stays as it was.
        membertest::click(page, WizardEditList::IDC_EDIT);
        membertest::click(page, WizardEditList::IDC_EDIT);
        refused = membertest::rows(*page);
        membertest::click(page, WizardEditList::IDC_EDIT);
        for (size_t i = 1; i < odd.size(); ++i)
            membertest::click(page, WizardEditList::IDC_ADD);
        after = membertest::rows(*page);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_TRUE(picks.empty());
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0][0], "1");
    EXPECT_EQ(before[0][1], "first.txt");
    EXPECT_EQ(refused, before);
    ASSERT_EQ(script.texts.size(), 2u);
    EXPECT_NE(script.texts[1].find("gone.txt"), std::string::npos) << script.texts[1];
    ASSERT_EQ(after.size(), odd.size());
    EXPECT_EQ(after[0][0], "1");
    EXPECT_EQ(after[0][1], odd[0]);

    EXPECT_EQ(count(fileRows()), static_cast<long long>(odd.size()));
    EXPECT_EQ(stored(1), std::make_tuple(odd[0], 30, content(30, 'r')));
    for (size_t i = 1; i < odd.size(); ++i) {
        SCOPED_TRACE(odd[i]);
        EXPECT_EQ(stored(static_cast<int>(i) + 1),
                  std::make_tuple(odd[i], static_cast<int>(20 + i), content(20 + i, 'o')));
    }
}

// A file the database refuses at OK is told once and the row stays unsaved on the page shown
// again; the next OK stores it once, with the bytes taken when it was chosen.
TEST_P(FilesPage, ARefusedFileIsToldAndStoredOnceByTheNextOK)
{
    const std::string chosen = file("later.bin", 700);
    std::vector<std::pair<std::string, bool>> picks = {{chosen, false}};
    std::vector<std::string> toldFirst;
    long long rowsFirst = -1;
    Rows shownAgain;
    Script script;
    answerFiles(script, picks);
    script.showings = {[&](MemberWizard &sheet) {
                           auto *page = membertest::pageOf<MemberWizardFiles>(sheet);
                           ASSERT_NE(page, nullptr);
                           membertest::click(page, WizardEditList::IDC_ADD);
                           std::filesystem::remove(chosen);
                           membertest::press(sheet, IDOK);
                       },
                       [&](MemberWizard &sheet) {
                           toldFirst = script.texts;
                           rowsFirst = count(fileRows());
                           auto *page = membertest::pageOf<MemberWizardFiles>(sheet);
                           ASSERT_NE(page, nullptr);
                           shownAgain = membertest::rows(*page);
                           allow();
                           membertest::press(sheet, IDOK);
                       }};
    refuse("insert", "contactfile");
    membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(toldFirst,
              std::vector<std::string>{"The member could not be saved. Please try again."});
    EXPECT_EQ(script.shown, 2);
    EXPECT_EQ(rowsFirst, 0);
    ASSERT_EQ(shownAgain.size(), 1u);
    EXPECT_EQ(shownAgain[0][0], "0");
    EXPECT_EQ(shownAgain[0][1], "later.bin");
    EXPECT_EQ(count(fileRows()), 1);
    EXPECT_EQ(stored(1), std::make_tuple(std::string("later.bin"), 700, content(700, 'f')));
    EXPECT_EQ(script.texts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, FilesPage, ::testing::Values("sqlite", "mariadb", "odbc"),
                         zktest::dbEngineName);

} // namespace
