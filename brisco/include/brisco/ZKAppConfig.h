// util::ZKAppConfig: one program's configuration, the base of every library's and program's.
#ifndef BRISCO_ZKAPPCONFIG_H
#define BRISCO_ZKAPPCONFIG_H

#include "brisco/ZKAppInfo.h"
#include "brisco/ZKAppModule.h"
#include "brisco/ZKAppModuleDef.h"

#include "zeviq/ZKArray.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocale.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKRegistry.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"
#include "zeviq/ZKValueAssocArray.h"

namespace util {

// The configuration of one program: its settings key in the registry store, its folders,
// date, time and currency formats, the identity of the program and the product, named
// product values and the module table. Configurations of the suite's libraries and
// programs derive from it.
class ZKAppConfig {
public:
    // 0 the pattern as stored; 1 converted to strftime style. Any other value acts as 0.
    enum FormatType { FormatStored = 0, FormatStrftime = 1 };
    // How a two-digit year gets its century: 0 the nearest, 1 not in the future, 2 not in
    // the past.
    enum DateHint { DateNearest = 0, DateNotFuture = 1, DateNotPast = 2 };

    explicit ZKAppConfig(const zeviq::ZKString &key = zeviq::ZKString());
    virtual ~ZKAppConfig();
    // Module entries are owned by one configuration only.
    ZKAppConfig(const ZKAppConfig &) = delete;
    ZKAppConfig &operator=(const ZKAppConfig &) = delete;

    void init(const zeviq::ZKString &key);
    const zeviq::ZKString &getRegistryKey() const { return m_registryKey; }

    // Registry values below the registry key; an empty section is the key itself.
    zeviq::ZKString getRegistryString(const zeviq::ZKString &section, const zeviq::ZKString &name,
                                      const zeviq::ZKString &def, zeviq::ZKRegistryHive hive) const;
    void setRegistryString(const zeviq::ZKString &section, const zeviq::ZKString &name,
                           const zeviq::ZKString &text, zeviq::ZKRegistryHive hive);
    int getRegistryInteger(const zeviq::ZKString &section, const zeviq::ZKString &name, int def,
                           zeviq::ZKRegistryHive hive) const;
    void setRegistryInteger(const zeviq::ZKString &section, const zeviq::ZKString &name, int value,
                            zeviq::ZKRegistryHive hive);
    double getRegistryDouble(const zeviq::ZKString &section, const zeviq::ZKString &name,
                             double def, zeviq::ZKRegistryHive hive) const;
    void setRegistryDouble(const zeviq::ZKString &section, const zeviq::ZKString &name,
                           double value, zeviq::ZKRegistryHive hive);
    // The stored text deciphered; the default as given when there is no stored value.
    zeviq::ZKString getRegistryEncryptedString(const zeviq::ZKString &section,
                                               const zeviq::ZKString &name,
                                               const zeviq::ZKString &def,
                                               zeviq::ZKRegistryHive hive) const;
    void setRegistryEncryptedString(const zeviq::ZKString &section, const zeviq::ZKString &name,
                                    const zeviq::ZKString &text, zeviq::ZKRegistryHive hive);
    void removeRegistryValue(const zeviq::ZKString &section, const zeviq::ZKString &name,
                             zeviq::ZKRegistryHive hive);
    // With an empty section, the program's whole registry key.
    void removeRegistryKey(const zeviq::ZKString &section, zeviq::ZKRegistryHive hive);

    // Folders, patterns and the currency symbol.
    const zeviq::ZKString &getInstallDir() const { return m_installDir; }
    const zeviq::ZKString &getTempDir() const { return m_tempDir; }
    const zeviq::ZKString &getLogDir() const { return m_logDir; }
    const zeviq::ZKString &getProgDir() const { return m_progDir; }
    const zeviq::ZKString &getDataDir() const { return m_dataDir; }
    const zeviq::ZKString &getLocalDataDir() const { return m_localDataDir; }
    const zeviq::ZKString &getResourceDir() const { return m_resourceDir; }
    const zeviq::ZKString &getUserDocsDir() const { return m_userDocsDir; }
    const zeviq::ZKString &getCurrencyString() const { return m_currency; }
    // Sets the data folder and takes the temp and log folders from it again.
    void setDataDir(const zeviq::ZKString &folder);
    zeviq::ZKString getDateFormat(FormatType type) const;
    zeviq::ZKString getTimeFormat(FormatType type) const;
    zeviq::ZKString getTimestampFormat(FormatType type) const;

    // Dates that users type, read in the configured field order (see the .cpp).
    bool convertStringToDate(zeviq::ZKString &text, zeviq::ZKDate &date, DateHint hint);
    bool convertStringToDateOfBirth(zeviq::ZKString &text, zeviq::ZKDate &date, int maxYears);
    // The same with a given "today" and month names of a given locale.
    bool convertStringToDate(zeviq::ZKString &text, zeviq::ZKDate &date, DateHint hint,
                             const zeviq::ZKDate &today, const zeviq::ZKLocale &locale);
    bool convertStringToDateOfBirth(zeviq::ZKString &text, zeviq::ZKDate &date, int maxYears,
                                    const zeviq::ZKDate &today, const zeviq::ZKLocale &locale);

    // Identity.
    const ZKAppInfo &program() const { return m_program; }
    const ZKAppInfo &product() const { return m_product; }
    void setProgramInfo(const ZKAppInfo &info) { m_program = info; }
    void setProductInfo(const ZKAppInfo &info) { m_product = info; }
    const zeviq::ZKString &getProgramName() const { return m_program.name(); }
    const zeviq::ZKString &getProductName() const { return m_product.name(); }
    unsigned getProgramKey() const { return m_program.key(); }
    unsigned getProgramID() const { return m_program.id(); }
    unsigned getMajorVersion() const { return m_program.majorVersion(); }
    unsigned getMinorVersion() const { return m_program.minorVersion(); }
    zeviq::ZKString getVersionString() const;

    // Product values. Every getter reads through getProductValue, so a derived class that
    // overrides it is seen everywhere.
    virtual void setProductValue(const zeviq::ZKString &name, const zeviq::ZKValue &value);
    virtual zeviq::ZKValue getProductValue(const zeviq::ZKString &name) const;
    virtual bool isProductValue(const zeviq::ZKString &name) const;
    virtual zeviq::ZKString getProductString(const zeviq::ZKString &name) const;
    virtual int getProductInteger(const zeviq::ZKString &name) const;
    virtual int32_t getProductInt32(const zeviq::ZKString &name) const;
    virtual uint32_t getProductUInt32(const zeviq::ZKString &name) const;
    virtual void loadProductInfo(const zeviq::ZKString &path);
    zeviq::ZKString getCompanyName() const { return getProductString("PRODUCT_COMPANY"); }
    zeviq::ZKString getCompanyURL() const { return getProductString("PRODUCT_COMPANY_URL"); }
    zeviq::ZKString getCompanyWebsite() const;
    zeviq::ZKString getProductTitle() const;

    // Module table.
    int getModuleCount() const { return m_modules.size(); }
    // ZKIndexOutOfBoundsException outside 0 to count - 1.
    ZKAppModule *getModule(int index) { return m_modules.get(index); }
    int getModuleIndex(int id) const;
    ZKAppModule *findModule(int id) const;
    void addModule(ZKAppModule *entry);
    ZKAppModule *findOrCreateModule(int id);
    virtual bool isEnabled(int id) const;
    virtual void updateModules(ZKAppModuleDef *definitions, bool create);

    // The log that the owner hands over (not owned; null: no logging).
    void setLog(zeviq::ZKLog *log) { m_log = log; }
    zeviq::ZKLog *getLog() const { return m_log; }

    // Help files, localised resource files and the setup program.
    virtual zeviq::ZKString getHelpPath(const zeviq::ZKString &topic);
    virtual bool showHelp(const zeviq::ZKString &topic);
    zeviq::ZKString getResourceFile(const zeviq::ZKString &name);
    zeviq::ZKString getResourceFile(const zeviq::ZKString &name, const zeviq::ZKLocale &current,
                                    const zeviq::ZKLocale &user, const zeviq::ZKLocale &system);
    // Starts the setup program and waits until it has ended; false when it could not start.
    virtual bool runSetup();

    // The full path of the running executable.
    static zeviq::ZKString executablePath();

private:
    zeviq::ZKString sectionPath(const zeviq::ZKString &section) const;
    zeviq::ZKString hiveString(const zeviq::ZKString &name, const zeviq::ZKString &def,
                               zeviq::ZKRegistryHive hive) const;

    ZKAppInfo m_product;
    ZKAppInfo m_program;
    zeviq::ZKString m_registryKey;
    zeviq::ZKString m_dateFormat;
    zeviq::ZKString m_timeFormat;
    zeviq::ZKString m_timestampFormat;
    zeviq::ZKString m_installDir;
    zeviq::ZKString m_localDataDir;
    zeviq::ZKString m_dataDir;
    zeviq::ZKString m_tempDir;
    zeviq::ZKString m_logDir;
    zeviq::ZKString m_progDir;
    zeviq::ZKString m_userDocsDir;
    zeviq::ZKString m_resourceDir;
    zeviq::ZKString m_currency;
    zeviq::ZKArray<ZKAppModule *> m_modules;
    zeviq::ZKValueAssocArray m_productValues;
    zeviq::ZKLog *m_log = nullptr;
};

} // namespace util

#endif
