// Card templates: their card file form, binary with the ini form read as the fallback, and the
// look-up of a design in the design table and the cards folders.
#include "pellum/CardTemplate.h"

#include <cstdio>
#include <cstring>

#include "mfc/CDC.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"
#include "zeviq/ZKBinaryConfigFile.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKIniFile.h"
#include "zeviq/ZKLog.h"

using zeviq::ZKString;

CardTemplate::CardTemplate(int type, const ZKString &name)
    : m_sides{CardLayout(this, "card"), CardLayout(this, "back")}, m_name(name), m_type(type)
{
}

CardTemplate::CardTemplate(const CardTemplate &other)
    : zeviq::ZKDataObject(other), m_sides{other.m_sides[0], other.m_sides[1]}, m_name(other.m_name),
      m_type(other.m_type)
{
    m_sides[0].owner(this);
    m_sides[1].owner(this);
}

CardTemplate &CardTemplate::operator=(const CardTemplate &other)
{
    if (this == &other)
        return *this;
    zeviq::ZKDataObject::operator=(other);
    m_sides[0] = other.m_sides[0];
    m_sides[1] = other.m_sides[1];
    m_sides[0].owner(this);
    m_sides[1].owner(this);
    m_name = other.m_name;
    m_type = other.m_type;
    return *this;
}

CardTemplate::~CardTemplate() = default;

void CardTemplate::clear()
{
    zeviq::ZKDataObject::clear();
    m_design.clear();
    m_sides[0].clear();
    m_sides[1].clear();
    m_type = 0;
    m_name.clear();
}

void CardTemplate::reload()
{
    const int type = m_type;
    const ZKString name = m_name;
    clear();
    load(type, name);
}

unsigned CardTemplate::readTree(const ZKString &path, zeviq::ZKConfigKey &root)
{
    if (zeviq::ZKFileInfo::size(path) > zeviq::ZKBinaryConfigFile::MaxFileSize)
        return ZK_STATUS_MALFORMED;
    std::string bytes;
    if (const unsigned status = zeviq::ZKFile::readFile(path, bytes))
        return status;
    auto isDesign = [](const zeviq::ZKConfigKey &key) {
        return key.findKey("card") || key.findKey("back");
    };
    zeviq::ZKConfigKey tree;
    if (bytes.compare(0, 4, "ZKCF") == 0)
        return zeviq::ZKBinaryConfigFile::decode(bytes, tree) && isDesign(tree)
                   ? (root = tree, 0u)
                   : ZK_STATUS_MALFORMED;
    // Older designs are ini files: text, without NUL bytes, in UTF-8.
    if (bytes.find('\0') != std::string::npos || !ZKString::isValidUtf8(bytes))
        return ZK_STATUS_MALFORMED;
    zeviq::ZKIniFile ini;
    ini.loadFromString(ZKString::fromUtf8(bytes));
    for (const ZKString &section : ini.sections()) {
        if (section.isEmpty())
            continue;
        zeviq::ZKConfigKey *key = tree.findOrCreateKey(section);
        for (const ZKString &name : ini.keys(section))
            key->setValue(name, ini.getString(section, name));
    }
    if (!isDesign(tree))
        return ZK_STATUS_MALFORMED;
    root = tree;
    return 0;
}

unsigned CardTemplate::readFromFile(const ZKString &path)
{
    zeviq::ZKConfigKey root;
    if (const unsigned status = readTree(path, root))
        return status;
    loadFromKey(root, zeviq::ZKFilename::dirname(path));
    return 0;
}

unsigned CardTemplate::writeToFile(const ZKString &path) const
{
    zeviq::ZKConfigKey root;
    const unsigned status = saveToKey(root, path);
    if (status)
        return status;
    return zeviq::ZKFile::writeFileAtomically(path, zeviq::ZKBinaryConfigFile::encode(root));
}

void CardTemplate::loadFromKey(const zeviq::ZKConfigKey &root, const ZKString &folder)
{
    m_sides[0].loadFromKey(root, folder);
    m_sides[1].loadFromKey(root, folder);
    if (const zeviq::ZKConfigKey *info = root.findKey("info")) {
        for (int i = 0; i < info->getValueCount(); ++i) {
            const ZKString name = info->getValueName(i);
            if (!name.isEmpty())
                set(name, info->getValue(i));
        }
    }
}

unsigned CardTemplate::saveToKey(zeviq::ZKConfigKey &root, const ZKString &path) const
{
    m_sides[0].saveToKey(root, path);
    const unsigned status = m_sides[1].saveToKey(root, path);
    zeviq::ZKConfigKey *info = root.findOrCreateKey("info");
    for (const ZKString &name : names())
        info->setValue(name, getValue(name));
    return status;
}

CardDesign &CardTemplate::setDesign(const CardType &type)
{
    if (thePellum.getDB() && CardDesign::exists(type)) {
        m_design.load(type.type(), type.name());
    } else {
        m_design.name(type.name());
        m_design.type(type.type());
    }
    m_design.id(type.id());
    return m_design;
}

CSize CardTemplate::GetSize(CDC &dc, double scale) const { return m_sides[0].GetSize(dc, scale); }

void CardTemplate::Render(Card *card, int side, CDC &dc, const CRect &rect, double scale)
{
    layout(side).Render(card, dc, rect, scale);
}

void CardTemplate::RenderSelectionHandles(int side, CDC &dc)
{
    layout(side).RenderSelectionHandles(dc);
}

bool CardTemplate::readDesignFile()
{
    const ZKString file = m_design.getFilename();
    const unsigned status = file.isEmpty() ? ZK_STATUS_MALFORMED : readFromFile(file);
    if (status != 0)
        zeviq::ZKLog::log(thePellumConfig.getLog(), zeviq::ZKLog::Warn,
                          "The card design \"%s\" of card type %d holds no card file",
                          m_design.name(), m_design.type());
    return status == 0;
}

void CardTemplate::import(const ZKString &path, const ZKString &name, bool moveAway)
{
    if (!thePellum.getDB())
        return;
    m_design.type(m_type);
    m_design.name(name);
    m_design.setFile(path);
    // The file goes to ".bak" only once the database holds the design; otherwise it stays, and
    // the next load tries again.
    if (m_design.save(false) && moveAway)
        std::rename(path.toUtf8().c_str(), (path + ".bak").toUtf8().c_str());
}

void CardTemplate::load(int type, const ZKString &name)
{
    const ZKString defaultName = CardType(type, -1).name();
    const ZKString folder = CardType::folderForType(type);
    const ZKString cards = thePellumConfig.getCardsDir();
    const bool withDB = thePellum.getDB() != nullptr;

    // Another program may import and move a file between our look in the database and our look
    // at the file: the look-up then starts again and finds the design it stored, which the
    // database holds before the file moves.
    for (int attempt = 0; attempt < 2; ++attempt) {
        clear();
        m_type = type;
        m_name = name;
        bool vanished = false;
        auto tryFile = [&](const ZKString &path, const ZKString &importName, bool moveAway) {
            // Without a cards folder there are no design files.
            if (cards.isEmpty() || !zeviq::ZKFileInfo::isFile(path))
                return false;
            if (readFromFile(path) != 0) {
                vanished = !zeviq::ZKFileInfo::exists(path);
                return !vanished;
            }
            import(path, importName, moveAway);
            m_filename = path;
            return true;
        };

        if (withDB && m_design.load(type, name)) {
            readDesignFile();
            m_filename = m_design.designFile();
            return;
        }
        m_design.type(type);
        m_design.name(name);
        if (tryFile(folder + "/" + CardType::fileNameOf(name) + ".card", name, true))
            return;
        if (!vanished && withDB && m_design.load(type, defaultName)) {
            readDesignFile();
            m_filename = folder + "/" + CardType::fileNameOf(name) + ".card";
            return;
        }
        if (!vanished && tryFile(folder + "/default.card", defaultName, true))
            return;
        if (!vanished &&
            tryFile(cards + "/" + CardType::fileNameOf(name) + "/card.ini", name, true))
            return;
        if (!vanished && tryFile(cards + "/default.card", defaultName, false))
            return;
        if (!vanished && tryFile(cards + "/card.ini", defaultName, false))
            return;
        if (!withDB)
            return;
    }
}
