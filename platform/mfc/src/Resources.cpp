// The program's and the library's resource modules and the search through both.
#include "mfc/Resources.h"

#include <atomic>

#include <QWidget>

#include "mfc/CWnd.h"
#include "zeviq/ZKQt.h"

namespace mfc {

namespace {

// Held on the GUI thread; read wherever a look-up runs.
std::atomic<int> libraryFirst{0};

// The result points into the map itself, so it must not be kept across a clear(). A missing id
// gives null and leaves the map unchanged, where operator[] would insert an entry.
template <typename Map>
auto lookUp(const Map &map, UINT id) -> const typename Map::mapped_type *
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

// Records the id in up to two places: in the CWnd if one is attached to the control, and in
// decimal as the object name, 1001 becoming "1001". A plain Qt widget gets just the name.
void bindControl(QWidget *control, int id)
{
    if (CWnd *wnd = CWnd::FromHandle(control)) {
        wnd->SetDlgCtrlID(id);
    }
    // So that a control is found by its id from outside the framework, as tools and tests do.
    if (control) {
        control->setObjectName(QString::number(id));
    }
}

// Created at the first call, so code that runs during static initialisation can already use it.
ResourceModule &ResourceModule::program()
{
    static ResourceModule module;
    return module;
}

ResourceModule &ResourceModule::library()
{
    static ResourceModule module;
    return module;
}

// A table already stored under id is replaced, not merged.
void ResourceModule::addAccelerators(UINT id, std::vector<ACCEL> table)
{
    m_accelerators[id] = std::move(table);
}

void ResourceModule::clear()
{
    m_menus.clear();
    m_accelerators.clear();
    m_icons.clear();
    m_cursors.clear();
    m_images.clear();
    m_dialogs.clear();
    m_data.clear();
}

// The key is the upper-cased type with the id, so "png" and "PNG" name the same entry, while one
// id can hold data of several types.
void ResourceModule::addData(UINT id, const CString &type, QByteArray bytes)
{
    m_data[{zeviq::toQString(type).toUpper(), id}] = std::move(bytes);
}

const QByteArray *ResourceModule::data(UINT id, const CString &type) const
{
    // Must build the key just as addData does, or stored entries would not be found.
    auto it = m_data.find({zeviq::toQString(type).toUpper(), id});
    return it == m_data.end() ? nullptr : &it->second;
}

const MenuTemplate *ResourceModule::menu(UINT id) const { return lookUp(m_menus, id); }
const std::vector<ACCEL> *ResourceModule::accelerators(UINT id) const
{
    return lookUp(m_accelerators, id);
}
const QIcon *ResourceModule::icon(UINT id) const { return lookUp(m_icons, id); }
const QCursor *ResourceModule::cursor(UINT id) const { return lookUp(m_cursors, id); }
const QImage *ResourceModule::image(UINT id) const { return lookUp(m_images, id); }
const DialogTemplate *ResourceModule::dialog(UINT id) const { return lookUp(m_dialogs, id); }

// A count and not a flag, so that these objects can nest: two of them take it through 1, 2, 1, 0,
// and the library stays first until the last one is gone.
LibraryModuleState::LibraryModuleState() { ++libraryFirst; }

LibraryModuleState::~LibraryModuleState() { --libraryFirst; }

// Asks one module and then the other. An id present in both comes from the first, even if its
// entry is empty, because f returns a non-null pointer for it.
template <typename F>
static auto search(F f) -> decltype(f(ResourceModule::program()))
{
    // Read once, so that first and second stay two different modules if the count changes
    // meanwhile.
    const bool library = libraryFirst.load() > 0;
    ResourceModule &first = library ? ResourceModule::library() : ResourceModule::program();
    ResourceModule &second = library ? ResourceModule::program() : ResourceModule::library();
    if (auto *r = f(first)) {
        return r;
    }
    return f(second);
}

const MenuTemplate *findMenu(UINT id)
{
    return search([id](const ResourceModule &m) { return m.menu(id); });
}

const std::vector<ACCEL> *findAccelerators(UINT id)
{
    return search([id](const ResourceModule &m) { return m.accelerators(id); });
}

const DialogTemplate *findDialog(UINT id)
{
    return search([id](const ResourceModule &m) { return m.dialog(id); });
}

const QImage *findImage(UINT id)
{
    return search([id](const ResourceModule &m) { return m.image(id); });
}

const QByteArray *findData(UINT id, const CString &type)
{
    // Capturing type by reference is enough, as search runs the lambda before it returns.
    return search([id, &type](const ResourceModule &m) { return m.data(id, type); });
}

} // namespace mfc

QIcon AfxLoadIcon(UINT id)
{
    // The caller gets a copy of the icon, or a null QIcon when neither module has the id.
    auto *icon = mfc::search([id](const mfc::ResourceModule &m) { return m.icon(id); });
    return icon ? *icon : QIcon();
}

QCursor AfxLoadCursor(UINT id)
{
    auto *cursor = mfc::search([id](const mfc::ResourceModule &m) { return m.cursor(id); });
    // A default QCursor is the arrow, so an unknown id still gives a usable cursor.
    return cursor ? *cursor : QCursor();
}

CString AfxLoadString(UINT id)
{
    CString s;
    if (!s.load(id)) {
        return CString();
    }
    return s;
}
