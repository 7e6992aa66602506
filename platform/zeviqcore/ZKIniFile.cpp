// Ini documents: parsing, typed values, and saving.
#include "zeviq/ZKIniFile.h"

#include "zeviq/ZKFile.h"
#include "zeviq/ZKTextFile.h"

#include <cstddef>
#include <vector>

namespace zeviq {

// Keeps an ini document in memory as an ordered list of sections, each with an ordered list of
// entries, so that saving writes them in the order they were read or added. Beside each list
// stands an index from folded name to position, and look-ups go through it. Code that moves
// elements must rebuild the matching index, and code that changes m_ignoreCase must rebuild them
// all. Loading fills the lists through addSection and append, the typed getters and setters
// convert to and from the stored text, and toString turns the lists back into text for save.
ZKIniFile::ZKIniFile(const ZKString &path, bool load, bool ignoreCase)
    : m_path(path), m_ignoreCase(ignoreCase)
{
    if (load)
        this->load(path);
}

void ZKIniFile::clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_loaded = false;
}

zk_status_t ZKIniFile::load(const ZKString &path)
{
    // The path is remembered before the read, so after a failed load a save without a path still
    // goes to this file.
    m_path = path;
    ZKString text;
    zk_status_t s = ZKTextFile::readFile(path, text);
    if (s != ZK_STATUS_SUCCESS) {
        // A failed read leaves an empty document that counts as not loaded, not the previous
        // contents.
        clear();
        return s;
    }
    loadFromString(text);
    return ZK_STATUS_SUCCESS;
}

void ZKIniFile::loadFromString(const ZKString &text)
{
    m_sections.clear();
    m_sectionIndex.clear();
    Section *current = nullptr;
    for (ZKString line : text.split(u'\n')) {
        line.strip();
        // Comment and blank lines are not stored, so toString cannot write them back.
        if (line.isEmpty() || line.startsWith(";") || line.startsWith("#"))
            continue;
        if (line.startsWith("[")) {
            // The last bracket closes the name, so "[a]b]" names the section "a]b"; without one,
            // "[abc" gives "abc".
            int close = line.findLast(u']');
            ZKString name = (close > 0 ? line.mid(1, close - 1) : line.mid(1)).stripped();
            // A repeated header goes on filling the section it named first. The pointer must be
            // fetched anew here, because adding a section can move the others in memory.
            current = findSection(name);
            if (!current)
                current = &addSection(name, false);
            continue;
        }
        // Only the first equals sign separates: "a=b=c" is key "a" with value "b=c". A line
        // without one is a key with an empty value.
        int eq = line.find(u'=');
        ZKString key = (eq < 0 ? line : line.left(eq)).stripped();
        ZKString value = eq < 0 ? ZKString() : line.mid(eq + 1).stripped();
        if (value.length() >= 2 && value.startsWith("\"") && value.endsWith("\""))
            value = value.mid(1, value.length() - 2);
        // This is reached only by keys ahead of the first header; they go into a section with an
        // empty name.
        if (!current) {
            current = findSection(ZKString());
            if (!current)
                current = &addSection(ZKString(), true);
        }
        if (!findIn(*current, key))
            append(*current, key, value);
    }
    m_loaded = true;
}

ZKString ZKIniFile::toString() const
{
    ZKString out;
    for (const Section &s : m_sections) {
        // Only an unnamed section at the very front goes without a header. Anywhere else it needs
        // "[]", or its keys would be read back into the section before it.
        if (!s.name.isEmpty() || &s != &m_sections.front()) {
            if (!out.isEmpty())
                out += u'\n';
            out += ZKString("[") + s.name + "]\n";
        }
        for (const Entry &e : s.entries) {
            if (e.removed)
                continue;
            ZKString value = e.value;
            // Quotes keep blanks at the ends, and a value that is itself quoted, intact.
            if (value != value.stripped() ||
                (value.length() >= 2 && value.startsWith("\"") && value.endsWith("\"")))
                value = ZKString("\"") + value + "\"";
            out += e.key + "=" + value + "\n";
        }
    }
    return out;
}

zk_status_t ZKIniFile::save(const ZKString &path)
{
    // A given path replaces the remembered one, also for later saves; an empty one means the path
    // of the last load or save.
    if (!path.isEmpty())
        m_path = path;
    if (m_path.isEmpty())
        return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    return ZKFile::writeFileAtomically(m_path, toString().toUtf8());
}

ZKString ZKIniFile::folded(const ZKString &name) const
{
    return m_ignoreCase ? name.lower() : name;
}

void ZKIniFile::setIgnoreCase(bool ignoreCase)
{
    // Entries whose keys now compare equal are all kept and still written. Only the first can be
    // looked up, and the others can be reached again once case counts.
    m_ignoreCase = ignoreCase;
    for (Section &s : m_sections)
        reindex(s);
    reindexSections();
}

void ZKIniFile::reindex(Section &section) const
{
    // Of keys that compare equal, the first is the one that counts.
    std::erase_if(section.entries, [](const Entry &e) { return e.removed; });
    // The marked entries are gone and the rest have moved up, so the gap count and all positions
    // start afresh.
    section.gaps = 0;
    section.index.clear();
    section.shadowed = false;
    for (size_t i = 0; i < section.entries.size(); ++i)
        if (!section.index.emplace(folded(section.entries[i].key), i).second)
            section.shadowed = true;
}

void ZKIniFile::reindexSections()
{
    // Of sections that fold alike, emplace keeps the first, as reindex does for keys.
    m_sectionIndex.clear();
    for (size_t i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.emplace(folded(m_sections[i].name), i);
}

// The returned reference holds only until the section list changes again. Callers first check that
// the name is not there yet.
ZKIniFile::Section &ZKIniFile::addSection(const ZKString &name, bool first)
{
    if (!first) {
        m_sections.push_back(Section{name, {}, 0, {}, false});
        m_sectionIndex.emplace(folded(name), m_sections.size() - 1);
        return m_sections.back();
    }
    m_sections.insert(m_sections.begin(), Section{name, {}, 0, {}, false});
    // Inserting at the front moves every section up by one, so all stored positions are out of
    // date.
    reindexSections();
    return m_sections.front();
}

const ZKIniFile::Entry *ZKIniFile::findIn(const Section &section, const ZKString &key) const
{
    auto it = section.index.find(folded(key));
    return it == section.index.end() ? nullptr : &section.entries[it->second];
}

// The key must not be in the index yet: emplace would leave the old position in place, and the new
// entry could not be found.
void ZKIniFile::append(Section &section, const ZKString &key, const ZKString &value) const
{
    section.entries.push_back(Entry{key, value, false});
    section.index.emplace(folded(key), section.entries.size() - 1);
}

const ZKIniFile::Section *ZKIniFile::findSection(const ZKString &name) const
{
    auto it = m_sectionIndex.find(folded(name));
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

ZKIniFile::Section *ZKIniFile::findSection(const ZKString &name)
{
    // Borrows the const look-up; the cast takes off only the const that this line itself added.
    return const_cast<Section *>(static_cast<const ZKIniFile *>(this)->findSection(name));
}

const ZKIniFile::Entry *ZKIniFile::findEntry(const ZKString &section, const ZKString &key) const
{
    const Section *s = findSection(section);
    return s ? findIn(*s, key) : nullptr;
}

std::vector<ZKString> ZKIniFile::sections() const
{
    std::vector<ZKString> names;
    for (const Section &s : m_sections)
        names.push_back(s.name);
    return names;
}

std::vector<ZKString> ZKIniFile::keys(const ZKString &section) const
{
    std::vector<ZKString> names;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (!e.removed)
                names.push_back(e.key);
    return names;
}

bool ZKIniFile::hasSection(const ZKString &section) const
{
    return findSection(section) != nullptr;
}

bool ZKIniFile::hasKey(const ZKString &section, const ZKString &key) const
{
    // A key with an empty value counts as present, and getString then returns the empty text, not
    // the default.
    return findEntry(section, key) != nullptr;
}

ZKString ZKIniFile::getString(const ZKString &section, const ZKString &key,
                              const ZKString &def) const
{
    const Entry *e = findEntry(section, key);
    return e ? e->value : def;
}

int32_t ZKIniFile::getInteger(const ZKString &section, const ZKString &key, int32_t def) const
{
    const Entry *e = findEntry(section, key);
    if (!e)
        return def;
    // Text that is no number gives the default, just as a missing key does.
    bool ok = false;
    int32_t v = e->value.toInt32(10, &ok);
    return ok ? v : def;
}

double ZKIniFile::getDouble(const ZKString &section, const ZKString &key, double def) const
{
    const Entry *e = findEntry(section, key);
    if (!e)
        return def;
    bool ok = false;
    double v = e->value.toDouble(&ok);
    return ok ? v : def;
}

bool ZKIniFile::getBoolean(const ZKString &section, const ZKString &key, bool def) const
{
    const Entry *e = findEntry(section, key);
    if (!e)
        return def;
    // Case and outer blanks do not matter here, whatever m_ignoreCase says; other words, and an
    // empty value, give the default.
    ZKString v = e->value.stripped().lower();
    if (v == "1" || v == "true" || v == "yes" || v == "on")
        return true;
    if (v == "0" || v == "false" || v == "no" || v == "off")
        return false;
    return def;
}

void ZKIniFile::setString(const ZKString &section, const ZKString &key, const ZKString &value)
{
    Section *s = findSection(section);
    // Keys without a section can only be written before the first section header.
    if (!s)
        s = &addSection(section, section.isEmpty());
    // An existing entry keeps its place and its spelling: with case ignored, setting "NAME" over
    // "Name" still writes "Name=".
    if (auto it = s->index.find(folded(key)); it != s->index.end()) {
        s->entries[it->second].value = value;
        return;
    }
    append(*s, key, value);
}

void ZKIniFile::setInteger(const ZKString &section, const ZKString &key, int32_t value)
{
    setString(section, key, ZKString::valueOf(value));
}

void ZKIniFile::setDouble(const ZKString &section, const ZKString &key, double value)
{
    setString(section, key, ZKString::valueOf(value));
}

void ZKIniFile::setBoolean(const ZKString &section, const ZKString &key, bool value)
{
    setString(section, key, value ? ZKString("1") : ZKString("0"));
}

bool ZKIniFile::removeKey(const ZKString &section, const ZKString &key)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    auto it = s->index.find(folded(key));
    if (it == s->index.end())
        return false;
    // The entry is only marked, not erased, so the positions of those behind it stay right in the
    // index.
    s->entries[it->second] = Entry{ZKString(), ZKString(), true};
    s->index.erase(it);
    // Marked entries are cleared out once they outnumber the live keys: of 10 keys, the fifth
    // removal leaves 5 gaps to 5 keys, and the sixth, with 6 to 4, rebuilds. This spares most
    // removals the cost of a rebuild.
    ++s->gaps;
    // A key that folds alike and stood behind the removed one comes into view.
    if (s->shadowed || s->gaps > s->index.size())
        reindex(*s);
    return true;
}

bool ZKIniFile::removeSection(const ZKString &section)
{
    auto it = m_sectionIndex.find(folded(section));
    if (it == m_sectionIndex.end())
        return false;
    m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(it->second));
    // The sections behind the erased one moved down; a later section that folds alike can now be
    // found.
    reindexSections();
    return true;
}

} // namespace zeviq
