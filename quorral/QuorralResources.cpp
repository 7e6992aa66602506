/*
 * Registers the back office's menus, key tables and check-box icons in the program's resource
 * module, where they are found by id. addResources has to run before addWindowMenu, because a
 * document window's menu is its own popup followed by a copy of the main menu found there. Menu
 * entries and keys are tied together only by the command ids of QMX. The icons are drawn in code
 * and added separately, at the first call of addBoxIcons.
 */
#include "QuorralResources.h"

#include <QPainter>
#include <QPixmap>

#include "QMX.h"
#include "mfc/Resources.h"

namespace quorral {

namespace {

constexpr WORD VkF2 = 0x71;

// Function keys have consecutive codes, so F5 is 0x71 + 5 - 2 = 0x74.
WORD functionKey(int n) { return static_cast<WORD>(VkF2 + n - 2); }

// Draws the box outline, then a tick for mark 1 or a cross for mark 2; any other mark leaves the
// box empty.
QIcon boxIcon(int mark)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(2, 2, 11, 11);
    p.setPen(QPen(Qt::black, 2));
    if (mark == 1) {
        p.drawLine(4, 8, 7, 11);
        p.drawLine(7, 11, 12, 4);
    } else if (mark == 2) {
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
    }
    return QIcon(pixmap);
}

// The key names after the tab are only text for the user: the keys themselves work through the
// table in addResources, and both have to be changed together.
mfc::MenuTemplate mainMenu()
{
    return {
        {"&File",
         0,
         {{"&Options", QMX::IdOptions},
          {"Print Set&up...", QMX::IdPrintSetup},
          {},
          {"E&xit", ID_APP_EXIT}}},
        {"&Members",
         0,
         {{"&Add Member\tF2", QMX::IdAddMember},
          {"&Edit Member\tF3", QMX::IdEditMember},
          {"&View Member\tF4", QMX::IdViewMember},
          {},
          {"&Add Group\tShift+F5", QMX::IdAddGroup},
          {"&Edit Group\tShift+F6", QMX::IdEditGroup},
          {"&View Group\tShift+F7", QMX::IdViewGroup},
          {},
          {"&Send Messages", QMX::IdSendMessages}}},
        {"&Passes",
         0,
         {{"&Add Pass\tShift+F2", QMX::IdAddPass},
          {"&Edit Pass\tShift+F3", QMX::IdEditPass},
          {"&Print Passes\tShift+F4", QMX::IdPrintPasses},
          {},
          {"&Photo IDs\tF7", QMX::IdPhotoIds}}},
        {"&Log",
         0,
         {{"&Log Visit\tF6", QMX::IdLogVisit},
          {"Log &Points", QMX::IdLogPoints},
          {"Log &Rewards", QMX::IdLogRewards}}},
        {"&Tools",
         0,
         {{"&Reports\tF8", QMX::IdReports},
          {"&Refresh\tF5", QMX::IdRefresh},
          {},
          {"&Embrel", QMX::IdDesigner},
          {"&Admin", QMX::IdAdmin}}},
        {"&Help",
         0,
         {{"&Help Topics", 57667},
          {},
          {"&Report a bug", QMX::IdWebTracker},
          {"&Suggest an enhancement", QMX::IdWebTracker},
          {"&Check for updates", QMX::IdCheckForUpdates},
          {},
          {"&About...", QMX::IdAbout}}},
    };
}

} // namespace

void addBoxIcons()
{
    // The static's initialiser runs once, however often this is called. It waits for the first
    // call because a QPixmap needs an existing QGuiApplication.
    static const bool added = [] {
        auto &resources = mfc::ResourceModule::program();
        resources.addIcon(IconEmptyBox, boxIcon(0));
        resources.addIcon(IconTickedBox, boxIcon(1));
        resources.addIcon(IconCrossedBox, boxIcon(2));
        return true;
    }();
    (void)added;
}

void addResources()
{
    auto &resources = mfc::ResourceModule::program();
    resources.addMenu(QMX::IdResource, mainMenu());
    // The start page's window offers the same commands.
    resources.addMenu(QMX::IdStartPage, mainMenu());
    // A key with FSHIFT and the same key without it are separate entries: F2 adds a member,
    // Shift+F2 a pass.
    resources.addAccelerators(QMX::IdResource,
                              {{FVIRTKEY, functionKey(2), QMX::IdAddMember},
                               {FVIRTKEY, functionKey(3), QMX::IdEditMember},
                               {FVIRTKEY, functionKey(4), QMX::IdViewMember},
                               {FVIRTKEY, functionKey(5), QMX::IdRefresh},
                               {FVIRTKEY, functionKey(6), QMX::IdLogVisit},
                               {FVIRTKEY, functionKey(7), QMX::IdPhotoIds},
                               {FVIRTKEY, functionKey(8), QMX::IdReports},
                               {FVIRTKEY | FSHIFT, functionKey(2), QMX::IdAddPass},
                               {FVIRTKEY | FSHIFT, functionKey(3), QMX::IdEditPass},
                               {FVIRTKEY | FSHIFT, functionKey(4), QMX::IdPrintPasses},
                               {FVIRTKEY | FSHIFT, functionKey(5), QMX::IdAddGroup},
                               {FVIRTKEY | FSHIFT, functionKey(6), QMX::IdEditGroup},
                               {FVIRTKEY | FSHIFT, functionKey(7), QMX::IdViewGroup}});
}

void addWindowMenu(UINT id, mfc::MenuItem popup, std::vector<ACCEL> keys)
{
    auto &resources = mfc::ResourceModule::program();
    mfc::MenuTemplate menu{std::move(popup)};
    // Copies the main menu as it is now; when addResources has not run yet, the window gets its
    // own popup alone.
    if (const mfc::MenuTemplate *main = resources.menu(QMX::IdResource))
        menu.insert(menu.end(), main->begin(), main->end());
    resources.addMenu(id, std::move(menu));
    if (!keys.empty())
        resources.addAccelerators(id, std::move(keys));
}

} // namespace quorral
