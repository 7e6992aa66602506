// Resources by id: menus, accelerator tables, icons, cursors, images and dialog templates,
// kept as tables in code, one module for the program and one for the library. Strings are
// the core library's string tables.
#ifndef MFC_RESOURCES_H
#define MFC_RESOURCES_H

#include <functional>
#include <map>
#include <vector>

#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QImage>

#include "mfc/afxtypes.h"

class QWidget;
class CWnd;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

namespace mfc {

// A menu item: a command (id not 0), a popup (items not empty) or a separator (neither).
// Text after a tab is the shortcut text shown beside the item.
struct MenuItem {
    CString text;
    UINT id = 0;
    std::vector<MenuItem> items{};
};

using MenuTemplate = std::vector<MenuItem>;

// A dialog template builds the dialog's controls inside page and binds each control to its
// id with bindControl below.
struct DialogTemplate {
    CString caption;
    CSize size;
    std::function<void(QWidget *page)> build;
};

// Gives a control made by a template its id, and the id in decimal as its object name.
void bindControl(QWidget *control, int id);

class ResourceModule {
public:
    // The program's module is searched before the library's.
    static ResourceModule &program();
    static ResourceModule &library();

    void addMenu(UINT id, MenuTemplate menu) { m_menus[id] = std::move(menu); }
    void addAccelerators(UINT id, std::vector<ACCEL> table);
    void addIcon(UINT id, const QIcon &icon) { m_icons[id] = icon; }
    void addCursor(UINT id, const QCursor &cursor) { m_cursors[id] = cursor; }
    void addImage(UINT id, const QImage &image) { m_images[id] = image; }
    void addDialog(UINT id, DialogTemplate dialog) { m_dialogs[id] = std::move(dialog); }
    // The bytes of a resource of a named type ("IMAGE", "JPG", "PNG", ...), as a picture file
    // kept among the resources; the type's case does not matter.
    void addData(UINT id, const CString &type, QByteArray bytes);
    void clear();

    const MenuTemplate *menu(UINT id) const;
    const std::vector<ACCEL> *accelerators(UINT id) const;
    const QIcon *icon(UINT id) const;
    const QCursor *cursor(UINT id) const;
    const QImage *image(UINT id) const;
    const DialogTemplate *dialog(UINT id) const;
    const QByteArray *data(UINT id, const CString &type) const;

private:
    std::map<UINT, MenuTemplate> m_menus;
    std::map<UINT, std::vector<ACCEL>> m_accelerators;
    std::map<UINT, QIcon> m_icons;
    std::map<UINT, QCursor> m_cursors;
    std::map<UINT, QImage> m_images;
    std::map<UINT, DialogTemplate> m_dialogs;
    std::map<std::pair<QString, UINT>, QByteArray> m_data;
};

// While one is held, look-ups by id search the library's module before the program's: a
// library's entry point holds one for its call, so that its dialogs find the library's own
// resources where a program numbers its own the same. They nest; GUI thread only.
class LibraryModuleState {
public:
    LibraryModuleState();
    ~LibraryModuleState();
    LibraryModuleState(const LibraryModuleState &) = delete;
    LibraryModuleState &operator=(const LibraryModuleState &) = delete;
};

// The first module that has the resource, the program's first (the library's while a
// LibraryModuleState is held); null when none has it.
const MenuTemplate *findMenu(UINT id);
const std::vector<ACCEL> *findAccelerators(UINT id);
const DialogTemplate *findDialog(UINT id);
const QImage *findImage(UINT id);
const QByteArray *findData(UINT id, const CString &type);

} // namespace mfc

// A null icon or cursor when no module has the id.
QIcon AfxLoadIcon(UINT id);
QCursor AfxLoadCursor(UINT id);
// The string of id from the string tables; empty when there is none.
CString AfxLoadString(UINT id);

#endif
