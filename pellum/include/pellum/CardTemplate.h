// CardTemplate: one card design: its type and name, its front and back, its free info values,
// the ".card" file form it is read from and written to, and the look-up that finds it in the
// design table or in the cards folders.
#ifndef PELLUM_CARDTEMPLATE_H
#define PELLUM_CARDTEMPLATE_H

#include "pellum/CardDesign.h"
#include "pellum/CardLayout.h"
#include "pellum/CardType.h"
#include "zeviq/ZKDataObject.h"

class CardTemplate : public zeviq::ZKDataObject {
public:
    static constexpr int Front = 0;
    static constexpr int Back = 1;

    explicit CardTemplate(int type = 0, const zeviq::ZKString &name = zeviq::ZKString());
    // Info values, type, name and sides; the design record and file name start empty.
    CardTemplate(const CardTemplate &other);
    // As the copy, keeping this template's design record and file name.
    CardTemplate &operator=(const CardTemplate &other);
    ~CardTemplate() override;

    // Info values, design record and sides; type 0 and no name. The file name stays.
    void clear() override;
    // Finds the design by type and name: in the design table, then as a file of the type's
    // folder (imported into the table once), then the type's default design the same way,
    // then the older file forms; an empty template when none is found.
    virtual void load(int type, const zeviq::ZKString &name);
    void reload();

    // Reads a card file, binary or ini form, without clearing first. Non-zero when the file
    // cannot be read, ZK_STATUS_MALFORMED when it is no card file; either way nothing changes.
    unsigned readFromFile(const zeviq::ZKString &path);
    // Writes the design as a binary card file, replacing the file in one step; non-zero,
    // keeping the old file, when it cannot be written.
    unsigned writeToFile(const zeviq::ZKString &path) const;
    virtual void loadFromKey(const zeviq::ZKConfigKey &root, const zeviq::ZKString &folder);
    virtual unsigned saveToKey(zeviq::ZKConfigKey &root, const zeviq::ZKString &path) const;

    // Loads the design record of the card type's row when there is one, else names it after
    // the card type; its id becomes the card type's.
    CardDesign &setDesign(const CardType &type);
    CardDesign &getDesign() { return m_design; }
    const CardDesign &getDesign() const { return m_design; }
    bool isFromDatabase() const { return m_design.isLoaded(); }

    CardLayout &layout(int side) { return m_sides[side == Back ? 1 : 0]; }
    const CardLayout &layout(int side) const { return m_sides[side == Back ? 1 : 0]; }
    CardLayout::SectionList &sections(int side) { return layout(side).sections(); }
    // Draws side 0 (front) or 1 (back) for the card.
    virtual void Render(Card *card, int side, CDC &dc, const CRect &rect, double scale);
    virtual void RenderSelectionHandles(int side, CDC &dc);
    // The front's size in device pixels at the scale.
    CSize GetSize(CDC &dc, double scale) const;

    const zeviq::ZKString &name() const { return m_name; }
    void name(const zeviq::ZKString &value) { m_name = value; }
    int type() const { return m_type; }
    void type(int value) { m_type = value; }
    const zeviq::ZKString &filename() const { return m_filename; }
    void filename(const zeviq::ZKString &value) { m_filename = value; }
    // The cards that share the template; changed under the registry's lock.
    int useCount() const { return m_useCount; }
    void useCount(int value) { m_useCount = value; }

private:
    // Reads the file into a tree; the status of readFromFile.
    static unsigned readTree(const zeviq::ZKString &path, zeviq::ZKConfigKey &root);
    // Reads the design record's file; false when there is none or it did not read.
    bool readDesignFile();
    // Gives the design record the file and saves it; the file is moved to ".bak" only when
    // asked and when the save succeeded.
    void import(const zeviq::ZKString &path, const zeviq::ZKString &name, bool moveAway);

    CardDesign m_design;
    CardLayout m_sides[2];
    zeviq::ZKString m_filename;
    zeviq::ZKString m_name;
    int m_type;
    int m_useCount = 0;
};

#endif
