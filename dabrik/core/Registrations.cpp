// The library's record classes and jobs in the one order they are registered and run, and
// the id counters that attach repairs.
#include "dabrik/Dabrik.h"

#include "dabrik/Address.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactFile.h"
#include "dabrik/ContactFlag.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/ContactGroupMap.h"
#include "dabrik/ContactGroupNotes.h"
#include "dabrik/ContactNotes.h"
#include "dabrik/ContactPhoto.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/Facility.h"
#include "dabrik/History.h"
#include "dabrik/InsuranceCategory.h"
#include "dabrik/InsuranceRequirement.h"
#include "dabrik/Invoice.h"
#include "dabrik/Journal.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/LicenceRequirement.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsEntry.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dabrik/LoyaltyReward.h"
#include "dabrik/Member.h"
#include "dabrik/MemberAccount.h"
#include "dabrik/MemberInsurance.h"
#include "dabrik/MemberLicence.h"
#include "dabrik/MemberType.h"
#include "dabrik/Operator.h"
#include "dabrik/Organisation.h"
#include "dabrik/Pass.h"
#include "dabrik/PassType.h"
#include "dabrik/PaypalIpn.h"
#include "dabrik/PendingPrint.h"
#include "dabrik/PendingTransaction.h"
#include "dabrik/PosPage.h"
#include "dabrik/PosReceipt.h"
#include "dabrik/PosTerminalState.h"
#include "dabrik/PreRegMember.h"
#include "dabrik/QDXMonitorLog.h"
#include "dabrik/Requirement.h"
#include "dabrik/ScanCode.h"
#include "dabrik/ScanCodePrefix.h"
#include "dabrik/ShippingCost.h"
#include "dabrik/ShippingType.h"
#include "dabrik/ShopBasket.h"
#include "dabrik/ShopOrder.h"
#include "dabrik/Stock.h"
#include "dabrik/StockBrand.h"
#include "dabrik/StockCategory.h"
#include "dabrik/StockCost.h"
#include "dabrik/StockEntry.h"
#include "dabrik/StockImage.h"
#include "dabrik/StockItem.h"
#include "dabrik/TextInfo.h"
#include "dabrik/TransactionCode.h"
#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"
#include "dabrik/VATCode.h"
#include "dabrik/Vehicle.h"
#include "dabrik/VehicleNotes.h"
#include "dabrik/VisitGuestLog.h"
#include "dabrik/VisitLog.h"
#include "dabrik/VisitSession.h"
#include "dabrik/WSConference.h"
#include "dabrik/WSForum.h"
#include "dabrik/WSMailingList.h"
#include "dabrik/WSMember.h"
#include "dabrik/WSPage.h"
#include "dabrik/WZQdistance.h"

#include <mutex>

namespace {

// One line per record class or job, in the order of the library's registration table; each
// record class adds its line at its place when it lands. Open jobs run in this order, and
// several jobs share a name, so this stays a list.
struct Registration {
    // The kind settles which of the two pointers a row must fill. DatabaseClass and OwnClass rows
    // carry a prototype function and a null job, while OpenJob and CloseJob rows carry a job and a
    // null prototype. registerLibrary() calls r.prototype() without testing it, so a class row
    // with a null there would crash during registration. Rows are filled by position, so changing
    // the order of the members means changing the whole table.
    enum Kind { DatabaseClass, OwnClass, OpenJob, CloseJob };
    Kind kind;
    const char *name;
    db::DBDataObject *(*prototype)();
    db::DBGeneralDatabaseJob::Function job;
};

// A default-constructed record that lives for the whole process.
template <class T>
db::DBDataObject *prototypeOf()
{
    // Each T gets its own static, built on the first call and not when the table is set up, so the
    // record constructors run inside registerLibrary(). A later call for the same T returns the
    // same address. The object is not on the heap, so nobody may delete it; that is why this
    // function belongs to DatabaseClass rows and not to OwnClass rows.
    static T prototype;
    return &prototype;
}

// A prototype for the library's own list, which deletes its prototypes at exit.
template <class T>
db::DBDataObject *newPrototype()
{
    // Each call makes another object and hands it to the caller. OwnClass rows need this one: the
    // list they go to deletes its entries, and deleting the static object from prototypeOf() would
    // be undefined behaviour.
    return new T();
}

// A job's row stands after the class it works with, as checkPosReceipt does after PosReceipt, and
// LoyaltyPointsEntry's three jobs are registered as checkAutoIncrementStatus, checkBalances,
// checkTransactionDates. Moving a row therefore changes the order in which things are registered.
// Names do not identify a job: "onAttach" stands for ScanCodePrefix, VehicleData, Contact and
// ContactData, and "checkAutoIncrementStatus" for VisitLog and LoyaltyPointsEntry, so a map keyed
// by name would lose jobs. VehicleData and ContactData have attach and detach rows next to each
// other; keep such pairs together when editing.
const Registration LibraryRegistrations[] = {
    {Registration::DatabaseClass, "ContactFile", prototypeOf<ContactFile>, nullptr},
    {Registration::DatabaseClass, "ContactGroupNotes", prototypeOf<ContactGroupNotes>, nullptr},
    {Registration::DatabaseClass, "InsuranceCategory", prototypeOf<InsuranceCategory>, nullptr},
    {Registration::DatabaseClass, "InsuranceRequirement", prototypeOf<InsuranceRequirement>,
     nullptr},
    {Registration::DatabaseClass, "Invoice", prototypeOf<Invoice>, nullptr},
    {Registration::DatabaseClass, "InvoiceItem", prototypeOf<InvoiceItem>, nullptr},
    {Registration::DatabaseClass, "LicenceRequirement", prototypeOf<LicenceRequirement>, nullptr},
    {Registration::DatabaseClass, "LicenceCategory", prototypeOf<LicenceCategory>, nullptr},
    {Registration::DatabaseClass, "LoyaltyPointsRatio", prototypeOf<LoyaltyPointsRatio>, nullptr},
    {Registration::OpenJob, "checkLoyaltyRatioInfo", nullptr,
     LoyaltyPointsRatio::checkLoyaltyRatioInfo},
    {Registration::DatabaseClass, "MemberAccount", prototypeOf<MemberAccount>, nullptr},
    {Registration::DatabaseClass, "MemberInsurance", prototypeOf<MemberInsurance>, nullptr},
    {Registration::DatabaseClass, "MemberLicence", prototypeOf<MemberLicence>, nullptr},
    {Registration::DatabaseClass, "WZQdistance", prototypeOf<WZQdistance>, nullptr},
    {Registration::DatabaseClass, "PaypalIpnReceived", prototypeOf<PaypalIpnReceived>, nullptr},
    {Registration::DatabaseClass, "PaypalIpnResponse", prototypeOf<PaypalIpnResponse>, nullptr},
    {Registration::DatabaseClass, "PosItem", prototypeOf<PosItem>, nullptr},
    {Registration::DatabaseClass, "PosMap", prototypeOf<PosMap>, nullptr},
    {Registration::DatabaseClass, "PosPage", prototypeOf<PosPage>, nullptr},
    {Registration::DatabaseClass, "PosReceipt", prototypeOf<PosReceipt>, nullptr},
    {Registration::OpenJob, "checkPosReceipt", nullptr, PosReceipt::checkPosReceipt},
    {Registration::DatabaseClass, "PosTerminalState", prototypeOf<PosTerminalState>, nullptr},
    {Registration::DatabaseClass, "PreRegMember", prototypeOf<PreRegMember>, nullptr},
    {Registration::DatabaseClass, "Requirement", prototypeOf<Requirement>, nullptr},
    {Registration::DatabaseClass, "ShippingCost", prototypeOf<ShippingCost>, nullptr},
    {Registration::DatabaseClass, "ShippingType", prototypeOf<ShippingType>, nullptr},
    {Registration::DatabaseClass, "ShopBasket", prototypeOf<ShopBasket>, nullptr},
    {Registration::DatabaseClass, "ShopBasketItem", prototypeOf<ShopBasketItem>, nullptr},
    {Registration::DatabaseClass, "ShopOrder", prototypeOf<ShopOrder>, nullptr},
    {Registration::DatabaseClass, "ShopOrderItem", prototypeOf<ShopOrderItem>, nullptr},
    {Registration::DatabaseClass, "ShopOrderVAT", prototypeOf<ShopOrderVAT>, nullptr},
    {Registration::DatabaseClass, "StockVariation", prototypeOf<StockVariation>, nullptr},
    {Registration::DatabaseClass, "StockVariationMap", prototypeOf<StockVariationMap>, nullptr},
    {Registration::DatabaseClass, "Facility", prototypeOf<Facility>, nullptr},
    {Registration::DatabaseClass, "History", prototypeOf<History>, nullptr},
    {Registration::DatabaseClass, "Journal", prototypeOf<Journal>, nullptr},
    {Registration::DatabaseClass, "JournalEntry", prototypeOf<JournalEntry>, nullptr},
    {Registration::DatabaseClass, "JournalPayment", prototypeOf<JournalPayment>, nullptr},
    {Registration::DatabaseClass, "Member", prototypeOf<Member>, nullptr},
    {Registration::DatabaseClass, "MemberType", prototypeOf<MemberType>, nullptr},
    {Registration::OpenJob, "checkMemberTypeInfo", nullptr, MemberType::checkMemberTypeInfo},
    {Registration::DatabaseClass, "Operator", prototypeOf<Operator>, nullptr},
    {Registration::OpenJob, "checkOperatorList", nullptr, Operator::checkOperatorList},
    {Registration::DatabaseClass, "Organisation", prototypeOf<Organisation>, nullptr},
    {Registration::OpenJob, "checkOrganisationInfo", nullptr, Organisation::checkOrganisationInfo},
    {Registration::DatabaseClass, "Pass", prototypeOf<Pass>, nullptr},
    {Registration::DatabaseClass, "PassType", prototypeOf<PassType>, nullptr},
    {Registration::DatabaseClass, "PendingPrint", prototypeOf<PendingPrint>, nullptr},
    {Registration::DatabaseClass, "PendingTransaction", prototypeOf<PendingTransaction>, nullptr},
    {Registration::DatabaseClass, "ScanCode", prototypeOf<ScanCode>, nullptr},
    {Registration::DatabaseClass, "ScanCodePrefix", prototypeOf<ScanCodePrefix>, nullptr},
    {Registration::OpenJob, "onAttach", nullptr, ScanCodePrefix::onAttach},
    {Registration::DatabaseClass, "QDXMonitorLog", prototypeOf<QDXMonitorLog>, nullptr},
    {Registration::DatabaseClass, "TextInfo", prototypeOf<TextInfo>, nullptr},
    {Registration::OpenJob, "checkTextInfo", nullptr, TextInfo::checkTextInfo},
    {Registration::DatabaseClass, "TransactionCode", prototypeOf<TransactionCode>, nullptr},
    {Registration::OpenJob, "checkTransactionCodes", nullptr,
     TransactionCode::checkTransactionCodes},
    {Registration::DatabaseClass, "VATCode", prototypeOf<VATCode>, nullptr},
    {Registration::DatabaseClass, "Vehicle", prototypeOf<Vehicle>, nullptr},
    {Registration::OpenJob, "onAttach", nullptr, VehicleData::onAttach},
    {Registration::CloseJob, "onDetach", nullptr, VehicleData::onDetach},
    {Registration::DatabaseClass, "VehicleNotes", prototypeOf<VehicleNotes>, nullptr},
    {Registration::OwnClass, "VehicleUDF", newPrototype<VehicleUDF>, nullptr},
    {Registration::DatabaseClass, "VisitGuestLog", prototypeOf<VisitGuestLog>, nullptr},
    {Registration::DatabaseClass, "VisitLog", prototypeOf<VisitLog>, nullptr},
    {Registration::OpenJob, "checkAutoIncrementStatus", nullptr,
     VisitLog::checkAutoIncrementStatus},
    {Registration::DatabaseClass, "VisitSession", prototypeOf<VisitSession>, nullptr},
    {Registration::DatabaseClass, "Stock", prototypeOf<Stock>, nullptr},
    {Registration::DatabaseClass, "StockBrand", prototypeOf<StockBrand>, nullptr},
    {Registration::DatabaseClass, "StockCategory", prototypeOf<StockCategory>, nullptr},
    {Registration::DatabaseClass, "StockCost", prototypeOf<StockCost>, nullptr},
    {Registration::DatabaseClass, "StockEntry", prototypeOf<StockEntry>, nullptr},
    {Registration::DatabaseClass, "StockImage", prototypeOf<StockImage>, nullptr},
    {Registration::DatabaseClass, "StockItem", prototypeOf<StockItem>, nullptr},
    {Registration::DatabaseClass, "Address", prototypeOf<Address>, nullptr},
    {Registration::DatabaseClass, "Contact", prototypeOf<Contact>, nullptr},
    {Registration::OpenJob, "onAttach", nullptr, Contact::onAttach},
    {Registration::OpenJob, "onAttach", nullptr, ContactData::onAttach},
    {Registration::CloseJob, "onDetach", nullptr, ContactData::onDetach},
    {Registration::DatabaseClass, "ContactFlag", prototypeOf<ContactFlag>, nullptr},
    {Registration::DatabaseClass, "ContactGroup", prototypeOf<ContactGroup>, nullptr},
    {Registration::DatabaseClass, "ContactGroupMap", prototypeOf<ContactGroupMap>, nullptr},
    {Registration::DatabaseClass, "ContactNotes", prototypeOf<ContactNotes>, nullptr},
    {Registration::DatabaseClass, "ContactPhoto", prototypeOf<ContactPhoto>, nullptr},
    {Registration::OwnClass, "ContactUDF", newPrototype<ContactUDF>, nullptr},
    {Registration::DatabaseClass, "EmergencyContact", prototypeOf<EmergencyContact>, nullptr},
    {Registration::DatabaseClass, "LoyaltyPoints", prototypeOf<LoyaltyPoints>, nullptr},
    {Registration::OpenJob, "checkLoyaltyPoints", nullptr, LoyaltyPoints::checkLoyaltyPoints},
    {Registration::DatabaseClass, "LoyaltyPointsEntry", prototypeOf<LoyaltyPointsEntry>, nullptr},
    {Registration::OpenJob, "checkAutoIncrementStatus", nullptr,
     LoyaltyPointsEntry::checkAutoIncrementStatus},
    {Registration::OpenJob, "checkBalances", nullptr, LoyaltyPointsEntry::checkBalances},
    {Registration::OpenJob, "checkTransactionDates", nullptr,
     LoyaltyPointsEntry::checkTransactionDates},
    {Registration::DatabaseClass, "LoyaltyReward", prototypeOf<LoyaltyReward>, nullptr},
    {Registration::DatabaseClass, "LoyaltyRewardEntry", prototypeOf<LoyaltyRewardEntry>, nullptr},
    {Registration::DatabaseClass, "WSConference", prototypeOf<WSConference>, nullptr},
    {Registration::DatabaseClass, "WSConferenceBooking", prototypeOf<WSConferenceBooking>, nullptr},
    {Registration::DatabaseClass, "WSConferenceDelegate", prototypeOf<WSConferenceDelegate>,
     nullptr},
    {Registration::DatabaseClass, "WSForm", prototypeOf<WSForm>, nullptr},
    {Registration::DatabaseClass, "WSForumArticle", prototypeOf<WSForumArticle>, nullptr},
    {Registration::DatabaseClass, "WSForumGroup", prototypeOf<WSForumGroup>, nullptr},
    {Registration::DatabaseClass, "WSForumTopic", prototypeOf<WSForumTopic>, nullptr},
    {Registration::DatabaseClass, "WSMailingList", prototypeOf<WSMailingList>, nullptr},
    {Registration::DatabaseClass, "WSMailingListMember", prototypeOf<WSMailingListMember>, nullptr},
    {Registration::DatabaseClass, "WSMember", prototypeOf<WSMember>, nullptr},
    {Registration::DatabaseClass, "WSMemberFlag", prototypeOf<WSMemberFlag>, nullptr},
    {Registration::DatabaseClass, "WSMenu", prototypeOf<WSMenu>, nullptr},
    {Registration::DatabaseClass, "WSPage", prototypeOf<WSPage>, nullptr},
};

// A fresh record for a counter repair's look at its table.
template <class T>
std::unique_ptr<db::DBDataObject> newRecord()
{
    // The caller owns the result and may load data into it without touching the shared prototype
    // of the same class. T has to derive from db::DBDataObject for the pointer to convert, and the
    // record is later destroyed through that base type.
    return std::make_unique<T>();
}

// Holds the prototypes of the DatabaseClass rows in table order. registerLibrary() fills it and
// getLibraryDataObjects() reads it. The pointers are borrowed: destroying the vector leaves the
// prototypes alone.
std::vector<db::DBDataObject *> &libraryPrototypes()
{
    // Being local to the function, the vector is built on first use. Registration can run while
    // the library is still being loaded, when a vector at namespace scope might not have been
    // constructed yet.
    static std::vector<db::DBDataObject *> prototypes;
    return prototypes;
}

} // namespace

// Run by the library object's construction when the library is loaded; once, also when
// a program makes a library object of its own.
void registerLibrary()
{
    // The flag is shared by all callers, whichever library object they are constructing, so the
    // table is walked a single time for the process and not once per object.
    static std::once_flag once;
    // A second thread arriving during the first run waits here until registration is complete, so
    // no caller returns with half the table registered. Nothing called from the lambda, such as a
    // record's constructor, may call registerLibrary() again, because it would wait for itself. An
    // exception leaves the flag unset, and the next call then starts again from the first row.
    std::call_once(once, [] {
        // Walking the array from front to back is what turns the position of a row into its
        // registration order.
        for (const Registration &r : LibraryRegistrations) {
            // There is no default branch, so a new kind needs its own case here; without one its
            // rows would be passed over silently.
            switch (r.kind) {
            // The braces give the local pointer a scope of its own. Without them the later case
            // labels would jump past its initialisation, which C++ does not allow.
            case Registration::DatabaseClass: {
                // The database library keeps the prototype for the whole process.
                db::DBDataObject *prototype = r.prototype();
                // The same pointer goes to this list and to the database library, so both refer to
                // one object. Two rows for one class would put its pointer in the list twice, as
                // nothing here looks for duplicates.
                libraryPrototypes().push_back(prototype);
                db::DBGeneralDatabase::registerDataObject(r.name, prototype);
                // Falling through would call r.prototype() again and give the static object to the
                // list that deletes its entries.
                break;
            }
            // Ownership of the new prototype passes to the library's list. It is not added to
            // libraryPrototypes(), so VehicleUDF and ContactUDF do not appear in
            // getLibraryDataObjects().
            case Registration::OwnClass: Dabrik::registerDataObject(r.name, r.prototype()); break;
            // The job is only recorded here, not run. r.prototype is null in job rows and must not
            // be called.
            case Registration::OpenJob: Dabrik::registerOpenJob(r.name, r.job, nullptr); break;
            case Registration::CloseJob: Dabrik::registerCloseJob(r.name, r.job, nullptr); break;
            }
        }
    });
}

// Returns a copy of the list, so a caller may sort or shorten it freely, but the pointers still
// lead to the shared prototypes and must not be deleted. The list is empty until registerLibrary()
// has run. The order is that of the table with the other kinds left out: EmergencyContact comes
// straight after ContactPhoto, although the ContactUDF row stands between them.
std::vector<db::DBDataObject *> Dabrik::getLibraryDataObjects() { return libraryPrototypes(); }

// Pairs each counter number with a function that makes an empty record of the class whose table
// the repair looks at. Creating the record is left to the caller, so asking for the list
// constructs no records.
const std::vector<Dabrik::IdCounterRepair> &Dabrik::idCounterRepairs()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid until
    // the process exits. The lambdas name the base pointer type explicitly so that they return the
    // same type as newRecord(). A number and its record class must be changed together, or a
    // counter would be compared with the wrong table.
    static const std::vector<IdCounterRepair> repairs = {
        {Contact::IdCounter, [] { return std::unique_ptr<db::DBDataObject>(new Contact); }},
        {ContactGroup::IdCounter,
         [] { return std::unique_ptr<db::DBDataObject>(new ContactGroup); }},
        {4, [] { return std::unique_ptr<db::DBDataObject>(new LoyaltyPointsEntry); }},
        {Operator::IdCounter, newRecord<Operator>},
        {MemberType::IdCounter, newRecord<MemberType>},
    };
    return repairs;
}
