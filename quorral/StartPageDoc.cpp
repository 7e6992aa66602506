/*
 * Fills the start page from the current user's settings and turns clicks on it into application
 * commands. build does the filling: it walks the Pictures table, adds the buttons whose command
 * has a window and whose rule holds, then sets logo and background. It runs in the constructor and
 * again on an update hint, so it starts by clearing the old buttons. The command id stored with a
 * picture is what OnButtonClicked switches on, which makes the ids the link between the two.
 */
#include "StartPageDoc.h"

#include "QMX.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/GFont.h"

using zeviq::ZKRegistryCurrentUser;
using zeviq::ZKString;

namespace {

bool module(int id) { return theAppConfig.isEnabled(id); }
bool right(int id) { return theAppConfig.isOperatorEnabled(id); }

int option(const char *key, int def)
{
    return theAppConfig.getRegistryInteger(QMX::OptionsSection, key, def, ZKRegistryCurrentUser);
}

ZKString text(const char *key, const ZKString &def)
{
    return theAppConfig.getRegistryString(QMX::OptionsSection, key, def, ZKRegistryCurrentUser);
}

// A stored value outside what the page can draw is taken as the default.
int ranged(const char *key, int def, int low, int high)
{
    // Both bounds are allowed, and a value beyond them is replaced, not clamped: a stored
    // logoTextFontSize of 6000 gives 140, not 5000.
    const int value = option(key, def);
    return value < low || value > high ? def : value;
}

struct Picture {
    const char *file;
    UINT id;
    // Asked at each build, so a change of modules or rights shows at the next one. It is a plain
    // function pointer, so the lambdas in the table cannot capture anything.
    bool (*shown)();
};

// In the order they appear.
const Picture Pictures[] = {
    {"add-contact.png", QMX::IdAddMember, [] { return module(QMX::ModuleContacts) && right(68); }},
    {"edit-contact.png", QMX::IdEditMember,
     [] { return module(QMX::ModuleContacts) && right(69); }},
    {"view-contact.png", QMX::IdViewMember,
     [] { return module(QMX::ModuleContacts) && right(78); }},
    {"add-contactgroup.png", QMX::IdAddGroup,
     [] { return module(QMX::ModuleContacts) && module(QMX::ModuleContactGroups) && right(70); }},
    {"edit-contactgroup.png", QMX::IdEditGroup,
     [] { return module(QMX::ModuleContacts) && module(QMX::ModuleContactGroups) && right(71); }},
    {"view-contactgroup.png", QMX::IdViewGroup,
     [] { return module(QMX::ModuleContacts) && module(QMX::ModuleContactGroups) && right(79); }},
    {"edit-vehicle.png", QMX::IdEditVehicle, [] { return module(QMX::ModuleVehicles); }},
    {"view-vehicle.png", QMX::IdViewVehicle, [] { return module(QMX::ModuleVehicles); }},
    {"send-message.png", QMX::IdSendMessages,
     [] { return module(QMX::ModuleContacts) && theFennick.isMessagingEnabled() && right(87); }},
    {"add-pass.png", QMX::IdAddPass, [] { return module(QMX::ModulePasses) && right(82); }},
    {"edit-pass.png", QMX::IdEditPass, [] { return module(QMX::ModulePasses) && right(83); }},
    {"print-passes.png", QMX::IdPrintPasses, [] { return module(QMX::ModulePasses) && right(84); }},
    {"membership-cards.png", QMX::IdPhotoIds, [] { return right(85); }},
    {"log-points.png", QMX::IdLogPoints,
     [] { return module(QMX::ModuleLoyaltyPoints) && (right(66) || right(67)); }},
    {"log-visit.png", QMX::IdLogVisit,
     [] { return module(QMX::ModuleMembership) && module(QMX::ModuleVisitLog); }},
    {"log-reward.png", QMX::IdLogRewards,
     [] { return module(QMX::ModuleLoyaltyRewards) && right(77); }},
    {"view-reports.png", QMX::IdReports, [] { return right(64); }},
    {"card-designer.png", QMX::IdDesigner,
     [] { return module(QMX::ModuleContacts) && QMX::IsCommandEnabled(QMX::IdDesigner); }},
    {"admin-tool.png", QMX::IdAdmin, [] { return QMX::IsCommandEnabled(QMX::IdAdmin); }},
    {"program-options.png", QMX::IdOptions, [] { return QMX::IsCommandEnabled(QMX::IdOptions); }},
};

} // namespace

// The base has no run-time class of its own.
IMPLEMENT_DYNCREATE(StartPageDoc, CDocument)

StartPageDoc::StartPageDoc() : CStartPageDoc("Start Page", 3, 2) { build(); }

ZKString StartPageDoc::pictureFile(const char *name)
{
    return theAppConfig.getResourceFile(ZKString("quorral/") + name);
}

void StartPageDoc::build()
{
    RemoveAllPictures();
    for (const Picture &p : Pictures) {
        if (QMX::hasWindow(p.id) && p.shown())
            AddPicture(pictureFile(p.file), p.id, true);
    }

    // Mode 1 takes a text, by default the product title, and mode 2 a file name; mode 0 leaves the
    // logo string empty.
    const int mode = ranged("logoMode", 0, 0, 2);
    const int align = ranged("logoAlign", 1, 0, 2);
    ZKString logo;
    if (mode == 1)
        logo = text("logoText", theAppConfig.getProductString("PRODUCT_TITLE"));
    else if (mode == 2)
        logo = text("logoFilename", ZKString());
    // Sizes in tenths of a point, from 1 to 500 points.
    const int size = ranged("logoTextFontSize", 140, 10, 5000);
    // Dividing by 10.0 keeps the tenths: 145 gives 14.5 points. The mask keeps the 24 colour bits
    // of a COLORREF, so a stored -1 becomes 0xFFFFFF, white.
    const GFont font(text("logoTextFontName", "Arial"), size / 10.0,
                     ranged("logoTextFontStyle", 1, 0, 15),
                     static_cast<COLORREF>(option("logoTextFontColor", 0)) & 0xFFFFFF);
    SetLogo(mode, align, logo, font);

    const ZKString background = text("bgFilename", ZKString());
    const COLORREF colour = static_cast<COLORREF>(option("bgColor", 0xFFFFFF)) & 0xFFFFFF;
    // A background file name selects kind 1; without one kind 0 is used, and the colour is passed
    // either way.
    SetBackground(background.isEmpty() ? 0 : 1, colour, background);
}

void StartPageDoc::OnButtonClicked(unsigned id)
{
    switch (id) {
    case QMX::IdOptions: theApp.OnOptions(); break;
    case QMX::IdLogVisit: theApp.OpenVisitLog(); break;
    case QMX::IdAddMember: theApp.AddMember(nullptr); break;
    case QMX::IdEditMember: theApp.SelectAndEditMember(); break;
    case QMX::IdAddGroup: theApp.NewContactGroup(); break;
    case QMX::IdEditGroup: theApp.SelectAndEditContactGroup(); break;
    case QMX::IdViewGroup: theApp.SelectAndViewContactGroup(); break;
    case QMX::IdViewVehicle: theApp.SelectAndViewVehicle(); break;
    case QMX::IdEditVehicle: theApp.SelectAndEditVehicle(); break;
    // The other pictures, such as IdAddPass and IdReports, go to the application's dispatcher, so
    // a new entry in Pictures needs no case here if OnAppCommand handles its id.
    default: theApp.OnAppCommand(id); break;
    }
}

// Only hint 13 rebuilds the page; any other returns false with the page untouched. StartPageView
// calls build itself for hints 18 and 19.
bool StartPageDoc::OnViewUpdate(LPARAM hint, CObject *)
{
    if (hint != 13)
        return false;
    build();
    return true;
}
