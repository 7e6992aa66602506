// Fennick and theFennick: the application base library's object, with its string tables, its
// own numbered strings, the helpers the programs share, the name look-ups, the progress box
// and the message service.
#ifndef FENNICK_FENNICK_H
#define FENNICK_FENNICK_H

#include <memory>
#include <vector>

#include "dorvex/DBDataObject.h"
#include "fennick/KVRClient.h"
#include "mfc/CWinApp.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKIniFile.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKResource.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"
#include "zeviq/ZKThreadMutex.h"
#include "zeviq/ZKValueAssocArray.h"

class Contact;
class EmergencyContact;
class CWnd;
class Member;
class Operator;
class PendingTransaction;
class ProgressDialog;
class UDFData;
class UDFObject;
class VisitSession;
namespace util {
class ZKAdvert;
}

// Why logMemberVisit answered false without a fault: the entry was refused, the refusal logged
// in its place (no visit left); the member's presence was not what the caller decided on, and
// nothing was written.
#define FENNICK_STATUS_VISIT_REFUSED    0xC1004001u
#define FENNICK_STATUS_PRESENCE_CHANGED 0xC1004002u
namespace fennick::detail {
class AdvertListener;
class MessageHandler;
} // namespace fennick::detail

class Fennick : public CWinApp {
public:
    Fennick();
    ~Fennick() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // At program end: stops the message service's threads and closes the database.
    void shutdown();
    void startup() {}
    void showSplashScreen() {}
    void hideSplashScreen(CWnd *) {}
    void initModules() {}

    // String tables: INI files searched from the head of the list. A missing file is left out.
    void addStringTable(const zeviq::ZKString &path, bool atEnd);
    // Takes the file out of the list wherever it is.
    void removeStringTable(const zeviq::ZKString &path);
    zeviq::ZKString loadString(const zeviq::ZKString &section, const zeviq::ZKString &key,
                               const zeviq::ZKString &defaultText) const;
    std::vector<zeviq::ZKString> getStringTables() const;

    // The library's own numbered strings, from its own catalogue only, so a program whose
    // resources use the same numbers never changes what the library shows.
    zeviq::ZKString getString(unsigned id) const;
    // Reads the catalogue from a string-resource file, once; later calls keep the first.
    void loadResources(const zeviq::ZKString &path);
    const zeviq::ZKResourceModule &resources() const { return m_resources; }

    // The one way the library shows a message: the HTML message box with the MB_ buttons,
    // icon and default button of type; the id of the button pressed (IDOK, IDYES, IDRETRY ...).
    // The text is HTML, as the library's numbered strings hold it; a plain text goes through
    // plainTextToHtml first.
    static int messageBox(const zeviq::ZKString &html, unsigned type);
    // A plain text as the message box shows it as written: "<", ">", "&" and quotes are no
    // markup, and each line end breaks the line.
    static zeviq::ZKString plainTextToHtml(const zeviq::ZKString &text);
    // A modal pick list of one column; the index of the row chosen, -1 on Cancel or when none
    // was.
    static int chooseFromList(const zeviq::ZKString &title, const zeviq::ZKString &column,
                              const zeviq::ZKStringArray &rows);

    static bool isMagneticStripeDelimiter(int ch);
    static zeviq::ZKString parseMagneticStripeString(const zeviq::ZKString &text);
    zeviq::ZKString getDateString(const db::DBDataObject &record, const zeviq::ZKString &field,
                                  const zeviq::ZKString &defaultText) const;
    zeviq::ZKString getDateString(const db::DBDataObject *record, const zeviq::ZKString &field,
                                  const zeviq::ZKString &defaultText) const;
    zeviq::ZKString getTimeString(const db::DBDataObject &record, const zeviq::ZKString &field,
                                  const zeviq::ZKString &defaultText) const;
    zeviq::ZKString getTimeString(const db::DBDataObject *record, const zeviq::ZKString &field,
                                  const zeviq::ZKString &defaultText) const;
    bool isYes(const zeviq::ZKString &text) const;
    bool isNo(const zeviq::ZKString &text) const;
    static bool isValidEmailAddress(const zeviq::ZKString &text);
    static bool isValidPhoneNumber(const zeviq::ZKString &text);

    // Name look-ups, from the master database library's lists.
    zeviq::ZKString getTextInfo(int type, int id);
    zeviq::ZKString getFacilityName(int id);
    zeviq::ZKString getOrganisationName(int id);
    zeviq::ZKString getMemberTypeName(int id);
    zeviq::ZKString getInsuranceCategoryName(int id);
    zeviq::ZKString getLicenceCategoryName(int id);
    zeviq::ZKString getSoftwareName(int id);
    zeviq::ZKString getModuleName(int id) const;
    int getOperatorCount();
    zeviq::ZKString getOperatorName(int id);

    // The membership server's connection (FennickServer.cpp), made in run mode 2 only.
    KVRClient &client() { return m_kvrClient; }
    const KVRClient &client() const { return m_kvrClient; }
    KVRClientThread &clientthread() { return m_kvrThread; }
    // Starts the connection thread and waits in the waiting box: 0 connected (at once
    // outside run mode 2), 0xFFFFFFFF when the operator gave up.
    unsigned connectToServer(const zeviq::ZKString &host, int port, int programId);
    // Stops the thread and disconnects: 0, or the client's status when that failed.
    unsigned disconnectFromServer();
    // In run mode 2 whether the server is connected; otherwise whether the database is open.
    bool isConnected() const;
    // The connection's state in words, with the server's host.
    void getServerConnectionStatus(zeviq::ZKString &text) const;
    // The About box; its modal result.
    int dlgAbout();
    // The shared pick and edit boxes: each answers IDOK or IDCANCEL and writes its result back
    // only on IDOK.
    // An e-mail address under a prompt; OK only while the address is valid.
    int dlgEditEMailAddress(zeviq::ZKString &address, const zeviq::ZKString &prompt,
                            CWnd *parent = nullptr);
    // Contacts chosen from every contact neither hidden nor cancelled, starting from the ids
    // (from the member cards waiting to be printed when there are none); after OK the ids in
    // contact-id order, each as often as it was chosen. flag has no effect.
    int dlgSelectMultipleContacts(zeviq::ZKArray<int> &ids, bool allowDuplicates, bool flag,
                                  CWnd *parent = nullptr);
    // An amount of money, or a whole number, under the prompt.
    int dlgEditAmount(zeviq::ZKMoney &amount, const zeviq::ZKString &prompt,
                      CWnd *parent = nullptr);
    int dlgEditAmount(int &number, const zeviq::ZKString &prompt, CWnd *parent = nullptr);
    // A contact found by its personal data (of one type; 0: every type): the one shown when
    // "Select this contact" was pressed. flag has no effect.
    int dlgSearchContact(int &id, bool flag, CWnd *parent = nullptr);
    int dlgSearchFilteredContact(int &id, int type, bool flag, CWnd *parent = nullptr);
    // A contact by its number or code (of one type; 0: every type), a member's only with
    // membersOnly.
    int dlgSelectContact(int &id, bool membersOnly, CWnd *parent = nullptr);
    int dlgSelectFilteredContact(int &id, int type, bool membersOnly, CWnd *parent = nullptr);
    // A contact group by its number.
    int dlgSelectContactGroup(int &id, CWnd *parent = nullptr);
    int dlgSelectDate(zeviq::ZKDate &date, CWnd *parent = nullptr);
    // The contacts the condition (over table contact, its literals quoted) matches: IDOK
    // means that the new contact is to be added, IDCANCEL that it is not.
    int dlgDuplicateContact(const zeviq::ZKString &condition, CWnd *parent = nullptr);
    // The id and code of a new contact: an empty code or id 0 is to be assigned.
    int dlgSelectNewContact(int &id, zeviq::ZKString &code, CWnd *parent = nullptr);
    int dlgSelectNewContactGroup(int &id, CWnd *parent = nullptr);
    // The emergency contact edited in place; the caller saves it.
    int dlgEditEmergencyContact(EmergencyContact &record, CWnd *parent = nullptr);
    // A contact from the alphabetic list (of one type; 0: every type). flag has no effect.
    int dlgSelectContactByList(int &id, bool flag, CWnd *parent = nullptr);
    int dlgSelectFilteredContactByList(int &id, int type, bool flag, CWnd *parent = nullptr);
    // One row of a list whose rows are split into cells at the separator characters; index is
    // -1 until OK gives the chosen row's position.
    int dlgSelectByList(const zeviq::ZKString &title, const zeviq::ZKStringArray &columns,
                        const zeviq::ZKStringArray &rows, const zeviq::ZKString &separator,
                        int &index, CWnd *parent = nullptr);

    // The login dialog for the record under the caption, for the module (a right); its modal
    // result.
    int dlgOperatorLogin(Operator &record, const zeviq::ZKString &caption, int module,
                         CWnd *parent = nullptr);

    // A defined transaction code (of one type; -1: every type); with deleteAllowed its
    // "Delete" answers 30000 and empties the code.
    int dlgSelectTransactionCode(zeviq::ZKString &code, int type, bool deleteAllowed,
                                 CWnd *parent = nullptr);
    // The pending transaction edited in place; the caller saves it.
    int dlgEditPendingTransaction(PendingTransaction &record, CWnd *parent = nullptr);
    // An alphanumeric scan code, changed only to one not in use.
    int dlgEditScanCode(zeviq::ZKString &code, CWnd *parent = nullptr);
    // The value of the field in the record, stored there by the field's type.
    int dlgEditUDFValue(UDFData *values, UDFObject &field, CWnd *parent = nullptr);
    // Expiry mode (0 never, 1 on the date), the date's text and the visit quota (below 0:
    // unlimited).
    int dlgMembershipExpiry(int &expiryMode, zeviq::ZKString &expiryDate, int &quota,
                            CWnd *parent = nullptr);
    // A vehicle by its plate, VIN, number or scan code, or from the list.
    int dlgSelectVehicle(int &id, CWnd *parent = nullptr);
    // A record from the list of every one, in id order (the parent is not used). The
    // category pickers answer IDCANCEL without a box while their module is off.
    int dlgSelectInsuranceCategory(int &id, CWnd *parent = nullptr);
    int dlgSelectLicenceCategory(int &id, CWnd *parent = nullptr);
    int dlgSelectLoyaltyReward(int &id, CWnd *parent = nullptr);
    int dlgSelectStockItem(zeviq::ZKString &code, CWnd *parent = nullptr);

    // The progress box: flags bit 0 shows Cancel, bit 1 enables it, bit 2 shows the bar.
    void showProgressBox(const zeviq::ZKString &text, int flags, int position, int upper,
                         CWnd *parent);
    void updateProgressBox(const zeviq::ZKString &text);
    void updateProgressBox(int position);
    void updateProgressBox(const zeviq::ZKString &text, int position);
    void hideProgressBox();
    bool isProgressBoxCancelled() const;
    ProgressDialog *progressBox() const { return m_progress.get(); }

    // Visit checks (FennickVisits.cpp). Status bits of a visit check.
    enum VisitStatus {
        VisitInvalidFacility = 0x1,
        VisitInvalidMember = 0x2,
        VisitCancelled = 0x4,
        VisitBanned = 0x8,
        VisitExpired = 0x10,
        VisitQuotaEmpty = 0x20,
        VisitMissingRequirements = 0x40,
        VisitErrorFlag = 0x80,
        VisitWarningFlag = 0x100,
    };
    // Whether the member has a session row at exactly that organisation and facility; the
    // row is copied into session when given and found.
    bool isMemberPresent(int member, int organisation, int facility,
                         VisitSession *session = nullptr);
    // Whether the member holds every insurance (licence) category the organisation or the
    // facility requires on the date; each category missing adds its name to missing. A
    // requirement that cannot be read is not met.
    bool isMemberInsured(int member, int organisation, int facility,
                         zeviq::ZKStringArray *missing = nullptr);
    bool isMemberInsuredOnDate(int member, int organisation, int facility,
                               const zeviq::ZKDate &date, zeviq::ZKStringArray *missing = nullptr);
    bool isMemberLicenced(int member, int organisation, int facility,
                          zeviq::ZKStringArray *missing = nullptr);
    bool isMemberLicencedOnDate(int member, int organisation, int facility,
                                const zeviq::ZKDate &date, zeviq::ZKStringArray *missing = nullptr);
    // The texts of the set bits of a status, from string section "VisitStatus".
    zeviq::ZKString getVisitStatusAsString(int status) const;
    // Whether a member may come in: 0, or the status bits that say why not; exactly
    // VisitInvalidMember when the member cannot be loaded (by id or by a scan code of its
    // contact). The names of the requirements missing are added to missing.
    int checkMemberVisit(int member, int organisation, int facility,
                         zeviq::ZKStringArray *missing = nullptr);
    int checkMemberVisitOnDate(int member, int organisation, int facility,
                               const zeviq::ZKDate &date, zeviq::ZKStringArray *missing = nullptr);
    int checkMemberVisit(const zeviq::ZKString &code, int organisation, int facility,
                         zeviq::ZKStringArray *missing = nullptr);
    int checkMemberVisitOnDate(const zeviq::ZKString &code, int organisation, int facility,
                               const zeviq::ZKDate &date, zeviq::ZKStringArray *missing = nullptr);
    // The requirements are those of the member's own organisation and the facility.
    int checkMemberVisit(const Member &member, int facility,
                         zeviq::ZKStringArray *missing = nullptr);
    int checkMemberVisitOnDate(const Member &member, int facility, const zeviq::ZKDate &date,
                               zeviq::ZKStringArray *missing = nullptr);

    // Visit and points logging (FennickLogging.cpp). Each runs in one transaction, run again
    // from its start when it meets another workstation's or another node's writes (a
    // deadlock, a lock time-out, a row made first, a write committed first on a cluster);
    // false when it could not be written, and then nothing of it was. The caller shows what
    // came of it (opens the door, prints) only after the call has returned.
    // An entry uses one of the member's visits in the same step as it is logged: with none
    // left the refusal is logged instead and the answer is false with
    // FENNICK_STATUS_VISIT_REFUSED. With kept sessions, a caller that decided on the member
    // being present or absent says so, and when another workstation has changed that
    // meanwhile nothing is written and the answer is false with
    // FENNICK_STATUS_PRESENCE_CHANGED, for the caller to decide again.
    enum class Presence { Unchecked, Absent, Present };
    bool logMemberVisit(int member, int memberType, int logCode, int organisation, int facility,
                        const zeviq::ZKString &location, const zeviq::ZKString &hostname,
                        int terminal, int operatorId, int guests, const zeviq::ZKString &session,
                        int freeVisitPoints, const zeviq::ZKLocalTime *time, bool keepSessions,
                        Presence decidedOn = Presence::Unchecked);
    bool clearVisitSession(int organisation, int facility, bool logExits,
                           const zeviq::ZKString &location, const zeviq::ZKString &hostname,
                           int terminal, int operatorId);
    bool logMemberPoints(int member, int organisation, int facility,
                         const zeviq::ZKString &location, const zeviq::ZKString &hostname,
                         int terminal, int operatorId, int action, int amount,
                         const zeviq::ZKString &info,
                         const zeviq::ZKValueAssocArray *extra = nullptr);

    // Handles the events waiting now, then the idle calls, so long loops stay responsive.
    void doMessageProcessing();

    // The message service (FennickMessaging.cpp). Messaging is on once a program has asked
    // for the service, started the listener and the message server's advert has come, and
    // while the connection to that server holds.
    static constexpr const char *MessagingServiceId = "c90c9f88-b42c-40fc-a4fe-0af48f23bdca";
    void listenForService(const zeviq::ZKString &serviceId);
    void startServiceListener();
    void stopServiceListener();
    // Called by the listener's thread for each advert added or removed.
    void addService(const util::ZKAdvert &advert);
    void removeService(const util::ZKAdvert &advert);
    bool isMessagingEnabled() const;
    // Messaging is on and the server said feature 10001 (e-mail) or 10002 (SMS) is.
    bool isMessagingFeatureEnabled(int feature) const;
    void setMailSenderAddr(const zeviq::ZKString &address);
    void setTextSenderAddr(const zeviq::ZKString &address);
    // Each queues one message and answers whether it did; false while messaging is off.
    // The forms with a contact first put the contact's values into the subject and text.
    bool sendMailTo(const zeviq::ZKString &contentType, const zeviq::ZKString &address,
                    const zeviq::ZKString &subject, const zeviq::ZKString &text, bool hold);
    bool sendMailTo(const zeviq::ZKString &contentType, const zeviq::ZKString &address,
                    const zeviq::ZKString &subject, const zeviq::ZKString &text,
                    const Contact &contact, bool hold);
    bool sendTextMailTo(const zeviq::ZKString &address, const zeviq::ZKString &subject,
                        const zeviq::ZKString &text, bool hold);
    bool sendTextMailTo(const zeviq::ZKString &address, const zeviq::ZKString &subject,
                        const zeviq::ZKString &text, const Contact &contact, bool hold);
    bool sendHtmlMailTo(const zeviq::ZKString &address, const zeviq::ZKString &subject,
                        const zeviq::ZKString &text, bool hold);
    bool sendHtmlMailTo(const zeviq::ZKString &address, const zeviq::ZKString &subject,
                        const zeviq::ZKString &text, const Contact &contact, bool hold);
    // False, queueing nothing, for an empty number.
    bool sendSmsTextTo(const zeviq::ZKString &number, const zeviq::ZKString &subject,
                       const zeviq::ZKString &text, bool hold);
    bool sendSmsTextTo(const zeviq::ZKString &number, const zeviq::ZKString &subject,
                       const zeviq::ZKString &text, const Contact &contact, bool hold);
    // The text with its fields (a name between two "%" on one line) replaced: "%%" by "%",
    // "%target%" by the target, any other by the contact's value of that name, which html
    // escapes for an HTML text.
    zeviq::ZKString fixMessageFields(const zeviq::ZKString &text, const Contact &contact,
                                     const zeviq::ZKString &target, bool html = false) const;
    // One plain-text e-mail to each valid address of the contact and an SMS to its mobile
    // number, as its consents allow (with targetsOnly, only to those marked as message
    // targets); the answer of the last one queued, false when none was. A member gets the
    // e-mails of its contact, never an SMS.
    bool sendMessageTo(const Contact &contact, const zeviq::ZKString &subject,
                       const zeviq::ZKString &text, bool targetsOnly, bool hold);
    bool sendMessageTo(Member &member, const zeviq::ZKString &subject, const zeviq::ZKString &text,
                       bool targetsOnly, bool hold);
    // The send-message box, when messaging is on, without recipients or with those contacts;
    // section is the calling program's registry section for the box's values.
    void sendMessages(const zeviq::ZKString &section);
    void sendMessageTo(const zeviq::ZKString &section, const zeviq::ZKArray<int> &ids);

private:
    // Takes the message service's threads out under the lock and stops them outside it.
    void stopMessaging();
    bool queueMessage(int type, const zeviq::ZKString &contentType, const zeviq::ZKString &target,
                      const zeviq::ZKString &subject, const zeviq::ZKString &text, bool hold);

    std::vector<std::unique_ptr<zeviq::ZKIniFile>> m_stringTables;
    zeviq::ZKResourceModule m_resources;
    bool m_resourcesInList = false;
    std::unique_ptr<ProgressDialog> m_progress;
    KVRClient m_kvrClient;
    KVRClientThread m_kvrThread{&m_kvrClient};

    // Guards the listener and handler pointers, the interests and the senders.
    mutable zeviq::ZKThreadMutex m_objectLock{true};
    std::unique_ptr<fennick::detail::MessageHandler> m_messageHandler;
    std::unique_ptr<fennick::detail::AdvertListener> m_advertListener;
    zeviq::ZKValueAssocArray m_serviceInterests;
    zeviq::ZKString m_mailSenderAddr;
    zeviq::ZKString m_textSenderAddr;
};

extern Fennick theFennick;

#endif
