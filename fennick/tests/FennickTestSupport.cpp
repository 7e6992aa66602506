// The application base's test fixtures.
#include "FennickTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "FixedMetricsDC.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/Fennick.h"
#include "lintrel/CHtmlMessageBox.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKRegistry.h"
#include "zeviq/ZKValue.h"

namespace fennicktest {

const char *const ProductKey = "Software/Halvern/KVR";

namespace {

// Sets a variable and appends its former value to saved, which the Installation destructor
// replays.
void setEnv(std::vector<std::pair<std::string, std::string>> &saved, const char *name,
            const std::string &value)
{
    const char *old = std::getenv(name);
    // A variable that was not set is saved as the marker "\x01", which keeps it apart from one set
    // to an empty string: the first is unset again, the second restored as empty.
    saved.emplace_back(name, old ? old : std::string("\x01"));
    ::setenv(name, value.c_str(), 1);
}

// An empty section means the product key itself; a section "x" gives the product key followed by
// "/x".
std::string sectionPath(const std::string &section)
{
    return section.empty() ? ProductKey : std::string(ProductKey) + "/" + section;
}

} // namespace

Installation::Installation()
{
    // The settings stores are moved first, so that every setting written below lands in the temp
    // folder and not in the user's own.
    m_moved = std::make_unique<zktest::MovedRegistry>(m_tmp);
    for (const char *folder : {"home", "home/Documents", "config", "data", "templates"})
        std::filesystem::create_directories(m_tmp.file(folder));
    setEnv(m_savedEnv, "HOME", m_tmp.file("home"));
    setEnv(m_savedEnv, "XDG_CONFIG_HOME", m_tmp.file("config"));
    setEnv(m_savedEnv, "XDG_DOCUMENTS_DIR", m_tmp.file("home/Documents"));
    setMachine("", "resourcedir", ZK_RESOURCE_DIR);
    setMachine("", "datadir", dataDir());
    setMachine("", "setupcomplete", 1);
    // Written to the current user's hive, unlike the values above, which setMachine puts in the
    // machine's.
    zeviq::zk_registry_setString(zeviq::ZKRegistryCurrentUser, ProductKey, "cardsdir",
                                 templatesDir());
}

Installation::~Installation()
{
    // Newest first, so that a name saved twice would end with its oldest value. This runs before
    // the members go, while the temp folder still exists.
    for (auto it = m_savedEnv.rbegin(); it != m_savedEnv.rend(); ++it) {
        if (it->second == "\x01")
            ::unsetenv(it->first.c_str());
        else
            ::setenv(it->first.c_str(), it->second.c_str(), 1);
    }
}

void Installation::setMachine(const std::string &section, const std::string &name,
                              const std::string &value)
{
    zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, sectionPath(section), name, value);
}

void Installation::setMachine(const std::string &section, const std::string &name, int value)
{
    zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, sectionPath(section), name, value);
}

// Writes only settings, so it has to be called before the application opens its database.
void Installation::useDatabase(const zktest::DbScratch &scratch, int workstation)
{
    if (scratch.type() == db::DBDatabase::TypeMySql) {
        // The server account of the workstation's parameters, on a cluster its own node's.
        const QUrlQuery params(zeviq::toQString(scratch.workstationParams(workstation)));
        // Takes one value from parameters written as a URL query, with percent escapes undone, so
        // a password holding such characters arrives as it is.
        const auto value = [&](const char *name) {
            return params.queryItemValue(name, QUrl::FullyDecoded).toStdString();
        };
        setMachine("", "databasetype", 2);
        setMachine("", "MySQL-Hostname", value("host"));
        // The conversion picks the int overload, which stores an integer setting. std::stoi throws
        // if the port is absent or no number.
        setMachine("", "MySQL-Port", std::stoi(value("port")));
        setMachine("", "MySQL-Database", value("database"));
        setMachine("", "MySQL-Username", value("username"));
        // The password is stored encrypted, the other values as they are.
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, ProductKey, "MySQL-Password",
                                     zeviq::zk_crypt_encryptString(value("passwd")));
    } else {
        setMachine("", "databasetype", 1);
        setMachine("", "databasedir", scratch.folder());
    }
}

// Null for a null widget, for one with no permanent window object and for one whose object is of
// another class, so callers need a single check.
CHtmlMessageBox *messageBoxOf(QWidget *widget)
{
    return widget ? dynamic_cast<CHtmlMessageBox *>(CWnd::FromHandlePermanent(widget)) : nullptr;
}

namespace {

QPushButton *pushButton(CHtmlMessageBoxButton &button)
{
    return qobject_cast<QPushButton *>(button.getCButton()->m_hWnd);
}

// The style's message box icon that icon is, by its picture.
ShownBox::Icon iconOf(const QIcon &icon)
{
    if (icon.isNull())
        return ShownBox::NoIcon;
    // QIcon has no equality operator, so both icons are rendered at the same size and their images
    // compared. If a style draws two of these alike, the first in the table wins.
    const struct {
        QStyle::StandardPixmap pixmap;
        ShownBox::Icon icon;
    } known[] = {{QStyle::SP_MessageBoxCritical, ShownBox::Error},
                 {QStyle::SP_MessageBoxQuestion, ShownBox::Question},
                 {QStyle::SP_MessageBoxWarning, ShownBox::Warning},
                 {QStyle::SP_MessageBoxInformation, ShownBox::Information}};
    const QImage picture = icon.pixmap(32).toImage();
    for (const auto &k : known)
        if (QApplication::style()->standardIcon(k.pixmap).pixmap(32).toImage() == picture)
            return k.icon;
    return ShownBox::Other;
}

} // namespace

bool pressMessageBoxButton(QWidget *widget, int button)
{
    CHtmlMessageBox *box = messageBoxOf(widget);
    if (!box)
        return false;
    for (const auto &b : box->buttons()) {
        if (static_cast<int>(b->id()) == button && pushButton(*b)) {
            // click() runs the button's handlers before it returns, and they may end the box, so
            // the loop is left at once without touching the buttons again.
            pushButton(*b)->click();
            return true;
        }
    }
    return false;
}

std::string messageBoxText(QWidget *widget)
{
    CHtmlMessageBox *box = messageBoxOf(widget);
    return box ? box->textControl().GetWindowText().toUtf8() : std::string();
}

// Paints the text control into a recording device context and rebuilds the text from the pieces
// drawn, so the result is what a user would read and not the HTML source.
ShownBox shownBox(CHtmlMessageBox &box)
{
    ShownBox shown;
    zktest::FixedMetricsDC dc;
    // Wide enough that only the text's own breaks end a line.
    CRect rect(0, 0, 100000, 1000);
    box.textControl().paintText(dc, rect, box.font(), box.textControl().GetWindowText());
    const auto drawn = dc.texts();
    for (size_t i = 0; i < drawn.size(); ++i) {
        // A piece with another top than the one before starts a new line: "a" and "b" at top 0 and
        // "c" at top 16 give "ab", a line break, then "c".
        if (i > 0 && drawn[i].rect.top != drawn[i - 1].rect.top)
            shown.text += '\n';
        shown.text += drawn[i].text.toStdString();
    }
    for (const auto &b : box.buttons()) {
        shown.buttons.push_back(static_cast<int>(b->id()));
        // With no default button the field keeps its initial 0.
        if (pushButton(*b) && pushButton(*b)->isDefault())
            shown.defaultButton = static_cast<int>(b->id());
    }
    shown.icon = iconOf(box.icon());
    return shown;
}

// Keeps the path because the destructor removes the table by it.
AddedStringTable::AddedStringTable(const std::string &path, bool atEnd) : m_path(path)
{
    theFennick.addStringTable(zeviq::ZKString(path), atEnd);
}

AddedStringTable::~AddedStringTable() { theFennick.removeStringTable(zeviq::ZKString(m_path)); }

// Polls for the active modal widget. The timer goes on firing inside the event loop of a modal
// box, which is how the answer gets in while the code under test is blocked in it.
ModalAnswerer::ModalAnswerer(std::function<void(QWidget *)> answer)
    : m_timer(std::make_unique<QTimer>()), m_texts(std::make_shared<std::vector<std::string>>())
{
    m_timer->setInterval(10);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        // A box still open at the next tick is not answered twice. m_last is a QPointer and turns
        // null when its widget is destroyed, so a later box at the same address counts as new.
        if (!modal || modal == m_last || !modal->isVisible())
            return;
        // The widget and its text are recorded before the answer, which may close and destroy it.
        // A modal that is no message box adds an empty text, so seen() counts it too.
        m_last = modal;
        m_texts->push_back(messageBoxText(modal));
        answer(modal);
    });
    m_timer->start();
}

// Delegates with an answer that presses one button; a modal without that button is left open and
// not tried again while it stays the last one seen.
ModalAnswerer::ModalAnswerer(int button)
    : ModalAnswerer([button](QWidget *w) { pressMessageBoxButton(w, button); })
{
}

ModalAnswerer::~ModalAnswerer() { m_timer->stop(); }

long long number(db::DBDatabase &database, const std::string &sql)
{
    zeviq::ZKValue value;
    // execute returns 0 on success; any other result is taken as a failure.
    if (database.execute(zeviq::ZKString(sql), value) != 0)
        return -1;
    return value.toInt64();
}

std::string text(db::DBDatabase &database, const std::string &sql)
{
    zeviq::ZKValue value;
    if (database.execute(zeviq::ZKString(sql), value) != 0)
        return std::string();
    return value.toString().toUtf8();
}

std::vector<std::string> rowCounts(db::DBDatabase &database)
{
    // Any engine but MySQL is read through SQLite's catalogue.
    const bool file = database.type() != db::DBDatabase::TypeMySql;
    db::DBRecordSet rows;
    database.execute(file ? "select name from sqlite_master where type = 'table' order by name"
                          : "select table_name from information_schema.tables "
                            "where table_schema = database() order by table_name",
                     rows);
    // The names are collected first, so the counting queries start only after the catalogue's rows
    // have been read through.
    std::vector<std::string> names;
    for (auto it = rows.iterator(); it.hasNext();)
        names.push_back(it.next().getString(0).toUtf8());
    std::vector<std::string> counts;
    for (const std::string &name : names) {
        // Skips SQLite's internal tables, such as sqlite_sequence; rfind from position 0 matches
        // only at the start of the name.
        if (name.rfind("sqlite_", 0) == 0)
            continue;
        // A table of three rows named member gives "member=3"; a count that fails shows as "=-1".
        counts.push_back(name + "=" +
                         std::to_string(number(database, "select count(*) from " + name)));
    }
    return counts;
}

} // namespace fennicktest
