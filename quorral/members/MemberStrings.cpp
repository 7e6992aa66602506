/*
 * Looks an id up in the member strings, retrying the load on each call until it succeeds, and
 * falls back to AfxLoadString for ids not found there.
 */
#include "members/MemberStrings.h"

#include "fennick/AppConfig.h"
#include "mfc/Resources.h"
#include "zeviq/ZKResource.h"

zeviq::ZKString memberString(unsigned id)
{
    // Read once the installation's folders are known.
    static zeviq::ZKResourceModule strings;
    if (!strings.isLoaded())
        strings.load(theAppConfig.getResourceFile("quorral/Members.strings"));
    zeviq::ZKString text;
    if (strings.findString(id, text))
        return text;
    return zeviq::ZKString(AfxLoadString(id));
}
