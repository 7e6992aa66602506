// String resource modules read from string-table files.
#include "zeviq/ZKResource.h"

#include "zeviq/ZKIniFile.h"
#include "zeviq/ZKTextFile.h"

namespace zeviq {

namespace {

// Fills a table of strings by numeric id from ini-style text and answers look-ups in it. Loading a
// file hands its text to the string loader, which replaces the whole table and resolves backslash
// escapes then, so a look-up only copies.
ZKString unescape(const ZKString &raw)
{
    ZKString out;
    for (int i = 0; i < raw.length(); ++i) {
        char16_t c = raw[i];
        // A backslash that ends the text has nothing to escape and stays; "\q" becomes "q".
        if (c == u'\\' && i + 1 < raw.length()) {
            char16_t n = raw[++i];
            out += n == u'n' ? u'\n' : n == u't' ? u'\t' : n;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

ZKResourceModule::ZKResourceModule(const ZKString &path) { load(path); }

bool ZKResourceModule::load(const ZKString &path)
{
    m_path = path;
    ZKString text;
    if (ZKTextFile::readFile(path, text) != ZK_STATUS_SUCCESS) {
        // After a failed read no strings of an earlier load remain.
        m_strings.clear();
        m_loaded = false;
        return false;
    }
    loadFromString(text);
    return true;
}

void ZKResourceModule::loadFromString(const ZKString &text)
{
    // The same lines as an ini file's; every section counts, so a table may be grouped.
    ZKIniFile ini;
    ini.loadFromString(text);
    m_strings.clear();
    for (const ZKString &section : ini.sections()) {
        for (const ZKString &key : ini.keys(section)) {
            bool ok = false;
            unsigned id = key.toUInt32(10, &ok);
            // Keys that are not decimal numbers are skipped; an id met twice keeps its first
            // string.
            if (ok)
                m_strings.emplace(id, unescape(ini.getString(section, key)));
        }
    }
    m_loaded = true;
}

bool ZKResourceModule::findString(unsigned id, ZKString &text) const
{
    auto it = m_strings.find(id);
    if (it == m_strings.end())
        return false;
    text = it->second;
    return true;
}

} // namespace zeviq
