// Card: one printable card: a template, usually shared through the registry, the record whose
// values fill its field markers, and the holder's photo.
#ifndef PELLUM_CARD_H
#define PELLUM_CARD_H

#include <memory>

#include "mfc/afxtypes.h"
#include "zeviq/ZKString.h"

namespace db {
class DBDataObject;
}
class CardTemplate;
class CDC;
class XImage;

class Card {
public:
    // With a type and a name, the registry's template of that pair (its use count raised);
    // otherwise a private, empty template of its own.
    explicit Card(int type = 0, const zeviq::ZKString &name = zeviq::ZKString());
    Card(const Card &other);
    // Takes the other card's template (a shared one shared, a private one copied) unless both
    // use the same already; the record and photo are never copied.
    Card &operator=(const Card &other);
    virtual ~Card();

    // Lets go of the template, the record (deleted when owned) and the photo.
    void clear();
    // Lets go of the template only, then takes the given one; its use count is not changed.
    void setTemplate(CardTemplate *tmpl, bool isPrivate, bool owns);
    CardTemplate *createTemplate();
    CardTemplate *getTemplate() const { return m_template; }
    bool isPrivate() const { return m_private; }

    // Keeps the record and binds the card to the shared template its "CARDTYPE" and
    // "CARDNAME" name, loading that when it is new.
    virtual void load(db::DBDataObject *record, bool owns);
    void reload();
    // Exchanges the record only.
    virtual void setData(db::DBDataObject *record, bool owns);
    db::DBDataObject *getData() const { return m_record; }

    // The front's size in device pixels at the scale; 0 x 0 without a template.
    CSize GetSize(CDC &dc, double scale) const;

    // Draw a side (0 front, 1 back) through the template; nothing without one.
    virtual void Render(int side, CDC &dc, const CRect &rect, double scale);
    virtual void RenderSelectionHandles(int side, CDC &dc);

    // One marker (a field name with its prefix and suffix) and a text with markers, filled in.
    zeviq::ZKString fieldValue(const zeviq::ZKString &spec) const;
    zeviq::ZKString expandFields(const zeviq::ZKString &text) const;
    // The holder's photo ("CARDPHOTO" of the record, else the installation's default photo),
    // loaded on first use; a photo that did not load is tried again at the next call.
    XImage &getPhoto();
    const zeviq::ZKString &photoPath() const { return m_photoPath; }
    // Frees the photo; the next getPhoto loads it again. A print run frees the photos of the
    // pages it has printed, so that its memory does not grow with the number of cards.
    void dropPhoto();

private:
    void releaseTemplate();

    CardTemplate *m_template = nullptr;
    bool m_private = false;
    bool m_ownsTemplate = false;
    db::DBDataObject *m_record = nullptr;
    bool m_ownsRecord = false;
    std::unique_ptr<XImage> m_photo;
    zeviq::ZKString m_photoPath;
};

#endif
