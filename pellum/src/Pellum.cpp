// The card library's object: the card tables' attach, the template registry and the About box.
#include "pellum/Pellum.h"

#include "pellum/CardData.h"
#include "pellum/CardDesign.h"
#include "pellum/CardField.h"
#include "pellum/CardTemplate.h"
#include "pellum/PellumConfig.h"
#include "src/PellumAboutDialog.h"

using zeviq::ZKString;

Pellum thePellum;

Pellum::~Pellum() { ExitInstance(); }

bool Pellum::InitInstance() { return true; }

int Pellum::ExitInstance()
{
    for (;;) {
        CardTemplate *tmpl;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            if (m_templates.empty())
                break;
            tmpl = m_templates.back();
            m_templates.pop_back();
        }
        delete tmpl;
    }
    return 0;
}

void Pellum::attachDB(db::DBDatabase *db)
{
    m_db.store(db);
    if (!db)
        return;
    CardData data;
    CardField field;
    CardDesign design;
    db->checkTable(data);
    db->checkTable(field);
    db->checkTable(design);
}

CardTemplate *Pellum::findTemplate(int type, const ZKString &name)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (CardTemplate *tmpl : m_templates)
        if (tmpl->type() == type && tmpl->name() == name)
            return tmpl;
    return nullptr;
}

CardTemplate *Pellum::createTemplate(int type, const ZKString &name)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto *tmpl = new CardTemplate(type, name);
    m_templates.push_back(tmpl);
    return tmpl;
}

CardTemplate *Pellum::findOrCreateTemplate(int type, const ZKString &name)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (CardTemplate *found = findTemplate(type, name))
        return found;
    return createTemplate(type, name);
}

bool Pellum::attachTemplate(CardTemplate *tmpl)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (tmpl)
        tmpl->useCount(tmpl->useCount() + 1);
    return tmpl != nullptr;
}

bool Pellum::detachTemplate(CardTemplate *tmpl)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (tmpl && tmpl->useCount() > 0)
        tmpl->useCount(tmpl->useCount() - 1);
    return tmpl != nullptr;
}

void Pellum::reloadAllTemplates()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (CardTemplate *tmpl : m_templates) {
        // A template keeps its registry identity even when its design is found nowhere.
        const int type = tmpl->type();
        const ZKString name = tmpl->name();
        tmpl->clear();
        tmpl->load(type, name);
    }
}

int Pellum::templateCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return static_cast<int>(m_templates.size());
}

ZKString Pellum::aboutText()
{
    const ZKString url = thePellumConfig.getCompanyURL();
    return thePellumConfig.product().version("%t v%m.%n.%r build %b") + "<br>" +
           thePellumConfig.program().version("%t v%m.%n.%r") + "<br><a href=\"" + url + "\">" +
           url + "</a>";
}

int Pellum::dlgAbout(bool *flag)
{
    if (flag)
        *flag = false;
    PellumAboutDialog dialog;
    return static_cast<int>(dialog.DoModal());
}
