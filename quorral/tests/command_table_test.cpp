// The command table of a started back office (operator login off, so every right holds): each
// command's enable rule as IsCommandEnabled, the menus' update and the dispatcher see it, over
// the modules that gate the commands; the menu texts and keys.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "MainFrame.h"
#include "ModalAnswer.h"
#include "OfficeTestSupport.h"
#include "QMX.h"
#include "mfc/Resources.h"
#include "options/OptionsWizard.h"

namespace {

// The menu items of the main window by command id, after every menu was about to show.
std::map<UINT, QAction *> menuItems(MainFrame *frame)
{
    std::map<UINT, QAction *> items;
    for (QAction *top : frame->mainWindow()->menuBar()->actions()) {
        QMenu *menu = top->menu();
        if (!menu)
            continue;
        emit menu->aboutToShow();
        for (QAction *a : menu->actions()) {
            const UINT id = a->property("mfc_id").toUInt();
            if (id != 0 && !items.count(id))
                items[id] = a;
        }
    }
    return items;
}

TEST(CommandTable, EnableRulesOverTheModulesThroughTheMenusAndTheDispatcher)
{
    quorraltest::Installation install;
    const std::string installDir = install.folder().file("install");
    std::filesystem::create_directories(installDir);
    install.machine("", "installdir", installDir);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    ASSERT_NE(office.frame(), nullptr);

    // A command whose window the program has not yet is greyed whatever its rule says; the
    // designer's follows its file, Log Visit its module, Send Messages the message service (not
    // reachable here), the pass commands the passes module, the group commands the groups module.
    const struct {
        UINT id;
        bool enabled;
    } table[] = {
        {QMX::IdAddGroup, false},   {QMX::IdAddMember, true},     {QMX::IdAddPass, false},
        {QMX::IdEditGroup, false},  {QMX::IdEditMember, true},    {QMX::IdEditPass, false},
        {QMX::IdLogVisit, true},    {QMX::IdPhotoIds, true},      {QMX::IdPrintPasses, false},
        {QMX::IdRefresh, true},     {QMX::IdReports, false},      {QMX::IdViewGroup, false},
        {QMX::IdViewMember, true},  {QMX::IdAdmin, true},         {QMX::IdDesigner, false},
        {QMX::IdOptions, true},     {QMX::IdSendMessages, false}, {QMX::IdLogPoints, true},
        {QMX::IdLogRewards, true},  {QMX::IdPointsLog, true},     {30030, true},
        {QMX::IdViewVehicle, true}, {QMX::IdEditVehicle, true},
    };
    const struct {
        const char *name;
        bool on;
        bool designer;
    } cases[] = {{"modules on, no designer", true, false},
                 {"modules off, no designer", false, false},
                 {"modules on, the designer installed", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int module : {QMX::ModuleContactGroups, QMX::ModulePasses, QMX::ModuleLoyaltyPoints,
                           QMX::ModuleVisitLog, QMX::ModuleLoyaltyRewards})
            install.module(module, c.on);
        const std::string designer = installDir + "/embrel";
        if (c.designer) {
            std::ofstream(designer) << "#!/bin/sh\n";
            ::chmod(designer.c_str(), 0755);
        } else {
            std::filesystem::remove(designer);
        }
        const auto items = menuItems(office.frame());
        for (const auto &row : table) {
            const bool passes = row.id == QMX::IdAddPass || row.id == QMX::IdEditPass ||
                                row.id == QMX::IdPrintPasses;
            const bool groups = row.id == QMX::IdAddGroup || row.id == QMX::IdEditGroup ||
                                row.id == QMX::IdViewGroup;
            // The visit, points and reward desks follow their modules too.
            const bool desk = row.id == QMX::IdLogPoints || row.id == QMX::IdLogRewards ||
                              row.id == QMX::IdPointsLog || row.id == QMX::IdLogVisit;
            const bool expected = row.id == QMX::IdDesigner  ? c.designer
                                  : passes || desk || groups ? c.on
                                                             : row.enabled;
            EXPECT_EQ(QMX::IsCommandEnabled(row.id), expected) << row.id;
            const auto item = items.find(row.id);
            if (item != items.end())
                EXPECT_EQ(item->second->isEnabled(), expected) << row.id;
        }
    }

    // The dispatcher applies the rule: Options opens its sheet, a greyed Reports nothing.
    bool sheet = false;
    zktest::answerModal([&](QWidget *modal) {
        auto *options = dynamic_cast<OptionsWizard *>(CWnd::FromHandlePermanent(modal));
        sheet = options != nullptr;
        if (options)
            options->PressButton(IDCANCEL);
        else
            modal->close();
    });
    office.frame()->SendMessage(WM_COMMAND, QMX::IdOptions, 0);
    EXPECT_TRUE(sheet);
    office.frame()->SendMessage(WM_COMMAND, QMX::IdReports, 0);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(CommandTable, MenuTextsAndKeys)
{
    quorraltest::Installation install;
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    const struct {
        UINT id;
        const char *text;
        const char *key; // empty: none
    } table[] = {
        {30000, "&Add Group", "Shift+F5"},
        {30001, "&Add Member", "F2"},
        {30002, "&Add Pass", "Shift+F2"},
        {30006, "&Edit Group", "Shift+F6"},
        {30007, "&Edit Member", "F3"},
        {30008, "&Edit Pass", "Shift+F3"},
        {30012, "&Log Visit", "F6"},
        {30013, "&Photo IDs", "F7"},
        {30014, "&Print Passes", "Shift+F4"},
        {30015, "&Refresh", "F5"},
        {30016, "&Reports", "F8"},
        {30018, "&View Group", "Shift+F7"},
        {30019, "&View Member", "F4"},
        {30021, "&Admin", ""},
        {30022, "&Embrel", ""},
        {30026, "&Options", ""},
        {30036, "&Send Messages", ""},
        {30032, "Log &Points", ""},
        {30033, "Log &Rewards", ""},
        {30039, "&Check for updates", ""},
    };
    const auto items = menuItems(office.frame());
    const std::vector<ACCEL> *keys = mfc::findAccelerators(QMX::IdResource);
    ASSERT_NE(keys, nullptr);
    for (const auto &row : table) {
        const auto item = items.find(row.id);
        ASSERT_NE(item, items.end()) << row.id;
        const QString text = item->second->text();
        EXPECT_EQ(text.section(u'\t', 0, 0).toStdString(), row.text) << row.id;
        EXPECT_EQ(text.section(u'\t', 1).toStdString(), row.key) << row.id;
        std::string key;
        for (const ACCEL &a : *keys) {
            if (a.cmd == row.id)
                key = std::string((a.fVirt & FSHIFT) ? "Shift+" : "") + "F" +
                      std::to_string(a.key - 0x70 + 1);
        }
        EXPECT_EQ(key, row.key) << row.id;
    }
}

} // namespace
