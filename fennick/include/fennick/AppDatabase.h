// AppDatabase and theAppDB: the programs' one open database, where its connection parameters
// come from, and what is attached and repaired when it opens.
#ifndef FENNICK_APPDATABASE_H
#define FENNICK_APPDATABASE_H

#include "dorvex/DBDataObject.h"
#include "dorvex/DBGeneralDatabase.h"
#include "zeviq/ZKString.h"

// The status of an open without parameters, and of a database type the suite cannot open.
#define FENNICK_STATUS_NO_PARAMETERS 0xC100100Eu
#define FENNICK_STATUS_NOT_SUPPORTED 0xC100100Fu

class AppDatabase : public db::DBGeneralDatabase {
public:
    AppDatabase();
    AppDatabase(const AppDatabase &other) = default;
    AppDatabase &operator=(const AppDatabase &other) = default;
    // Forgets the database folder and closes.
    ~AppDatabase() override;

    // Opens, then attaches the card and master database libraries; 0 when both succeeded.
    unsigned open(int type, const zeviq::ZKString &params) override;
    unsigned close() override;
    // The installation's own database (the root values of the machine settings).
    virtual unsigned open();

    // False for a type outside 1 to 4.
    bool getDatabaseTypeAndParams(int &type, zeviq::ZKString &params);
    // Parameter strings from a settings section ("" the root, or "/Databases/<entry>"). Every
    // value is percent-encoded, so no setting can add or change a key.
    virtual zeviq::ZKString getDaoDatabaseParams(const zeviq::ZKString &section);
    virtual zeviq::ZKString getMySqlDatabaseParams(const zeviq::ZKString &section);
    virtual zeviq::ZKString getSqlServerDatabaseParams(const zeviq::ZKString &section);

    // Around the two attaches; a program may derive and use them.
    virtual void preAttachPellum() {}
    virtual void postAttachPellum() {}
    virtual void preAttachDabrik() {}
    virtual void postAttachDabrik() {}

    void checkIdRecord(int counter, db::DBDataObject &prototype, const zeviq::ZKString &column);
    void checkIdRecords();
    // Keeps the member card's fields equal to the member table's columns.
    void updateCardFieldData();
    // Gives every contact of an older database a membership in the default organisation.
    void upgradeContactsToMembers();
    // Whether the last open found an older database whose contacts must become members.
    bool needsContactsUpgrade() const { return m_upgradeContacts; }

    // A value as it may stand in a parameter string.
    static zeviq::ZKString encodeParam(const zeviq::ZKString &value);

private:
    bool m_upgradeContacts = false;
};

extern AppDatabase theAppDB;

#endif
