// The suite's module table: every program and optional feature by number, and how the
// database's switches are applied to it.
#include "fennick/AppConfig.h"

#include "fennick/AppDatabase.h"

using zeviq::ZKString;

namespace {

// Programs have canBeDisabled 0 and enabled 1, so a program's own id always answers on.
util::ZKAppModuleDef ModuleTable[] = {
    {20200, "JVQMain", "JVQ Main", 0, 1},
    {20201, "JVQAdmin", "JVQ Admin", 0, 1},
    {20004, "Tolvane", "Points Logger", 0, 1},
    {20006, "Velmora", "Points Viewer", 0, 1},
    {20100, "QMXMain", "QMX Main", 0, 1},
    {20101, "QMXAdmin", "QMX Admin", 0, 1},
    {20002, "Turnel", "Virir Uvovod", 0, 1},
    {20001, "Vantler", "Vantler", 0, 1},
    {20003, "BatchProcessing", "Batch Processing", 0, 1},
    {20005, "Admin", "Admin", 0, 1},
    {20102, "QMXBank", "QMX Bank", 0, 1},
    {20103, "QMXBatch", "QMX Batch", 0, 1},
    {20202, "JVQBatch", "JVQ Batch", 0, 1},
    {20203, "QuindrelLogger", "Quindrel Logger", 0, 1},
    {20204, "Orsivel", "Rewards Logger", 0, 1},
    {20007, "Gandry", "Guest Logger", 0, 1},
    {21000, "XZFMain", "XZF Main", 0, 1},
    {20008, "Checkout", "Checkout", 0, 1},
    {21001, "Tirvanko", "Tirvanko", 0, 1},
    {20009, "GiftCardLogger", "GiftCard Logger", 0, 1},
    {21002, "GiftCard", "GiftCard", 0, 1},
    {20010, "StockChecker", "Stock Checker", 0, 1},
    {30007, "PriceChecker", "Price Checker", 0, 1},
    {20011, "BackOffice", "Back Office", 0, 1},
    {20014, "MemberImport", "Member Import", 0, 1},
    {20013, "AlertManager", "Alert Manager", 0, 1},
    {20015, "DBSync", "Database Sync", 0, 1},
    {20016, "ClearSession", "ClearSession Tool", 0, 1},
    {20017, "CampusLogger", "Campus Logger", 0, 1},
    {20018, "JusperelSync", "Jusperel Sync", 0, 1},
    {20019, "KolvrathTolvane", "Kolvrath Points Logger", 0, 1},
    {20020, "KolvrathSync", "Kolvrath Sync", 0, 1},
    {20022, "VisitImport", "Visit Batch Import", 0, 1},
    {20028, "Murvane", "Background Virir Uvovod", 0, 1},
    {20029, "ChurchManager", "Church Manager", 0, 1},
    {20030, "WebsiteManager", "Website Manager", 0, 1},
    {25000, "Dunvik", "Dunvik", 0, 1},
    {25001, "ZRJRegistration", "ZRJ Registration", 0, 1},
    {25002, "ZRJAutoLogger", "ZRJ Auto Points Logger", 0, 1},
    {25003, "ZRJRedeemer", "ZRJ Points Redeemer", 0, 1},
    {25004, "Yelmarod", "Yelmarod Main", 0, 1},
    {20026, "TenrovaSpeakerLogger", "Tenrova Speaker Logger", 0, 1},
    {30000, "General", "General", 0, 1},
    {30001, "Test", "Test", 0, 1},
    {30002, "DBExport", "DBExport", 0, 1},
    {30003, "DBImport", "DBImport", 0, 1},
    {30004, "Misc", "Misc", 0, 1},
    {30008, "contact2member", "contact2member", 0, 1},
    {30009, "dbupgrade", "dbupgrade", 0, 1},
    {30010, "dbbackup", "dbbackup", 0, 1},
    {22000, "ReportVisitSummary", "Report Visit Summary", 1, 1},
    {10036, "Contacts", "Contacts", 1, 1},
    {10001, "ContactGroups", "Contact Groups", 1, 1},
    {10002, "Passes", "Passes", 1, 1},
    {10004, "Sessions", "Sessions", 1, 1},
    {10003, "Operators", "Operators", 1, 0},
    {10005, "LoyaltyPoints", "Loyalty Points", 1, 1},
    {10010, "LoyaltyRewards", "Loyalty Rewards", 1, 1},
    {10009, "Transactions", "Transactions", 1, 1},
    {10008, "VisitLog", "Visit Log", 1, 1},
    {10006, "Bank", "Bank", 1, 1},
    {10007, "ContactLimit", "Contact Limit", 1, 1},
    {10011, "Guests", "Guests", 1, 1},
    {10012, "Accounts", "Accounts", 1, 1},
    {10013, "Photos", "Photos", 1, 1},
    {10014, "EmergencyContacts", "Emergency Contacts", 1, 1},
    {10015, "Vehicles", "Vehicles", 1, 1},
    {10016, "History", "History", 1, 1},
    {10017, "GiftCards", "Gift Cards", 1, 1},
    {10018, "Stock", "Stock", 1, 1},
    {10022, "Skills", "Skills", 1, 1},
    {10023, "Visitors", "Visitors", 1, 1},
    {10024, "Pre-Registration", "Member Pre-Registration", 0, 1},
    {10025, "Self-Registration", "Member Self-Registration", 0, 1},
    {10026, "DoorRelease", "Door Release Control", 0, 1},
    {10019, "Membership", "Membership", 0, 1},
    {10020, "Multi-Membership", "Multi-Membership", 1, 1},
    {10021, "Online-Account", "Online-Account", 1, 1},
    {10027, "Restaurant", "Restaurant", 1, 1},
    {10030, "MemberStatements", "Member Statements", 1, 1},
    {10031, "MemberInsurance", "Member Insurance", 1, 1},
    {10032, "MemberLicences", "Member Licences", 1, 1},
    {10033, "VisitQuotas", "Visit Quotas", 1, 1},
    {10034, "ContactFiles", "Contact Files", 1, 1},
    {10035, "Shop", "Shop", 1, 1},
    {0, nullptr, nullptr, 0, 0},
};

} // namespace

util::ZKAppModuleDef *AppConfig::moduleTable() { return ModuleTable; }

util::ZKAppModuleDef *AppConfig::getModuleDef(int id)
{
    for (util::ZKAppModuleDef *row = ModuleTable; row->name; ++row)
        if (row->id == id)
            return row;
    return nullptr;
}

bool AppConfig::initModules()
{
    for (int i = 0; i < getModuleCount(); ++i) {
        util::ZKAppModule *entry = getModule(i);
        // Absent is -1 and leaves the module as defined; enable(false) is ignored by a module
        // that cannot be disabled.
        const int value =
            theAppDB.getOptionInteger(ZKString("modules/") + entry->name(), "enabled", -1);
        if (value >= 0)
            entry->enable(value != 0);
    }
    return true;
}
