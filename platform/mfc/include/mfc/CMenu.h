// CMenu, a menu or popup built from a menu resource, over a QMenu: items by id or position,
// the default item, enabling and checking, and popups tracked at a point.
#ifndef MFC_CMENU_H
#define MFC_CMENU_H

#include <memory>
#include <vector>

#include "mfc/CObject.h"
#include "mfc/Resources.h"

class QMenu;
class QAction;
class CWnd;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu : public CObject {
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu &) = delete;
    CMenu &operator=(const CMenu &) = delete;

    BOOL LoadMenu(UINT id);
    BOOL CreatePopupMenu();
    BOOL LoadFromTemplate(const mfc::MenuTemplate &items);
    BOOL DestroyMenu();
    QMenu *GetSafeHmenu() const { return m_menu; }
    // Takes a menu over, owning it; Detach hands it back to the caller.
    BOOL Attach(QMenu *menu);
    QMenu *Detach();

    // Popups and items count by position, the top level's popups as a menu bar has them.
    CMenu *GetSubMenu(int position);
    int GetMenuItemCount() const;
    // The command id at position: 0 for a separator, -1 for a popup or a position outside.
    UINT GetMenuItemID(int position) const;
    QAction *findItem(UINT item, UINT flags = MF_BYCOMMAND) const;
    BOOL AppendMenu(UINT flags, UINT id, const CString &text);
    UINT EnableMenuItem(UINT item, UINT flags);
    UINT CheckMenuItem(UINT item, UINT flags);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    // The default item's command id, -1 when there is none.
    UINT GetDefaultItem() const;
    // Shows the popup at a screen point. With TPM_RETURNCMD it returns the chosen command's id
    // (0 for none); otherwise the choice is posted to owner as WM_COMMAND.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd *owner);

private:
    explicit CMenu(QMenu *menu);
    QMenu *m_menu = nullptr;
    bool m_owned = false;
    std::vector<std::unique_ptr<CMenu>> m_subMenus;
};

#endif
