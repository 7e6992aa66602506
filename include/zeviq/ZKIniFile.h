// zeviq::ZKIniFile: an ini document in memory, loaded from and saved to a file.
#ifndef ZEVIQ_ZKINIFILE_H
#define ZEVIQ_ZKINIFILE_H

#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zeviq {

// An ini document: "[section]" lines, "key=value" lines below them, and comment lines that
// begin with ";" or "#". Keys before the first section belong to the section "". Blanks
// around names and values are dropped; a value enclosed in double quotes keeps what is
// inside them. Where a key or a section is given twice, the first one counts.
class ZKIniFile {
public:
    ZKIniFile() = default;
    // With `load` the file is read at once (see isLoaded). `ignoreCase` makes section and
    // key names compare without regard to letter case.
    explicit ZKIniFile(const ZKString &path, bool load = true, bool ignoreCase = false);

    zk_status_t load(const ZKString &path);
    void loadFromString(const ZKString &text);
    // Writes the document to `path` (its own path when empty) in one atomic step.
    zk_status_t save(const ZKString &path = ZKString());
    ZKString toString() const;

    bool isLoaded() const { return m_loaded; }
    const ZKString &path() const { return m_path; }
    bool ignoresCase() const { return m_ignoreCase; }
    void setIgnoreCase(bool ignoreCase);
    void clear();

    std::vector<ZKString> sections() const;
    std::vector<ZKString> keys(const ZKString &section) const;
    bool hasSection(const ZKString &section) const;
    bool hasKey(const ZKString &section, const ZKString &key) const;

    ZKString getString(const ZKString &section, const ZKString &key,
                       const ZKString &def = ZKString()) const;
    // Numbers must fill the whole value (blanks aside); anything else gives the default.
    int32_t getInteger(const ZKString &section, const ZKString &key, int32_t def = 0) const;
    double getDouble(const ZKString &section, const ZKString &key, double def = 0.0) const;
    // "1", "true", "yes", "on" and "0", "false", "no", "off", ignoring case.
    bool getBoolean(const ZKString &section, const ZKString &key, bool def = false) const;

    void setString(const ZKString &section, const ZKString &key, const ZKString &value);
    void setInteger(const ZKString &section, const ZKString &key, int32_t value);
    void setDouble(const ZKString &section, const ZKString &key, double value);
    void setBoolean(const ZKString &section, const ZKString &key, bool value);
    bool removeKey(const ZKString &section, const ZKString &key);
    bool removeSection(const ZKString &section);

private:
    struct Entry {
        ZKString key;
        ZKString value;
        bool removed = false;
    };
    struct Section {
        ZKString name;
        // A removed entry leaves a gap until the gaps outnumber the entries, so that
        // removing many keys takes linear time.
        std::vector<Entry> entries;
        size_t gaps = 0;
        // Entry positions by folded key, so that large string tables load and read in
        // linear time.
        std::unordered_map<ZKString, size_t> index;
        // Keys that fold alike stand more than once (after a change of the case rule);
        // only the first of them is in the index.
        bool shadowed = false;
    };

    // The form in which names are compared: as they stand, or folded to lower case.
    ZKString folded(const ZKString &name) const;
    void reindex(Section &section) const;
    void reindexSections();
    Section &addSection(const ZKString &name, bool first);
    // Null when the section has no such key.
    const Entry *findIn(const Section &section, const ZKString &key) const;
    void append(Section &section, const ZKString &key, const ZKString &value) const;
    const Section *findSection(const ZKString &name) const;
    Section *findSection(const ZKString &name);
    const Entry *findEntry(const ZKString &section, const ZKString &key) const;

    std::vector<Section> m_sections;
    // Section positions by folded name, so that files with many sections load and read
    // in linear time; of names that fold alike, the first counts.
    std::unordered_map<ZKString, size_t> m_sectionIndex;
    ZKString m_path;
    bool m_ignoreCase = false;
    bool m_loaded = false;
};

} // namespace zeviq

#endif
