// CardLayout: one side of a card: its main section (size, background, border) and the sections
// drawn on it in list order.
#ifndef PELLUM_CARDLAYOUT_H
#define PELLUM_CARDLAYOUT_H

#include <vector>

#include "pellum/CardSection.h"

class Card;
class CardTemplate;

class CardLayout {
public:
    using SectionList = std::vector<CardSection *>;

    // A new side measures 86 x 54 mm, with its border on.
    explicit CardLayout(CardTemplate *owner = nullptr,
                        const zeviq::ZKString &name = zeviq::ZKString());
    CardLayout(const CardLayout &other);
    // Takes the owner and the main section, and a copy of every section in order.
    CardLayout &operator=(const CardLayout &other);
    virtual ~CardLayout();

    // Reads the side's key of the tree (the side stays as it is when there is none) and the
    // sections it lists: a listed section already on the side reads its key again in place.
    virtual void loadFromKey(const zeviq::ZKConfigKey &root, const zeviq::ZKString &folder);
    // Deletes the sections; the main section goes back to 85 x 55 mm at the corner with a
    // black border.
    virtual void clear();
    // Writes every section's key, the side's list of sections and its own values.
    virtual unsigned saveToKey(zeviq::ZKConfigKey &root, const zeviq::ZKString &path) const;

    CardTemplate *owner() const { return m_owner; }
    void owner(CardTemplate *value) { m_owner = value; }
    CardSection &getMainSection() { return m_main; }
    const CardSection &getMainSection() const { return m_main; }
    const zeviq::ZKString &name() const { return m_main.name(); }
    void name(const zeviq::ZKString &value) { m_main.name(value); }
    double width() const { return m_main.width(); }
    double height() const { return m_main.height(); }
    // Draws the main section, then every section in list order, for the card.
    virtual void Render(Card *card, CDC &dc, const CRect &rect, double scale);
    // The handles of the selected sections.
    virtual void RenderSelectionHandles(CDC &dc);
    // The side's size in device pixels at the scale.
    CSize GetSize(CDC &dc, double scale) const;

    SectionList &sections() { return m_sections; }
    const SectionList &sections() const { return m_sections; }
    // The section of that name on this side, null when none.
    CardSection *findSection(const zeviq::ZKString &name) const;
    // Appends a section owned by this side.
    CardSection *addSection(const zeviq::ZKString &name);

private:
    void deleteSections();

    CardTemplate *m_owner;
    CardSection m_main;
    SectionList m_sections;
};

#endif
