// AppConfig and theAppConfig: the configuration every program of the suite starts through, with
// its start-up, database opening, module switches, operator login and small accessors.
#ifndef FENNICK_APPCONFIG_H
#define FENNICK_APPCONFIG_H

#include "brisco/ZKAppConfig.h"
#include "dabrik/Operator.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKString.h"

#include <vector>

class AppConfig : public util::ZKAppConfig {
public:
    // The product key of every program's settings below "Software/<company>/".
    static constexpr const char *ProductKey = "KVR";
    // Run modes.
    enum RunMode { RunLocal = 1, RunServerClient = 2, RunServer = 3 };

    AppConfig();
    ~AppConfig() override;

    // The start of a program: true when it may run. See the .cpp for the steps.
    bool init(int programId, zeviq::ZKLog *log, bool quiet, bool openDatabase);
    void checkMembership();
    bool openDatabase();
    bool closeDatabase();
    void shutdown();

    // Module switches from the database's options; always true.
    bool initModules();
    // The first row of the module table with that id, or null.
    static util::ZKAppModuleDef *getModuleDef(int id);
    static util::ZKAppModuleDef *moduleTable();

    unsigned long getFlagTypeColor(int type) const;
    zeviq::ZKString getReportFooterText() const;
    zeviq::ZKString fullname(const zeviq::ZKString &title, const zeviq::ZKString &names,
                             const zeviq::ZKString &surname, const zeviq::ZKString &format) const;
    int getDefaultOrganisationID() const { return m_defaultOrganisation; }
    zeviq::ZKString getTemplateFile(const zeviq::ZKString &name);
    const zeviq::ZKString &getUserTemplatesDir() const { return m_userTemplatesDir; }
    const zeviq::ZKString &getPrintersDir() const { return m_printersDir; }
    unsigned getLastStatus() const { return m_lastStatus; }
    bool storePhotosInDatabase() const;
    zeviq::ZKString getReceiptPrintersDir() const;
    bool isReceiptPrintersInstalled() const;
    virtual bool isLocalDatabase() const { return true; }
    int getRunMode() const { return m_runMode; }
    // Run mode 2: the database comes from the membership server.
    bool isServerConnection() const { return m_runMode == RunServerClient; }
    // "<name> v<major>.<minor>.<revision>.<build> on <host>:<port>" of the membership server;
    // the host part is empty while it is not connected.
    zeviq::ZKString getServerVersion() const;
    int getProgramId() const { return m_programId; }
    zeviq::ZKLog *getLog() const { return m_log; }

    // Operators. With module 10003 off nobody logs in and every right is granted.
    bool isOperatorLoginRequired() const;
    bool isOperatorLoggedIn() const;
    bool isOperatorEnabled(int right) const;
    bool isOperatorAdministrator() const;
    // The login dialog; true when logged in (or no login is required).
    bool doOperatorLogin(const zeviq::ZKString &caption, int right, Operator *record);
    // 0 logged in (or no login required), 1 unknown name or wrong password, 2 the right is
    // missing.
    int doOperatorLogin(const zeviq::ZKString &username, const zeviq::ZKString &password, int right,
                        Operator *record);
    bool doOperatorLogout();
    int getOperatorID() const;
    zeviq::ZKString getOperatorName() const;
    Operator &currentOperator() { return m_operator; }

    // Where the installation's product values are read from at construction: the file
    // "fennick.product" beside the running program.
    static zeviq::ZKString defaultProductFile();

private:
    void showFailure(const zeviq::ZKString &text);

    zeviq::ZKString m_userTemplatesDir;
    // The string tables the last start added.
    std::vector<zeviq::ZKString> m_startStringTables;
    zeviq::ZKString m_fullnameFormat;
    int m_programId = 0;
    int m_runMode = RunLocal;
    zeviq::ZKArray<unsigned long> m_flagColors;
    zeviq::ZKString m_printersDir;
    Operator m_operator;
    zeviq::ZKLog *m_log = nullptr;
    int m_defaultOrganisation = 0;
    unsigned m_lastStatus = 0;
};

extern AppConfig theAppConfig;

#endif
