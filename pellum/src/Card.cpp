// Cards: their template from the registry or of their own, their record, field markers and
// photo.
#include "pellum/Card.h"

#include "dorvex/DBDataObject.h"
#include "lintrel/XImage.h"
#include "pellum/CardTemplate.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"
#include "src/FieldMarkers.h"

using zeviq::ZKString;

Card::Card(int type, const ZKString &name)
{
    if (type != 0 && !name.isEmpty()) {
        std::lock_guard<std::recursive_mutex> lock(thePellum.registryLock());
        m_template = thePellum.findOrCreateTemplate(type, name);
        thePellum.attachTemplate(m_template);
    } else {
        createTemplate();
    }
}

Card::Card(const Card &other) { *this = other; }

Card &Card::operator=(const Card &other)
{
    if (this == &other || other.m_template == m_template)
        return *this;
    clear();
    if (!other.m_template)
        return *this;
    if (other.m_private) {
        m_template = new CardTemplate(*other.m_template);
        m_private = true;
        m_ownsTemplate = true;
    } else {
        m_template = other.m_template;
        m_private = false;
        m_ownsTemplate = false;
        thePellum.attachTemplate(m_template);
    }
    return *this;
}

Card::~Card() { clear(); }

void Card::releaseTemplate()
{
    if (m_template) {
        if (!m_private)
            thePellum.detachTemplate(m_template);
        else if (m_ownsTemplate)
            delete m_template;
    }
    m_template = nullptr;
    m_private = false;
    m_ownsTemplate = false;
}

void Card::clear()
{
    releaseTemplate();
    if (m_ownsRecord)
        delete m_record;
    m_record = nullptr;
    m_ownsRecord = false;
    if (m_photo && m_photo->isLoaded()) {
        m_photo->clear();
        m_photoPath.clear();
    }
}

void Card::setTemplate(CardTemplate *tmpl, bool isPrivate, bool owns)
{
    releaseTemplate();
    m_template = tmpl;
    m_private = isPrivate;
    m_ownsTemplate = owns;
}

CardTemplate *Card::createTemplate()
{
    setTemplate(new CardTemplate(), true, true);
    return m_template;
}

void Card::load(db::DBDataObject *record, bool owns)
{
    // The record may be the one this card holds already.
    if (record == m_record)
        m_ownsRecord = false;
    clear();
    if (!record)
        return;
    m_record = record;
    m_ownsRecord = owns;
    zeviq::ZKValue value;
    const int type = record->get("CARDTYPE", value) ? value.toInt32() : 0;
    const ZKString name = record->get("CARDNAME", value) ? value.toString() : ZKString();
    std::lock_guard<std::recursive_mutex> lock(thePellum.registryLock());
    CardTemplate *tmpl = thePellum.findTemplate(type, name);
    if (!tmpl) {
        tmpl = thePellum.createTemplate(type, name);
        tmpl->load(type, name);
    }
    m_template = tmpl;
    m_private = false;
    m_ownsTemplate = false;
    thePellum.attachTemplate(tmpl);
}

void Card::reload()
{
    db::DBDataObject *record = m_record;
    const bool owns = m_ownsRecord;
    m_ownsRecord = false;
    load(record, false);
    m_ownsRecord = owns;
}

void Card::setData(db::DBDataObject *record, bool owns)
{
    if (m_ownsRecord && m_record != record)
        delete m_record;
    m_record = record;
    m_ownsRecord = owns;
}

CSize Card::GetSize(CDC &dc, double scale) const
{
    return m_template ? m_template->GetSize(dc, scale) : CSize(0, 0);
}

void Card::Render(int side, CDC &dc, const CRect &rect, double scale)
{
    if (m_template)
        m_template->Render(this, side, dc, rect, scale);
}

void Card::RenderSelectionHandles(int side, CDC &dc)
{
    if (m_template)
        m_template->RenderSelectionHandles(side, dc);
}

void Card::dropPhoto()
{
    if (m_photo && m_photo->isLoaded()) {
        m_photo->clear();
        m_photoPath.clear();
    }
}

ZKString Card::fieldValue(const ZKString &spec) const
{
    return pellum::detail::fieldValue(spec, m_record);
}

ZKString Card::expandFields(const ZKString &text) const
{
    return pellum::detail::expandFields(text, m_record);
}

XImage &Card::getPhoto()
{
    if (!m_photo)
        m_photo = std::make_unique<XImage>();
    if (m_photo->isLoaded())
        return *m_photo;
    zeviq::ZKValue value;
    if (m_record && m_record->get("CARDPHOTO", value))
        m_photoPath = value.toString();
    else
        m_photoPath = thePellumConfig.getInstallDir() + "/default-photo.jpg";
    m_photo->load(m_photoPath);
    return *m_photo;
}
