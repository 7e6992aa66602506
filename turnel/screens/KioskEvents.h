// What the screens that add people and log their visits share: the options of
// "turnel/options" read at the moment of use, the terminal id, the event sounds, and one visit
// logged with the kiosk's standard fields.
#ifndef TURNEL_KIOSKEVENTS_H
#define TURNEL_KIOSKEVENTS_H

#include "zeviq/ZKString.h"

class Member;

namespace kioskevents {

// Log codes of a visit.
constexpr int Entry = 1;
constexpr int Exit = 2;

// Stores a member, and a new member's contact, in one transaction: both or neither. After a
// failure the record no longer matches the database and is not saved again.
bool storeMember(Member &member);
// A value of "turnel/options" in this user's registry, read now.
int option(const char *key, int defaultValue = 0);
zeviq::ZKString optionText(const char *key);
// "TerminalID" of the machine-wide "common/info", 0 when unset.
int terminalId();
// Plays the wave file named by fileKey when the switch flagKey is on.
void playEventSound(const char *flagKey, const char *fileKey);
// Logs an entry or exit of the member at the kiosk's organisation and facility, with its
// location, host name, terminal and operator, no guests, no session code, no points, now,
// keeping the current-visit sessions; false when nothing was written.
bool logVisit(int member, int memberType, int logCode);
// What follows a logged entry or exit, as the options ask: the door released for
// "DoorReleaseTimeMS", the event's sound, and the notification whose text is the string
// "Message"/messageKey formatted with the member's id and full name.
void announceVisit(Member &member, int logCode, const char *messageKey);

} // namespace kioskevents

#endif
