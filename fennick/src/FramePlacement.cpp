#include "fennick/FramePlacement.h"

#include "fennick/AppConfig.h"
#include "mfc/CWnd.h"

using zeviq::ZKRegistryCurrentUser;

FramePlacement FramePlacement::read(const char *section)
{
    auto value = [section](const char *name) {
        return theAppConfig.getRegistryInteger(section, name, 0, ZKRegistryCurrentUser);
    };
    FramePlacement placement;
    placement.x = value("xpos");
    placement.y = value("ypos");
    placement.width = value("width");
    placement.height = value("height");
    placement.state = value("state");
    return placement;
}

void FramePlacement::save(CWnd &frame, const char *section)
{
    WINDOWPLACEMENT wp;
    if (!frame.GetWindowPlacement(&wp))
        return;
    auto store = [section](const char *name, int value) {
        theAppConfig.setRegistryInteger(section, name, value, ZKRegistryCurrentUser);
    };
    const CRect &r = wp.rcNormalPosition;
    store("xpos", r.left);
    store("ypos", r.top);
    store("width", r.Width());
    store("height", r.Height());
    store("state", wp.showCmd == SW_SHOWMINIMIZED ? SW_SHOWNORMAL : static_cast<int>(wp.showCmd));
}
