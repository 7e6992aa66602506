// Command tables of a command target and the update of a command's menu item.
#include "mfc/CCmdTarget.h"

#include <QAction>

#include "zeviq/ZKQt.h"

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", nullptr, RUNTIME_CLASS(CObject)};

const CRuntimeClass *CCmdTarget::GetRuntimeClass() const { return &classCCmdTarget; }

// Sets m_enableChanged even when the state stays the same: UpdateCommandUI reads it to tell an
// update handler that ruled on enabling from one that changed just the check mark or the text.
void CCmdUI::Enable(BOOL on)
{
    m_enableChanged = true;
    m_enabled = on != FALSE;
    if (m_action) {
        m_action->setEnabled(m_enabled);
    }
}

void CCmdUI::SetCheck(int check)
{
    m_check = check;
    if (m_action) {
        m_action->setCheckable(true);
        m_action->setChecked(check != 0);
    }
}

void CCmdUI::SetText(const CString &text)
{
    if (m_action) {
        m_action->setText(zeviq::toQString(text));
    }
}

// Update handlers are found by exact id alone. Commands are found by exact id first, then in the
// ranges, where the earliest added match wins and both ends count.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI *ui)
{
    if (code == CN_UPDATE_COMMAND_UI) {
        auto it = m_updates.find(id);
        if (it == m_updates.end()) {
            return FALSE;
        }
        it->second(ui);
        return TRUE;
    }
    if (code != CN_COMMAND) {
        return FALSE;
    }
    auto it = m_commands.find(id);
    const Range *range = nullptr;
    if (it == m_commands.end()) {
        for (const auto &r : m_ranges) {
            if (id >= r.first && id <= r.last) {
                range = &r;
                break;
            }
        }
        if (!range) {
            return FALSE;
        }
    }
    if (ui) {
        return TRUE; // only asked whether a handler exists
    }
    if (range) {
        auto handler = range->handler; // the handler may change the table
        handler(id);
    } else {
        // Copied for the same reason as the range handler: replacing its own entry would destroy
        // the function while it runs.
        auto handler = it->second;
        handler();
    }
    return TRUE;
}

void CCmdTarget::AddCommand(UINT id, CommandHandler handler)
{
    // A second handler for the same id replaces the first, while ranges pile up and may overlap.
    m_commands[id] = std::move(handler);
}

void CCmdTarget::AddCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    m_ranges.push_back({first, last, std::move(handler)});
}

void CCmdTarget::AddCommandUpdate(UINT id, UpdateHandler handler)
{
    m_updates[id] = std::move(handler);
}

void CCmdTarget::UpdateCommandUI(CCmdUI *ui)
{
    if (OnCmdMsg(ui->m_nID, CN_UPDATE_COMMAND_UI, ui) && ui->enableChanged()) {
        return;
    }
    // No update handler decided: the command is enabled exactly when some target handles it.
    CCmdUI probe(ui->m_nID);
    // Passing a probe makes OnCmdMsg answer before it calls the handler, so asking does not run
    // the command. The probe is a separate object, which leaves ui untouched until the answer is
    // known.
    ui->Enable(OnCmdMsg(ui->m_nID, CN_COMMAND, &probe));
}

BOOL CCmdTarget::IsCommandEnabled(UINT id)
{
    CCmdUI ui(id);
    UpdateCommandUI(&ui);
    return ui.isEnabled() ? TRUE : FALSE;
}
