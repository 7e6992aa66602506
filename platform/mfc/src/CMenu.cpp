// Menus built from menu templates on QMenu and QAction.
#include "mfc/CMenu.h"

#include <QAction>
#include <QFont>
#include <QMenu>

#include "mfc/CWnd.h"
#include "zeviq/ZKQt.h"

namespace {

// Name of the dynamic property that carries a command's id on its QAction. An action without it
// reads as id 0.
const char *IdProperty = "mfc_id";

// Adds the template's items to the menu and calls itself for each popup. Having sub-items is
// tested first, so such an item becomes a popup and its id is not stored; of the rest, id 0 means
// a separator.
void fill(QMenu *menu, const mfc::MenuTemplate &items)
{
    for (const auto &item : items) {
        if (!item.items.empty()) {
            QMenu *popup = menu->addMenu(zeviq::toQString(item.text));
            fill(popup, item.items);
        } else if (item.id == 0) {
            menu->addSeparator();
        } else {
            QAction *action = menu->addAction(zeviq::toQString(item.text));
            action->setProperty(IdProperty, item.id);
        }
    }
}

} // namespace

CMenu::CMenu() = default;

CMenu::CMenu(QMenu *menu) : m_menu(menu) {}

CMenu::~CMenu() { DestroyMenu(); }

// Takes ownership of the menu, which DestroyMenu will delete, after letting go of the one held
// before. Null leaves the wrapper empty and returns FALSE.
BOOL CMenu::Attach(QMenu *menu)
{
    DestroyMenu();
    m_menu = menu;
    m_owned = menu != nullptr;
    return menu != nullptr;
}

// Hands the menu back without deleting it. Wrappers returned earlier by GetSubMenu are destroyed
// here, so pointers to them must not be kept.
QMenu *CMenu::Detach()
{
    QMenu *menu = m_menu;
    m_subMenus.clear();
    m_menu = nullptr;
    m_owned = false;
    return menu;
}

BOOL CMenu::CreatePopupMenu()
{
    DestroyMenu();
    m_menu = new QMenu;
    m_owned = true;
    return TRUE;
}

BOOL CMenu::LoadFromTemplate(const mfc::MenuTemplate &items)
{
    CreatePopupMenu();
    fill(m_menu, items);
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT id)
{
    // Looked up first, so an unknown id leaves the present menu untouched.
    const mfc::MenuTemplate *items = mfc::findMenu(id);
    if (!items) {
        return FALSE;
    }
    return LoadFromTemplate(*items);
}

BOOL CMenu::DestroyMenu()
{
    // The wrappers point at popups that are deleted together with the menu, so they go first.
    m_subMenus.clear();
    if (m_owned) {
        delete m_menu;
    }
    m_menu = nullptr;
    m_owned = false;
    return TRUE;
}

CMenu *CMenu::GetSubMenu(int position)
{
    if (!m_menu || position < 0 || position >= m_menu->actions().size()) {
        return nullptr;
    }
    QMenu *sub = m_menu->actions().at(position)->menu();
    if (!sub) {
        return nullptr;
    }
    // A popup keeps one wrapper, so repeated calls return the same pointer. It belongs to this
    // object and lasts until the menu is detached or destroyed.
    for (auto &m : m_subMenus) {
        if (m->m_menu == sub) {
            return m.get();
        }
    }
    m_subMenus.push_back(std::unique_ptr<CMenu>(new CMenu(sub)));
    return m_subMenus.back().get();
}

int CMenu::GetMenuItemCount() const
{
    return m_menu ? static_cast<int>(m_menu->actions().size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (!m_menu || position < 0 || position >= m_menu->actions().size()) {
        return static_cast<UINT>(-1);
    }
    QAction *a = m_menu->actions().at(position);
    // A popup has no command id and reports -1, while a separator reports 0.
    if (a->menu()) {
        return static_cast<UINT>(-1);
    }
    return a->isSeparator() ? 0 : a->property(IdProperty).toUInt();
}

QAction *CMenu::findItem(UINT item, UINT flags) const
{
    if (!m_menu) {
        return nullptr;
    }
    // A position counts only this menu's own items, separators included. An id is searched for
    // through the nested popups as well, because findChildren is recursive.
    if (flags & MF_BYPOSITION) {
        auto actions = m_menu->actions();
        return item < static_cast<UINT>(actions.size()) ? actions.at(item) : nullptr;
    }
    for (QAction *a : m_menu->findChildren<QAction *>()) {
        if (!a->isSeparator() && !a->menu() && a->property(IdProperty).toUInt() == item) {
            return a;
        }
    }
    return nullptr;
}

BOOL CMenu::AppendMenu(UINT, UINT id, const CString &text)
{
    if (!m_menu) {
        return FALSE;
    }
    if (id == 0 && text.isEmpty()) {
        m_menu->addSeparator();
    } else {
        m_menu->addAction(zeviq::toQString(text))->setProperty(IdProperty, id);
    }
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags)
{
    QAction *a = findItem(item, flags);
    if (!a) {
        return static_cast<UINT>(-1);
    }
    // The state before the change is the result; -1 means that no such item was found.
    UINT old = a->isEnabled() ? MF_ENABLED : MF_GRAYED;
    a->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    return old;
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags)
{
    QAction *a = findItem(item, flags);
    if (!a) {
        return static_cast<UINT>(-1);
    }
    UINT old = a->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    // Only a checkable action can show a check mark, so this precedes setChecked.
    a->setCheckable(true);
    a->setChecked(flags & MF_CHECKED);
    return old;
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition)
{
    QAction *a = findItem(item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!a) {
        return FALSE;
    }
    // All items of this menu are gone through, so that the former default loses its bold font.
    for (QAction *other : m_menu->actions()) {
        QFont f = other->font();
        f.setBold(other == a); // the default item is shown bold
        other->setFont(f);
    }
    m_menu->setDefaultAction(a);
    return TRUE;
}

UINT CMenu::GetDefaultItem() const
{
    QAction *a = m_menu ? m_menu->defaultAction() : nullptr;
    return a ? a->property(IdProperty).toUInt() : static_cast<UINT>(-1);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd *owner)
{
    if (!m_menu) {
        return FALSE;
    }
    // Before the menu shows, the owner may update each command through a CCmdUI. Separators and
    // popups are passed over.
    if (owner) {
        for (QAction *a : m_menu->actions()) {
            UINT id = a->property(IdProperty).toUInt();
            if (id != 0 && !a->menu()) {
                CCmdUI ui(id, a);
                owner->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
            }
        }
    }
    // Blocks until the menu closes, and returns null if nothing was chosen, which becomes id 0.
    QAction *chosen = m_menu->exec(QPoint(x, y));
    UINT id = chosen ? chosen->property(IdProperty).toUInt() : 0;
    // With TPM_RETURNCMD the id itself is the result and no WM_COMMAND is posted; 0 then means
    // dismissed.
    if (flags & TPM_RETURNCMD) {
        return static_cast<BOOL>(id);
    }
    if (id != 0 && owner) {
        owner->PostMessage(WM_COMMAND, id, 0);
    }
    return TRUE;
}
