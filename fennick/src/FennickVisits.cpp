// The visit checks of the application base: whether a member may come in, whether a member is
// present, whether the insurance and licence requirements of an organisation or facility are
// met, and the texts of a status.
#include <array>
#include <set>
#include <string>

#include <QtGlobal>

#include "FennickDatabaseFailure.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Member.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

using zeviq::ZKString;

namespace {

// Unit types of a requirement row.
constexpr int UnitFacility = 12;
constexpr int UnitOrganisation = 13;

constexpr int ModuleMemberInsurance = 10031;
constexpr int ModuleMemberLicences = 10032;

// The tables one kind of requirement is read from.
struct RequirementTables {
    const char *requirement;
    const char *category;
    const char *held;
    int module;
};

constexpr RequirementTables Insurance = {"insurancerequirement", "insurancecategory",
                                         "memberinsurance", ModuleMemberInsurance};
constexpr RequirementTables Licence = {"licencerequirement", "licencecategory", "memberlicence",
                                       ModuleMemberLicences};

void logFailure(const ZKString &what)
{
    fennickLogDatabaseFailure(what, db::DBDatabase::lastErrorText());
}

// One kind's requirements read as two statements, the required categories and the member's
// rows, so that a fault tells which of them could not be read.
bool requirementsMetApart(const RequirementTables &tables, int member, int organisation,
                          int facility, const zeviq::ZKDate &date, zeviq::ZKStringArray *missing)
{
    if (!theAppConfig.isEnabled(tables.module) || (organisation == 0 && facility == 0))
        return true;
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db) {
        logFailure(ZKString("Requirements of ") + tables.requirement + " not read");
        return false;
    }
    ZKString sql = ZKString::format("select distinct category, %s.name from %s left join %s on "
                                    "%s.category = %s.id",
                                    tables.category, tables.requirement, tables.category,
                                    tables.requirement, tables.category);
    if (organisation != 0)
        sql += ZKString::format(" WHERE (unittype = %d AND unitid = %d)", UnitOrganisation,
                                organisation);
    if (facility != 0)
        sql += ZKString::format("%s(unittype = %d AND unitid = %d)",
                                organisation != 0 ? " OR " : " WHERE ", UnitFacility, facility);
    // A requirement that cannot be read is not met: a database fault must not let a member in.
    db::DBRecordSet required;
    if (db->execute(sql, required) != 0) {
        logFailure(ZKString("Requirements of ") + tables.requirement + " not read");
        return false;
    }
    if (required.rowCount() == 0)
        return true;
    const ZKString literal = db->sqlDateString(date);
    db::DBRecordSet held;
    if (db->execute(ZKString::format("select category from %s where ", tables.held) + literal +
                        " >= validfrom and " + literal + " <= validto" +
                        ZKString::format(" AND member = %d", member),
                    held) != 0) {
        logFailure(ZKString("Rows of ") + tables.held + " not read");
        held.clear();
    }
    std::set<int> valid;
    for (auto it = held.iterator(); it.hasNext();)
        valid.insert(static_cast<int>(it.next().getInt64(0)));
    int met = 0;
    for (auto it = required.iterator(); it.hasNext();) {
        const db::DBRecord &row = it.next();
        if (valid.count(static_cast<int>(row.getInt64(0))) != 0)
            ++met;
        else if (missing)
            missing->add(row.getString(1));
    }
    return met == required.rowCount();
}

// The part of the requirement read for one kind: each required category with its name and,
// when one of the member's rows covers it on the date, the category again. A category comes
// once for each requirement and each covering row; the caller counts it once, which costs
// less than the statement's own distinct.
ZKString requirementPart(int kind, const RequirementTables &tables, int member, int organisation,
                         int facility, const ZKString &date)
{
    // Joined piece by piece: the tables' names are the code's own, and formatting them into
    // patterns cost more than reading the rows.
    const std::string r = tables.requirement, c = tables.category, h = tables.held;
    std::string sql = "select " + std::to_string(kind) + ", " + r + ".category, " + c + ".name, " +
                      h + ".category from " + r + " left join " + c + " on " + r +
                      ".category = " + c + ".id left join " + h + " on " + h +
                      ".member = " + std::to_string(member) + " and " + h + ".category = " + r +
                      ".category and " + h + ".validfrom <= ";
    const std::string day = date.toUtf8();
    sql += day + " and " + h + ".validto >= " + day;
    const auto unit = [&](const char *before, int type, int id) {
        sql += before;
        sql += "(" + r + ".unittype = " + std::to_string(type) + " AND " + r +
               ".unitid = " + std::to_string(id) + ")";
    };
    if (organisation != 0)
        unit(" WHERE ", UnitOrganisation, organisation);
    if (facility != 0)
        unit(organisation != 0 ? " OR " : " WHERE ", UnitFacility, facility);
    return ZKString::fromUtf8(sql);
}

// Whether the member meets each kind's requirements on the date, read for every kind at once;
// the names of the categories not met go to missing, kind by kind in the order given.
// A kind whose module is off, or asked for no organisation and no facility, is met.
template <size_t N>
std::array<bool, N> requirementsMet(const std::array<const RequirementTables *, N> &kinds,
                                    int member, int organisation, int facility,
                                    const zeviq::ZKDate &date, zeviq::ZKStringArray *missing)
{
    std::array<bool, N> met;
    met.fill(true);
    if (organisation == 0 && facility == 0)
        return met;
    db::DBGeneralDatabase *db = theDabrik.getDB();
    const ZKString day = db ? db->sqlDateString(date) : ZKString();
    ZKString sql;
    for (size_t k = 0; k < N; ++k) {
        if (!theAppConfig.isEnabled(kinds[k]->module))
            continue;
        met[k] = false;
        if (!db) {
            logFailure(ZKString("Requirements of ") + kinds[k]->requirement + " not read");
            continue;
        }
        sql += ZKString(sql.isEmpty() ? "" : " union all ") +
               requirementPart(static_cast<int>(k), *kinds[k], member, organisation, facility, day);
    }
    if (sql.isEmpty())
        return met;
    // Read apart again when the statement fails, to give what each part could still read.
    db::DBRecordSet rows;
    if (db->execute(sql, rows) != 0) {
        for (size_t k = 0; k < N; ++k)
            if (theAppConfig.isEnabled(kinds[k]->module))
                met[k] =
                    requirementsMetApart(*kinds[k], member, organisation, facility, date, missing);
        return met;
    }
    // A category's rows are either all uncovered, one for each requirement naming it, or all
    // covered, one for each requirement and covering row.
    std::array<zeviq::ZKStringArray, N> names;
    std::array<int, N> required{}, covered{};
    std::array<std::set<int64_t>, N> seen;
    for (auto it = rows.iterator(); it.hasNext();) {
        const db::DBRecord &row = it.next();
        const size_t k = static_cast<size_t>(row.getInt64(0));
        if (k >= N || !seen[k].insert(row.getInt64(1)).second)
            continue;
        ++required[k];
        if (!row.isNull(3))
            ++covered[k];
        else
            names[k].add(row.getString(2));
    }
    for (size_t k = 0; k < N; ++k) {
        if (!theAppConfig.isEnabled(kinds[k]->module))
            continue;
        met[k] = covered[k] == required[k];
        if (missing)
            for (int i = 0; i < names[k].size(); ++i)
                missing->add(names[k][i]);
    }
    return met;
}

} // namespace

void fennickLogDatabaseFailure(const ZKString &what, const ZKString &reason)
{
    const ZKString text = what + ": " + reason;
    if (zeviq::ZKLog *log = theAppConfig.getLog())
        log->error(text);
    else
        qWarning("%s", text.toUtf8().c_str());
}

bool Fennick::isMemberPresent(int member, int organisation, int facility, VisitSession *session)
{
    VisitSession found;
    if (!found.load(member, organisation, facility))
        return false;
    if (session)
        *session = found;
    return true;
}

bool Fennick::isMemberInsured(int member, int organisation, int facility,
                              zeviq::ZKStringArray *missing)
{
    return isMemberInsuredOnDate(member, organisation, facility, DabrikClock::today(), missing);
}

bool Fennick::isMemberInsuredOnDate(int member, int organisation, int facility,
                                    const zeviq::ZKDate &date, zeviq::ZKStringArray *missing)
{
    return requirementsMet<1>({&Insurance}, member, organisation, facility, date, missing)[0];
}

bool Fennick::isMemberLicenced(int member, int organisation, int facility,
                               zeviq::ZKStringArray *missing)
{
    return isMemberLicencedOnDate(member, organisation, facility, DabrikClock::today(), missing);
}

bool Fennick::isMemberLicencedOnDate(int member, int organisation, int facility,
                                     const zeviq::ZKDate &date, zeviq::ZKStringArray *missing)
{
    return requirementsMet<1>({&Licence}, member, organisation, facility, date, missing)[0];
}

int Fennick::checkMemberVisit(int member, int organisation, int facility,
                              zeviq::ZKStringArray *missing)
{
    return checkMemberVisitOnDate(member, organisation, facility, DabrikClock::today(), missing);
}

int Fennick::checkMemberVisitOnDate(int member, int organisation, int facility,
                                    const zeviq::ZKDate &date, zeviq::ZKStringArray *missing)
{
    Member record;
    if (!record.load(member, organisation))
        return VisitInvalidMember;
    return checkMemberVisitOnDate(record, facility, date, missing);
}

int Fennick::checkMemberVisit(const ZKString &code, int organisation, int facility,
                              zeviq::ZKStringArray *missing)
{
    return checkMemberVisitOnDate(code, organisation, facility, DabrikClock::today(), missing);
}

int Fennick::checkMemberVisitOnDate(const ZKString &code, int organisation, int facility,
                                    const zeviq::ZKDate &date, zeviq::ZKStringArray *missing)
{
    Member record;
    if (!record.load(code, organisation))
        return VisitInvalidMember;
    return checkMemberVisitOnDate(record, facility, date, missing);
}

int Fennick::checkMemberVisit(const Member &member, int facility, zeviq::ZKStringArray *missing)
{
    return checkMemberVisitOnDate(member, facility, DabrikClock::today(), missing);
}

int Fennick::checkMemberVisitOnDate(const Member &member, int facility, const zeviq::ZKDate &date,
                                    zeviq::ZKStringArray *missing)
{
    if (!member.isLoaded())
        return VisitInvalidMember;
    int status = 0;
    if (member.cancelled())
        status |= VisitCancelled;
    if (member.banned())
        status |= VisitBanned;
    if (member.expiredOnDate(date))
        status |= VisitExpired;
    if (member.hasErrorFlag(false))
        status |= VisitErrorFlag;
    // The quota and the requirements only matter for a member who may come in otherwise; both
    // requirement tests run, so that every missing name is listed.
    if (status == 0) {
        if (member.visitquota() == 0)
            status |= VisitQuotaEmpty;
        const auto met = requirementsMet<2>({&Insurance, &Licence}, member.id(),
                                            member.organisation(), facility, date, missing);
        if (!met[0] || !met[1])
            status |= VisitMissingRequirements;
    }
    if (member.hasWarningFlag())
        status |= VisitWarningFlag;
    return status;
}

ZKString Fennick::getVisitStatusAsString(int status) const
{
    if (status == 0)
        return loadString("VisitStatus", "OK", "");
    // The order the texts are shown in: the refusals first, the quota and requirements last.
    static const std::pair<int, const char *> keys[] = {
        {VisitInvalidFacility, "INVALID_FACILITY"},
        {VisitInvalidMember, "INVALID_MEMBER"},
        {VisitCancelled, "CANCELLED"},
        {VisitBanned, "BANNED"},
        {VisitExpired, "EXPIRED"},
        {VisitErrorFlag, "ERRORFLAG"},
        {VisitWarningFlag, "WARNINGFLAG"},
        {VisitQuotaEmpty, "QUOTA_EMPTY"},
        {VisitMissingRequirements, "MISSING_REQUIREMENTS"},
    };
    ZKString text;
    for (const auto &[bit, key] : keys) {
        if ((status & bit) == 0)
            continue;
        const ZKString part = loadString("VisitStatus", key, "");
        if (part.isEmpty())
            continue;
        if (!text.isEmpty())
            text += ", ";
        text += part;
    }
    return text.isEmpty() ? loadString("VisitStatus", "ERROR", "") : text;
}
