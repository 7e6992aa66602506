// CCmdTarget, an object that commands are routed to by id, and CCmdUI, through which update
// handlers enable, check or retitle a menu item or gate an accelerator.
#ifndef MFC_CCMDTARGET_H
#define MFC_CCMDTARGET_H

#include <functional>
#include <unordered_map>

#include "mfc/CObject.h"

class QAction;

class CCmdUI {
public:
    explicit CCmdUI(UINT id, QAction *action = nullptr) : m_nID(id), m_action(action) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(const CString &text);

    // Whether some handler spoke for the command, and what it decided.
    bool enableChanged() const { return m_enableChanged; }
    bool isEnabled() const { return m_enabled; }
    int check() const { return m_check; }

    UINT m_nID;

private:
    QAction *m_action;
    bool m_enableChanged = false;
    bool m_enabled = true;
    int m_check = 0;
};

// Handlers are kept in tables filled by each class's constructor (AddCommand and
// AddCommandUpdate); a class that needs more overrides OnCmdMsg.
class CCmdTarget : public CObject {
public:
    using CommandHandler = std::function<void()>;
    using UpdateHandler = std::function<void(CCmdUI *)>;

    // Offers a command (CN_COMMAND) or its update (CN_UPDATE_COMMAND_UI, with ui) to this
    // target; TRUE when a handler of this target took it. A command probe (CN_COMMAND with
    // ui set) only asks whether a handler exists.
    virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI *ui);

    void AddCommand(UINT id, CommandHandler handler);
    void AddCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    void AddCommandUpdate(UINT id, UpdateHandler handler);

    // Runs the update of a command through this target's route and answers whether it is
    // enabled: a command that no handler takes is disabled.
    BOOL IsCommandEnabled(UINT id);
    // Updates ui through this target's route, disabling it when no handler takes it.
    void UpdateCommandUI(CCmdUI *ui);

    static const CRuntimeClass classCCmdTarget;
    const CRuntimeClass *GetRuntimeClass() const override;

private:
    std::unordered_map<UINT, CommandHandler> m_commands;
    std::unordered_map<UINT, UpdateHandler> m_updates;
    struct Range {
        UINT first;
        UINT last;
        std::function<void(UINT)> handler;
    };
    std::vector<Range> m_ranges;
};

#endif
