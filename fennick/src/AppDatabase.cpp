// The programs' open database: parameter strings from the machine settings, the open with the
// attaches of the card and master database libraries, and the id-counter repairs.
#include "fennick/AppDatabase.h"

#include "fennick/AppConfig.h"

#include "PostcodeChooser.h"

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/LoyaltyPointsEntry.h"
#include "dabrik/Member.h"
#include "dabrik/MemberType.h"
#include "pellum/CardField.h"
#include "pellum/Pellum.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKQt.h"

#include <QCoreApplication>
#include <QUrl>

using zeviq::ZKFilename;
using zeviq::ZKRegistryLocalMachine;
using zeviq::ZKString;

namespace {

ZKString machineString(const ZKString &section, const char *name, const ZKString &def)
{
    return theAppConfig.getRegistryString(section, name, def, ZKRegistryLocalMachine);
}

int machineInteger(const ZKString &section, const char *name, int def)
{
    return theAppConfig.getRegistryInteger(section, name, def, ZKRegistryLocalMachine);
}

// The server account of a section; the password is kept enciphered.
struct ServerAccount {
    ZKString host, database, user, password;
    int port;
};

ServerAccount serverAccount(const ZKString &section)
{
    ServerAccount a;
    a.host = machineString(section, "MySQL-Hostname", "localhost");
    a.port = machineInteger(section, "MySQL-Port", 3306);
    a.database = machineString(section, "MySQL-Database", "membership");
    a.user = machineString(section, "MySQL-Username",
                           theAppConfig.getProductString("PRODUCT_DATABASE_USERNAME"));
    a.password = theAppConfig.getRegistryEncryptedString(
        section, "MySQL-Password", theAppConfig.getProductString("PRODUCT_DATABASE_PASSWORD"),
        ZKRegistryLocalMachine);
    return a;
}

// Qt SQL cannot close a connection once the application object and the globals made after it
// are gone, as they are when the library unloads: the database still open then is closed as
// the application object goes.
void closeWithTheApplication() { theAppDB.close(); }

} // namespace

AppDatabase::AppDatabase() = default;

AppDatabase::~AppDatabase()
{
    theDabrik.setDatabaseDir(ZKString());
    db::DBGeneralDatabase::close();
}

ZKString AppDatabase::encodeParam(const ZKString &value)
{
    return ZKString(QUrl::toPercentEncoding(zeviq::toQString(value)).toStdString());
}

bool AppDatabase::getDatabaseTypeAndParams(int &type, ZKString &params)
{
    type = machineInteger(ZKString(), "databasetype", 1);
    switch (type) {
    case TypeMySql: params = getMySqlDatabaseParams(ZKString()); return true;
    case TypeSqlServer: params = getSqlServerDatabaseParams(ZKString()); return true;
    case TypeDao:
    case TypeJet: params = getDaoDatabaseParams(ZKString()); return true;
    default: return false;
    }
}

ZKString AppDatabase::getDaoDatabaseParams(const ZKString &section)
{
    const ZKString dataDir = theAppConfig.getDataDir();
    ZKString folder = machineString(section, "databasedir", ZKString());
    if (folder.isEmpty())
        folder = machineString(section, "datadir", dataDir);
    if (folder.isEmpty())
        folder = machineString(ZKString(), "databasedir", ZKString());
    if (folder.isEmpty())
        folder = machineString(ZKString(), "datadir", dataDir);
    const ZKString file =
        machineString(section, "databasefile",
                      ZKString::format("KVRdatabase_V%d.mdb",
                                       theAppConfig.getProductInteger("PRODUCT_MAJOR_VERSION")));
    const ZKString path =
        ZKFilename::isAbsolute(file)
            ? file
            : ZKFilename::concatPaths(folder, machineString(ZKString(), "database", file));
    // The database library makes a missing file itself: nothing is copied in its place.
    return "filename=" + encodeParam(path) + "&create=1";
}

ZKString AppDatabase::getMySqlDatabaseParams(const ZKString &section)
{
    const ServerAccount a = serverAccount(section);
    return "host=" + encodeParam(a.host) + "&port=" + ZKString::valueOf(a.port) +
           "&database=" + encodeParam(a.database) + "&username=" + encodeParam(a.user) +
           "&passwd=" + encodeParam(a.password);
}

ZKString AppDatabase::getSqlServerDatabaseParams(const ZKString &section)
{
    const ServerAccount a = serverAccount(section);
    return "host=" + encodeParam(a.host) + "&database=" + encodeParam(a.database) +
           "&username=" + encodeParam(a.user) + "&passwd=" + encodeParam(a.password);
}

unsigned AppDatabase::open()
{
    int type = 0;
    ZKString params;
    if (!getDatabaseTypeAndParams(type, params))
        return FENNICK_STATUS_NOT_SUPPORTED;
    return open(type, params);
}

unsigned AppDatabase::open(int type, const ZKString &params)
{
    if (params.isEmpty())
        return FENNICK_STATUS_NO_PARAMETERS;
    unsigned status = db::DBGeneralDatabase::open(type, params);
    if (status != 0)
        return status;
    if (this == &theAppDB) {
        qRemovePostRoutine(closeWithTheApplication);
        qAddPostRoutine(closeWithTheApplication);
    }
    theDabrik.attachAppConfig(&theAppConfig);
    theDabrik.setPostcodeChooser(&fennick::detail::postcodeChooser());
    status = theDabrik.preAttachDB(this);
    if (status != 0)
        return status;
    // Decided before the attach makes the tables of the current schema.
    m_upgradeContacts =
        !tableExists("loyaltypointsratio") && tableExists("contact") && tableExists("member");

    preAttachPellum();
    thePellum.attachDB(this);
    postAttachPellum();
    preAttachDabrik();
    theDabrik.attachDB(this, false);
    postAttachDabrik();
    checkIdRecords();

    const int attached = this->type();
    theDabrik.setDatabaseDir(
        attached == TypeDao || attached == TypeJet ? ZKFilename::dirname(fileName()) : ZKString());
    return 0;
}

unsigned AppDatabase::close()
{
    if (this == &theAppDB)
        qRemovePostRoutine(closeWithTheApplication);
    theDabrik.setDatabaseDir(ZKString());
    return db::DBGeneralDatabase::close();
}

void AppDatabase::checkIdRecord(int counter, db::DBDataObject &prototype, const ZKString &column)
{
    theDabrik.checkIdRecord(counter, prototype, column);
}

void AppDatabase::checkIdRecords()
{
    MemberType type;
    checkIdRecord(10, type, "id");
    Contact contact;
    checkIdRecord(1, contact, "id");
    LoyaltyPointsEntry entry;
    checkIdRecord(4, entry, "id");
}

void AppDatabase::updateCardFieldData()
{
    zeviq::ZKArray<CardField> left;
    CardField::loadRecordsForType(left, MemberType::CardType);
    db::db_fielddef *columns = nullptr;
    Member().getTableFieldDefs(columns);
    for (const db::db_fielddef *column = columns; column && column->name; ++column) {
        const ZKString name(column->name);
        int found = -1;
        for (int i = 0; i < left.size() && found < 0; ++i)
            if (left.get(i).name() == name)
                found = i;
        if (found >= 0) {
            CardField field = left.get(found);
            field.description(name);
            field.save(false);
            left.remove(found);
        } else {
            CardField field;
            field.type(MemberType::CardType);
            field.name(name);
            field.description(name);
            field.save(false);
        }
    }
    // What is left matches no member column any more.
    for (int i = 0; i < left.size(); ++i)
        left.get(i).remove();
}

void AppDatabase::upgradeContactsToMembers()
{
    zeviq::ZKArray<Contact> contacts;
    zeviq::ZKArray<MemberType> types;
    Contact::loadRecords(contacts, ZKString(), ZKString());
    MemberType::loadRecords(types, ZKString(), ZKString());
    const int type = types.size() > 0 ? types.get(0).id() : 0;
    for (int i = 0; i < contacts.size(); ++i) {
        const Contact &contact = contacts.get(i);
        Member member;
        member.contact() = contact;
        member.id(contact.id());
        member.organisation(theAppConfig.getDefaultOrganisationID());
        member.type(type);
        member.joined(contact.getTime("created").date());
        member.save(false);
    }
}
