// Resources by id: the program's module is searched before the library's, the library still
// answers for what only it has, and an id nobody has fails plainly.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "mfc/CDialog.h"
#include "mfc/CFrameWnd.h"
#include "mfc/Resources.h"

namespace {

constexpr UINT SHARED = 821; // in both modules
constexpr UINT LIBRARY_ONLY = 2000;
// No module is given this id, although both are filled when it is looked up.
constexpr UINT NOWHERE = 999;

// The fill is needed because a new QImage holds undefined pixels. One plain colour lets a single
// pixel tell which module an image came from.
QImage filled(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QIcon iconOf(QColor colour) { return QIcon(QPixmap::fromImage(filled(colour))); }

// Both modules are reached through static functions and outlive a test, so TearDown empties them.
// SHARED is put into both with different contents; a lookup that asked the library first would
// return blue and "library" for it.
class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        fill(program(), SHARED, "program", Qt::red);
        fill(library(), SHARED, "library", Qt::blue);
        fill(library(), LIBRARY_ONLY, "library", Qt::green);
    }
    void TearDown() override
    {
        program().clear();
        library().clear();
    }
    static mfc::ResourceModule &program() { return mfc::ResourceModule::program(); }
    static mfc::ResourceModule &library() { return mfc::ResourceModule::library(); }
    // Puts one resource of every kind under the same id, each carrying a mark of its owner. The
    // colour doubles as that mark: red gives the key R and the cross cursor, any other colour
    // gives L and the pointing hand. A new program entry must therefore be red, or its key and
    // cursor would look like the library's.
    static void fill(mfc::ResourceModule &m, UINT id, const char *who, QColor colour)
    {
        m.addMenu(id, {{CString(who), 0, {{"&Close", ID_FILE_CLOSE}}}});
        m.addAccelerators(
            id, {{FVIRTKEY, static_cast<WORD>(colour == Qt::red ? 'R' : 'L'), ID_FILE_CLOSE}});
        // The dialog has no function to build its page, which is enough here because it is looked
        // up and not shown.
        m.addDialog(id, {CString(who), CSize(10, 10), nullptr});
        m.addImage(id, filled(colour));
        m.addIcon(id, iconOf(colour));
        m.addCursor(id, QCursor(colour == Qt::red ? Qt::CrossCursor : Qt::PointingHandCursor));
    }
};

TEST_F(Resources, TheProgramsModuleAnswersFirstAndTheLibraryForWhatOnlyItHas)
{
    struct Case {
        UINT id;
        const char *who;
        QColor colour;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {SHARED, "program", Qt::red, Qt::CrossCursor},
        {LIBRARY_ONLY, "library", Qt::green, Qt::PointingHandCursor},
    };
    for (const Case &c : cases) {
        // The pointer checks are ASSERTs because the lines after them dereference the result; an
        // EXPECT would go on into a null pointer.
        ASSERT_NE(mfc::findMenu(c.id), nullptr) << c.id;
        EXPECT_EQ(mfc::findMenu(c.id)->front().text, CString(c.who)) << c.id;
        ASSERT_NE(mfc::findDialog(c.id), nullptr) << c.id;
        EXPECT_EQ(mfc::findDialog(c.id)->caption, CString(c.who)) << c.id;
        ASSERT_NE(mfc::findAccelerators(c.id), nullptr) << c.id;
        EXPECT_EQ(mfc::findAccelerators(c.id)->front().key, c.colour == Qt::red ? 'R' : 'L')
            << c.id;
        ASSERT_NE(mfc::findImage(c.id), nullptr) << c.id;
        EXPECT_EQ(mfc::findImage(c.id)->pixelColor(0, 0), c.colour) << c.id;
        // Asking for the pixmap at 4 x 4, the size it was made in, keeps scaling from changing the
        // pixel's colour.
        EXPECT_EQ(AfxLoadIcon(c.id).pixmap(4, 4).toImage().pixelColor(0, 0), c.colour) << c.id;
        EXPECT_EQ(AfxLoadCursor(c.id).shape(), c.cursor) << c.id;
    }
}

TEST_F(Resources, AnIdNobodyHasFailsPlainly)
{
    EXPECT_EQ(mfc::findMenu(NOWHERE), nullptr);
    EXPECT_EQ(mfc::findAccelerators(NOWHERE), nullptr);
    EXPECT_EQ(mfc::findDialog(NOWHERE), nullptr);
    EXPECT_EQ(mfc::findImage(NOWHERE), nullptr);
    EXPECT_TRUE(AfxLoadIcon(NOWHERE).isNull());
    CDialog dialog(NOWHERE);
    // Constructing a dialog with an unknown id is allowed, and the failure shows here as -1. No
    // modal answer is set up, so DoModal has to return without waiting for a user.
    EXPECT_EQ(dialog.DoModal(), -1);
    CFrameWnd frame; // never made: a frame without its menu fails before it has a window
    EXPECT_FALSE(frame.LoadFrame(NOWHERE));
    EXPECT_FALSE(frame.IsWindow());
}

} // namespace
