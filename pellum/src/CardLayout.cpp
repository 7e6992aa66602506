// A card side: its main section, its sections in drawing order, and their card file form.
#include "pellum/CardLayout.h"

#include <unordered_set>

#include "mfc/CDC.h"
#include "zeviq/ZKConfigKey.h"

using zeviq::ZKString;

namespace {

// Holds one side of a card as a main section, which carries the side's own size and border, plus a
// list of sections that the layout owns and deletes. The order of that list is the drawing order
// and the order of the names saved under "sections". Each section keeps a pointer back to its
// layout, so copying a layout must point the copies at the new one. Loading and saving walk the
// same list and leave the values of each section to the section itself.
void sideDefaults(CardSection &main, double width, double height)
{
    main.xpos(0);
    main.ypos(0);
    main.width(width);
    main.height(height);
    main.border(true);
    main.type(CardSection::Side);
}

} // namespace

CardLayout::CardLayout(CardTemplate *owner, const ZKString &name) : m_owner(owner), m_main(this)
{
    m_main.name(name);
    sideDefaults(m_main, 86.0, 54.0);
}

CardLayout::CardLayout(const CardLayout &other) : m_owner(nullptr), m_main(this) { *this = other; }

// Makes a deep copy of the sections but shares the owner pointer. The test for self-assignment
// matters, since deleteSections would otherwise destroy the very sections about to be copied.
CardLayout &CardLayout::operator=(const CardLayout &other)
{
    if (this == &other)
        return *this;
    deleteSections();
    m_owner = other.m_owner;
    m_main = other.m_main;
    // The assignment above also copied the other layout's pointer into the main section, so it is
    // set back here. The copied sections below need the same.
    m_main.layout(this);
    m_sections.reserve(other.m_sections.size());
    for (const CardSection *section : other.m_sections) {
        auto *copy = new CardSection(*section);
        copy->layout(this);
        m_sections.push_back(copy);
    }
    return *this;
}

CardLayout::~CardLayout() { deleteSections(); }

void CardLayout::deleteSections()
{
    for (CardSection *section : m_sections)
        delete section;
    m_sections.clear();
}

// Keeps the name and the owner; the sections, the border colour and the side's geometry are reset.
void CardLayout::clear()
{
    deleteSections();
    m_main.bdColor(0);
    sideDefaults(m_main, 85.0, 55.0);
}

CardSection *CardLayout::findSection(const ZKString &name) const
{
    for (CardSection *section : m_sections)
        if (section->name() == name)
            return section;
    return nullptr;
}

CardSection *CardLayout::addSection(const ZKString &name)
{
    auto *section = new CardSection(this);
    section->name(name);
    m_sections.push_back(section);
    return section;
}

// Sections already on the side are updated in place and keep their position, new ones are
// appended, and those the list does not name stay untouched. A list of "a,b,a" loads a and b once
// each.
void CardLayout::loadFromKey(const zeviq::ZKConfigKey &root, const ZKString &folder)
{
    const zeviq::ZKConfigKey *key = root.findKey(name());
    if (!key)
        return;
    m_main.loadFromKey(*key, folder);
    // The side's own key may ask for another kind, such as a barcode, so the kind is forced back.
    m_main.type(CardSection::Side);
    const ZKString list =
        key->valueExists("sections") ? key->getString("sections") : ZKString("background,footer");
    // The sections already on the side by name, so that a long list reads in linear time.
    std::unordered_map<ZKString, CardSection *> existing;
    for (CardSection *section : m_sections)
        existing.emplace(section->name(), section);
    std::unordered_set<ZKString> seen;
    for (const ZKString &name : list.split(u',', false)) {
        // A side's or the info key is never a section, and each name counts once.
        if (name == "card" || name == "back" || name == "info" || !seen.insert(name).second)
            continue;
        const zeviq::ZKConfigKey *sectionKey = root.findKey(name);
        if (!sectionKey)
            continue;
        auto found = existing.find(name);
        CardSection *section = found != existing.end() ? found->second : addSection(name);
        section->loadFromKey(*sectionKey, folder);
    }
}

// Writes the sections first and stops at the first status that is not 0, before the list of names
// or the main section is written.
unsigned CardLayout::saveToKey(zeviq::ZKConfigKey &root, const ZKString &) const
{
    ZKString names;
    for (const CardSection *section : m_sections) {
        if (const unsigned status = section->saveToKey(root))
            return status;
        if (!names.isEmpty())
            names += ",";
        names += section->name();
    }
    zeviq::ZKConfigKey *key = root.findOrCreateKey(name());
    if (!key)
        return 0;
    key->setValue("sections", names);
    return m_main.saveToKey(root);
}

// Converts millimetres to pixels for each axis and cuts off the fraction: 86 mm at 300 dpi and
// scale 1 is 1015.7, giving 1015.
CSize CardLayout::GetSize(CDC &dc, double scale) const
{
    const double dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    return CSize(static_cast<int>(width() * scale * dpiX / 25.4),
                 static_cast<int>(height() * scale * dpiY / 25.4));
}

// The main section is drawn first, as the ground, and later sections cover earlier ones. Saving
// the device context keeps their changes to it from reaching the caller.
void CardLayout::Render(Card *card, CDC &dc, const CRect &rect, double scale)
{
    const int saved = dc.SaveDC();
    m_main.render(card, dc, rect, scale);
    for (CardSection *section : m_sections)
        section->render(card, dc, rect, scale);
    dc.RestoreDC(saved);
}

void CardLayout::RenderSelectionHandles(CDC &dc)
{
    for (CardSection *section : m_sections)
        if (section->selected())
            section->renderSelectionHandles(dc);
}
