// The library object's string tables and resources, and the display texts of date and time
// columns in the configured formats.
#include "dabrik/Dabrik.h"

#include "dabrik/DataObject.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKFilename;
using zeviq::ZKString;

// Keeps an ordered list of string table files, each path at most once, and answers loadString()
// from the first table that has the key. attachAppConfig() stores the configuration, adds its
// tables at the end and puts the string resources in the resource list once. The date and time
// texts use the formats of the attached configuration, or fixed ones without it. The table list is
// shared between threads under m_stringMutex.
void Dabrik::addStringTable(const ZKString &path, bool atEnd)
{
    if (path.isEmpty() || !zeviq::ZKFileInfo::isFile(path))
        return;
    std::lock_guard<std::mutex> lock(m_stringMutex);
    // Every opening of a database adds the tables again: a file already searched stays
    // where it is.
    for (const auto &table : m_stringTables)
        if (table->path() == path)
            return;
    auto table = std::make_unique<zeviq::ZKIniFile>(path, true, true);
    if (!table->isLoaded())
        return;
    if (atEnd)
        m_stringTables.push_back(std::move(table));
    else
        m_stringTables.insert(m_stringTables.begin(), std::move(table));
}

ZKString Dabrik::loadString(const ZKString &section, const ZKString &key,
                            const ZKString &defaultText) const
{
    // The list's order is the precedence: a table added at the front overrides the same key in
    // later ones.
    std::lock_guard<std::mutex> lock(m_stringMutex);
    for (const auto &table : m_stringTables)
        if (table->hasKey(section, key))
            return table->getString(section, key, defaultText);
    return defaultText;
}

std::vector<ZKString> Dabrik::getStringTables() const
{
    std::lock_guard<std::mutex> lock(m_stringMutex);
    std::vector<ZKString> paths;
    for (const auto &table : m_stringTables)
        paths.push_back(table->path());
    return paths;
}

void Dabrik::attachAppConfig(util::ZKAppConfig *config)
{
    m_config.store(config);
    if (!config)
        return;
    // addStringTable() locks m_stringMutex itself, so this method may take that lock only after
    // both calls.
    addStringTable(config->getResourceFile("Dabrik.ini"), true);
    const ZKString program =
        ZKFilename::nameWithoutExtension(ZKFilename::basename(util::ZKAppConfig::executablePath()));
    addStringTable(config->getResourceFile(ZKFilename::concatPaths(program, "strings.ini")), true);

    // The library's string resources follow those the program put in the list.
    std::lock_guard<std::mutex> lock(m_stringMutex);
    // A later attach must not insert the same resources twice. The flag is set only after a
    // successful load, so a failed one is tried again at the next attach.
    if (!m_resourcesInList && m_resources.load(config->getResourceFile("Dabrik.strings"))) {
        zeviq::ZKResource::insertModule(&m_resources, -1);
        m_resourcesInList = true;
    }
}

// Only the configuration is let go; tables and resources stay usable.
void Dabrik::detachAppConfig() { m_config.store(nullptr); }

ZKString Dabrik::getTimeString(const DataObject &record, const ZKString &field,
                               const ZKString &defaultText) const
{
    // A column that is absent and one that holds no value both give the default text.
    zeviq::ZKValue value;
    if (!record.get(field, value) || value.isEmpty())
        return defaultText;
    const util::ZKAppConfig *config = getAppConfig();
    return value.toLocalTime().toString(
        config ? config->getTimeFormat(util::ZKAppConfig::FormatStrftime) : ZKString("%H:%M:%S"));
}

ZKString Dabrik::getDateString(const DataObject &record, const ZKString &field,
                               const ZKString &defaultText) const
{
    const zeviq::ZKDate date = record.getDate(field);
    if (date.isEmpty())
        return defaultText;
    const util::ZKAppConfig *config = getAppConfig();
    return date.toString(config ? config->getDateFormat(util::ZKAppConfig::FormatStored)
                                : ZKString("YYYY-MM-DD"));
}
