// The library's entry points make it current for resources for their call: in a program that
// numbers a string and a dialog template as the library does, the open box shows the library's
// template and reads the library's strings by id, and the program's come back however the box
// was left.
#include "FennickTestSupport.h"

#include <functional>
#include <string>

#include <QLabel>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/SelectByListDialog.h"
#include "mfc/Resources.h"
#include "zeviq/ZKResource.h"

using fennicktest::DialogAnswers;
using zeviq::ZKString;

namespace {

constexpr unsigned SharedString = 20068;
const char *const ProgramText = "The program's own text";

// The program's own template under the list picker's id, for the length of the test.
struct ProgramListTemplate {
    ProgramListTemplate()
    {
        mfc::ResourceModule::program().addDialog(
            IDD_SELECT_BY_LIST,
            {"Program box", CSize(200, 100), [](QWidget *page) { new QLabel(page); }});
    }
    ~ProgramListTemplate() { mfc::ResourceModule::program().clear(); }
};

std::string listCaption()
{
    const mfc::DialogTemplate *found = mfc::findDialog(IDD_SELECT_BY_LIST);
    return found ? found->caption.toUtf8() : std::string();
}

TEST(EntryPoints, TheLibrarysResourcesComeFirstForTheCallAndTheProgramsAfterIt)
{
    fennicktest::Installation install;
    ASSERT_TRUE(theAppConfig.init(20002, nullptr, false, false));
    zeviq::ZKResourceModule program;
    program.loadFromString(ZKString(std::to_string(SharedString) + " = " + ProgramText + "\n"));
    const zeviq::ZKResourceGuard first(&program);
    const ProgramListTemplate programList;
    const std::string library = theFennick.getString(SharedString).toUtf8();
    ASSERT_NE(library, ProgramText);
    ASSERT_EQ(listCaption(), "Program box");

    zeviq::ZKStringArray columns, rows;
    columns.add("Name");
    rows.add("First");
    const struct {
        const char *box;
        std::function<int()> open;
    } entries[] = {
        {"Edit Amount",
         [] {
             zeviq::ZKMoney amount(2, 50);
             return theFennick.dlgEditAmount(amount, "How much?");
         }},
        {"Select date",
         [] {
             zeviq::ZKDate date;
             return theFennick.dlgSelectDate(date);
         }},
        {"Pick one",
         [&] {
             int index = -1;
             return theFennick.dlgSelectByList("Pick one", columns, rows, ";", index);
         }},
    };
    for (const int ending : {int(IDOK), int(IDCANCEL)}) {
        for (const auto &entry : entries) {
            SCOPED_TRACE(std::string(entry.box) + (ending == IDOK ? " OK" : " Cancel"));
            std::string title, text, listed, firstRow;
            DialogAnswers answers([&](QWidget *box) {
                title = box->windowTitle().toStdString();
                text = ZKString::fromResource(SharedString).toUtf8();
                listed = listCaption();
                if (auto *list = fennicktest::dialogOf<SelectByListDialog>(box)) {
                    firstRow = list->list().GetItemText(0, 0).toUtf8();
                    fennicktest::clickRow(list->list(), 0);
                }
                fennicktest::press(CWnd::FromHandlePermanent(box), ending);
            });
            EXPECT_EQ(entry.open(), ending);
            EXPECT_EQ(title, entry.box);
            EXPECT_EQ(text, library);
            EXPECT_EQ(listed, "Select...");
            if (title == "Pick one") {
                EXPECT_EQ(firstRow, "First");
            }
            EXPECT_EQ(ZKString::fromResource(SharedString).toUtf8(), ProgramText);
            EXPECT_EQ(listCaption(), "Program box");
        }
    }
}

} // namespace
