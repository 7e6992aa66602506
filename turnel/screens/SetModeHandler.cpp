// The set-mode screen's prompts and results.
#include "screens/SetModeHandler.h"

#include "CChildView.h"

using zeviq::ZKString;

namespace {

const char *modeName(int mode)
{
    switch (mode) {
    case 1: return "ENTRY ONLY";
    case 2: return "EXIT ONLY";
    default: return "AUTO ENTRY/EXIT";
    }
}

} // namespace

bool SetModeHandler::activate(int param)
{
    if (m_view && param == m_view->m_mode) {
        m_param = param;
        showResult(2, ZKString("Already in ") + modeName(param) + " mode");
        return true;
    }
    return ConfirmationHandler::activate(param);
}

ZKString SetModeHandler::prompt() const
{
    return ZKString("Please confirm you wish to change to ") + modeName(m_param) + " Mode";
}

void SetModeHandler::confirm()
{
    m_view->setMode(m_param);
    showResult(1, ZKString(modeName(m_param)) + " Mode Set");
}
