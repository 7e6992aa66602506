/*
 * Shows pass cards, lets the operator choose and print them, and keeps page layout and check marks
 * in a per-user registry section. The constructor reads the layout and ties menu commands to
 * methods; editing, refreshing, page setup and the toggles finish in rebuildAndRepaint. Printing
 * goes through printAndMark, which counts the begin and end callbacks and then deletes the printed
 * codes from the pendingprint table. A derived view such as PhotoView puts in its own section,
 * codes, delete head and edit dialog, while the printing and purging steps stay shared.
 */
#include "cards/PassesView.h"

#include <algorithm>

#include <QApplication>

#include "QMX.h"
#include "QuorralResources.h"
#include "cards/CardPageSetupDialog.h"
#include "cards/PassesDoc.h"
#include "cards/SelectMultiplePassesDialog.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Pass.h"
#include "dabrik/PendingPrint.h"
#include "dorvex/DBGeneralDatabase.h"
#include "fennick/AppConfig.h"
#include "mfc/CCmdTarget.h"
#include "mfc/Resources.h"
#include "zeviq/ZKRegistryKey.h"

using zeviq::ZKString;

IMPLEMENT_DYNCREATE(PassesView, CardPrintView)

namespace {

// The order must match the fields in lengths() and the defaults in readLayout, because all three
// are walked by the same index, 0 to 7.
constexpr const char *LengthKeys[] = {"PrintMarginLeft",   "PrintMarginRight",   "PrintMarginTop",
                                      "PrintMarginBottom", "PrintGapHorizontal", "PrintGapVertical",
                                      "PrintCardWidth",    "PrintCardHeight"};

// Gives a pointer into info so that one table serves both reading and writing; i is used as it
// comes and must lie in 0 to 7.
double *lengths(CardPrintInfo &info, int i)
{
    double *fields[] = {&info.marginLeft, &info.marginRight, &info.marginTop, &info.marginBottom,
                        &info.gapX,       &info.gapY,        &info.cardWidth, &info.cardHeight};
    return fields[i];
}

int readInt(const ZKString &section, const char *key, int def)
{
    return theAppConfig.getRegistryInteger(section, key, def, zeviq::ZKRegistryCurrentUser);
}

void writeInt(const ZKString &section, const char *key, int value)
{
    theAppConfig.setRegistryInteger(section, key, value, zeviq::ZKRegistryCurrentUser);
}

// Keeps the wait cursor up for the life of the object, so every way out of the scope restores it.
// Qt stacks override cursors, and a copy would restore twice for one set, hence no copying.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

PassesView::PassesView() : PassesView(Section) {}

PassesView::PassesView(const ZKString &section) : m_section(section)
{
    readLayout(m_section, m_info);
    // editList is virtual and looked up when the command runs, so a derived view's override is
    // called although the command is bound here, before that view is constructed.
    AddCommand(IdEditList, [this] { editList(); });
    AddCommand(IdRefresh, [this] { rebuildAndRepaint(); });
    AddCommand(IdPageSetup, [this] { pageSetup(); });
    AddCommand(ID_FILE_PRINT, [this] { printAndMark(false); });
    AddCommand(IdPrintDirect, [this] { printAndMark(true); });
    for (auto [id, key] :
         {std::pair{IdShowHeader, "ShowHeader"}, std::pair{IdShowFooter, "ShowFooter"},
          std::pair{IdUseGrid, "UseGrid"}}) {
        AddCommand(id, [this, key = key] { toggle(key); });
        AddCommandUpdate(id, [this, key = key](CCmdUI *ui) {
            ui->Enable(TRUE);
            ui->SetCheck(isToggleOn(m_section, key) ? 1 : 0);
        });
    }
}

PassesDoc *PassesView::GetDocument() const
{
    return dynamic_cast<PassesDoc *>(CView::GetDocument());
}

void PassesView::addResources()
{
    addWindowResources(IdResource, "&Passes", "&Edit Pass List\tF9");
}

void PassesView::addWindowResources(UINT id, const char *popup, const char *editList)
{
    // The text after each tab is just a label; the keys themselves come from the second list.
    // Another key named in the editList text would not move the key.
    quorral::addWindowMenu(id,
                           {popup,
                            0,
                            {{editList, IdEditList},
                             {"&Refresh\tF5", IdRefresh},
                             {},
                             {"Show &Header", IdShowHeader},
                             {"Show &Footer", IdShowFooter},
                             {"&Grid Format (2 per row)", IdUseGrid},
                             {},
                             {"P&age Setup...", IdPageSetup},
                             {"&Print...\tCtrl+P", ID_FILE_PRINT},
                             {"Print Pre&view", ID_FILE_PRINT_PREVIEW}}},
                           {{FVIRTKEY, 0x78, IdEditList},
                            {FVIRTKEY, 0x74, IdRefresh},
                            {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT}});
}

void PassesView::readLayout(const ZKString &section, CardPrintInfo &info)
{
    info.printType = readInt(section, "PrintType", 0);
    // Stored whole numbers are divided by 10: the default card width 860 becomes 86.0 and a margin
    // of 100 becomes 10.0.
    constexpr int defaults[] = {100, 100, 100, 100, 100, 100, 860, 540};
    for (int i = 0; i < 8; ++i)
        *lengths(info, i) = readInt(section, LengthKeys[i], defaults[i]) / 10.0;
    info.across = readInt(section, "PrintNoCardsX", 2);
    info.down = readInt(section, "PrintNoCardsY", 8);
    info.front = readInt(section, "PrintFront", 1) != 0;
    info.back = readInt(section, "PrintBack", 0) != 0;
    info.landscape = readInt(section, "PrintLandscape", 0) != 0;
}

void PassesView::writeLayout(const ZKString &section, const CardPrintInfo &info)
{
    writeInt(section, "PrintType", info.printType);
    // lengths() needs a writable object, so the loop works on a copy and info stays const.
    CardPrintInfo copy = info;
    for (int i = 0; i < 8; ++i) {
        // Lengths beyond what the setting holds are kept at its bound; no number is 0.
        const double tenths = *lengths(copy, i) * 10;
        // The cast drops anything below a tenth: 10.25 gives 102.5, is stored as 102 and reads
        // back as 10.2. NaN, the one value unequal to itself, is caught first because clamp would
        // not bound it and casting it to int is undefined.
        writeInt(section, LengthKeys[i],
                 tenths != tenths
                     ? 0
                     : static_cast<int>(std::clamp(tenths, -2147483647.0, 2147483647.0)));
    }
    writeInt(section, "PrintNoCardsX", info.across);
    writeInt(section, "PrintNoCardsY", info.down);
    writeInt(section, "PrintFront", info.front ? 1 : 0);
    writeInt(section, "PrintBack", info.back ? 1 : 0);
    writeInt(section, "PrintLandscape", info.landscape ? 1 : 0);
}

// For codes A and B the result reads: head and ( code = A or code = B), with each code quoted by
// the database. 250 codes make three statements, of 101, 101 and 48. No codes make no statement,
// which matters because the head alone would delete every entry of its type.
std::vector<ZKString> PassesView::purgeStatements(const ZKString &head,
                                                  const std::vector<ZKString> &codes)
{
    std::vector<ZKString> statements;
    const db::DBGeneralDatabase *database = theDabrik.getDB();
    if (!database)
        return statements;
    ZKString statement;
    int inStatement = 0;
    for (const ZKString &code : codes) {
        statement += (inStatement == 0 ? head + " and (" : ZKString(" or")) +
                     " code = " + database->sqlQuote(code);
        if (++inStatement == CodesPerStatement) {
            statements.push_back(statement + ")");
            statement = ZKString();
            inStatement = 0;
        }
    }
    if (inStatement > 0)
        statements.push_back(statement + ")");
    return statements;
}

bool PassesView::isToggleOn(const ZKString &section, const char *key)
{
    return readInt(section, key, 1) != 0;
}

void PassesView::OnBeginPrinting(CDC *dc, CPrintInfo *info)
{
    ++m_printRuns;
    CardPrintView::OnBeginPrinting(dc, info);
}

void PassesView::OnEndPrinting(CDC *dc, CPrintInfo *info)
{
    ++m_printRuns;
    CardPrintView::OnEndPrinting(dc, info);
}

// The operator refreshes the window with F5.
void PassesView::OnUpdate(CView *, LPARAM, CObject *) {}

std::vector<ZKString> PassesView::printedCodes() const
{
    std::vector<ZKString> codes;
    if (const PassesDoc *doc = GetDocument())
        for (int i = 0; i < doc->codeCount(); ++i)
            codes.push_back(doc->codeAt(i));
    return codes;
}

ZKString PassesView::purgeHead() const
{
    return ZKString::format("delete from pendingprint where type = %d", PendingPrint::TypePass);
}

void PassesView::printAndMark(bool direct)
{
    m_printRuns = 0;
    if (direct)
        OnFilePrintDirect();
    else
        OnFilePrint();
    // Only a run that began and ended printed the cards.
    const CardPrintDoc *doc = CardPrintView::GetDocument();
    // A cancelled dialog leaves the count at 0, while one begin and one end make it 2. The
    // document comes from the base class's GetDocument because this class's own casts to PassesDoc
    // and would give null under PhotoView.
    if (m_printRuns != 2 || !doc || doc->count() == 0)
        return;
    db::DBGeneralDatabase *database = theDabrik.getDB();
    if (!database)
        return;
    for (const ZKString &statement : purgeStatements(purgeHead(), printedCodes()))
        database->execute(statement);
}

void PassesView::editList()
{
    PassesDoc *doc = GetDocument();
    if (doc) {
        SelectMultiplePassesDialog dialog(nullptr);
        for (int i = 0; i < doc->codeCount(); ++i)
            dialog.m_preselected.add(doc->codeAt(i));
        if (dialog.DoModal() == IDOK) {
            // The document is touched only on OK. A pass with a selection count of 3 is added
            // three times in a row.
            doc->clear();
            for (int i = 0; i < dialog.m_passes.size(); ++i)
                for (int n = 0; n < dialog.selectionCount(i); ++n)
                    doc->addPass(dialog.m_passes[i].code());
        }
    }
    rebuildAndRepaint();
}

void PassesView::rebuildAndRepaint()
{
    WaitCursor wait;
    Rebuild();
    Invalidate();
}

void PassesView::pageSetup()
{
    CardPageSetupDialog dialog(&m_info, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    writeLayout(m_section, m_info);
    rebuildAndRepaint();
}

void PassesView::toggle(const char *key)
{
    // A missing value counts as on, so the first toggle stores 0.
    writeInt(m_section, key, isToggleOn(m_section, key) ? 0 : 1);
    rebuildAndRepaint();
}
