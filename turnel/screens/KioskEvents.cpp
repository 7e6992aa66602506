// The shared steps of the screens that log a visit: options read now, the terminal id, event
// sounds, the visit itself and the door.
#include "screens/KioskEvents.h"

#include "DoorRelease.h"
#include "KioskSound.h"
#include "MainApp.h"
#include "dabrik/Member.h"
#include "dabrik/RecordTransaction.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

using zeviq::ZKString;

namespace kioskevents {

bool storeMember(Member &member)
{
    RecordTransaction transaction;
    // The order matters: nothing is saved unless the transaction opened, and the commit is reached
    // only after a successful save, so a failed save returns false uncommitted.
    return transaction.isOpen() && member.save(false) && transaction.commit();
}

int option(const char *key, int defaultValue)
{
    return theAppConfig.getRegistryInteger(MainApp::OptionsSection, key, defaultValue,
                                           zeviq::ZKRegistryCurrentUser);
}

ZKString optionText(const char *key)
{
    return theAppConfig.getRegistryString(MainApp::OptionsSection, key, ZKString(),
                                          zeviq::ZKRegistryCurrentUser);
}

int terminalId()
{
    return theAppConfig.getRegistryInteger("common/info", "TerminalID", 0,
                                           zeviq::ZKRegistryLocalMachine);
}

void playEventSound(const char *flagKey, const char *fileKey)
{
    // An unset switch reads as 0 and stays silent; the file name is looked up only once the switch
    // is on.
    if (option(flagKey) != 0)
        KioskSound::play(optionText(fileKey));
}

bool logVisit(int member, int memberType, int logCode)
{
    return theFennick.logMemberVisit(member, memberType, logCode, theApp.m_organisation.id(),
                                     theApp.m_facility.id(), theApp.m_location, theApp.m_hostName,
                                     terminalId(), theAppConfig.getOperatorID(), 0, ZKString(), 0,
                                     nullptr, true);
}

void announceVisit(Member &member, int logCode, const char *messageKey)
{
    // Log codes other than Entry are treated as an exit here.
    const bool entry = logCode == Entry;
    // The door comes first, and the notification switch is tested last because it returns early;
    // testing it sooner would also silence the sound and keep the door shut.
    if (entry ? theApp.m_doorReleaseOnEntry : theApp.m_doorReleaseOnExit)
        theApp.m_doorRelease.release(theApp.m_doorReleaseTimeMS);
    if (entry)
        playEventSound("PlaySoundsEntry", "SoundEntry");
    else
        playEventSound("PlaySoundsExit", "SoundExit");
    if (option(entry ? "NotifyEntry" : "NotifyExit") == 0)
        return;
    Contact &contact = member.contact();
    const ZKString name = contact.fullname(ZKString());
    // The loaded text is itself the format, so its placeholders must take the id first and the
    // name second.
    const ZKString text = ZKString::format(theFennick.loadString("Message", messageKey, ZKString()),
                                           member.id(), name);
    theApp.sendNotification(entry ? MainApp::NotifyEntry : MainApp::NotifyExit, member.id(),
                            contact.code(), name, text);
}

} // namespace kioskevents
