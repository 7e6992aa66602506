// Function-key bindings: their names and where their texts are stored.
#include "fennick/FunctionKey.h"

#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"

using zeviq::ZKString;

FunctionKey::FunctionKey(int key, bool shift, bool ctrl, int source, const ZKString &section,
                         const ZKString &defaultText)
{
    load(key, shift, ctrl, source, section, defaultText);
}

ZKString FunctionKey::name() const
{
    return ZKString(m_shift ? "Shift_" : "") + (m_ctrl ? "Ctrl_" : "") +
           ZKString::format("F%d", m_key - (F1 - 1));
}

bool FunctionKey::load(int key, bool shift, bool ctrl, int source, const ZKString &section,
                       const ZKString &defaultText)
{
    m_key = key;
    m_shift = shift;
    m_ctrl = ctrl;
    m_text = source == Options ? theAppDB.getOptionString(section, name(), defaultText)
                               : theAppConfig.getRegistryString(section, name(), defaultText,
                                                                zeviq::ZKRegistryCurrentUser);
    return true;
}

bool FunctionKey::save(int source, const ZKString &section) const
{
    if (source == Options)
        theAppDB.setOptionString(section, name(), m_text);
    else
        theAppConfig.setRegistryString(section, name(), m_text, zeviq::ZKRegistryCurrentUser);
    return true;
}
