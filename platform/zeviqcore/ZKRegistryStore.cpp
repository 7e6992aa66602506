// The settings store's files: reading, and writing under a lock by atomic replacement.
#include "ZKRegistryStore.h"

#include "zeviq/ZKFolder.h"
#include "zeviq/ZKQt.h"

#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace zeviq::registry {

namespace {

zk_status_t systemError(int err)
{
    return zk_status_setLastError(zk_status_getSystemErrorStatusForCode(err));
}

// Identity of one version of a file, fine enough to tell any two writes apart.
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(const std::string &file)
{
    Stamp st;
    struct stat s;
    if (::stat(file.c_str(), &s) == 0) {
        st.exists = true;
        st.dev = s.st_dev;
        st.ino = s.st_ino;
        st.size = s.st_size;
        st.mtimeNs = static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
    }
    return st;
}

// What QSettings writes is UTF-8 made only of blank lines, comments, "[section]" lines and
// "key=value" lines, each ending in a line feed. Anything else came from outside: a file
// cut short, overwritten with something else, or damaged on disk.
bool wellFormed(const std::string &bytes)
{
    if (bytes.empty())
        return true;
    if (bytes.back() != '\n' || bytes.find('\0') != std::string::npos ||
        !ZKString::isValidUtf8(bytes))
        return false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string_view line(bytes.data() + start, end - start);
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return false;
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return false;
    }
    return true;
}

// Counts the forks this process is a child of: a child's watches are its parent's, whose events
// it must not take. Cheaper to compare at every read than the process id.
std::atomic<unsigned> forks{0};
const int forkHook = ::pthread_atfork(nullptr, nullptr, [] { forks.fetch_add(1); });

// The calling thread's read scopes: how many are open, and whether the watch's events were
// taken since the outermost began.
thread_local int scopes = 0;
thread_local bool polledInScope = false;

// A store's watch on its folder.
struct FolderWatch {
    int wd = -1;
    bool changed = true;
    bool remote = false; // on a network file system: never watched
};

// Whether the folder is on a file system that other machines write to, whose changes there
// inotify does not report.
bool onNetwork(const std::string &folder)
{
    struct statfs fs;
    if (::statfs(folder.c_str(), &fs) != 0)
        return false;
    switch (static_cast<uint32_t>(fs.f_type)) {
    case 0x6969u:     // NFS
    case 0x517Bu:     // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
    case 0x65735546u: // FUSE
    case 0x00C36400u: // Ceph
    case 0x5346414Fu: // AFS
    case 0x01021997u: // 9P
    case 0x47504653u: // GPFS
        return true;
    default: return false;
    }
}

// The process's one inotify instance, which every store's folder watch shares, so that a read
// need not stat the file each time to know whether it changed. Without a watch (none could be
// made, the folder is missing, or it is on a network file system) a store is always told to look.
class FolderWatches {
public:
    static FolderWatches &instance()
    {
        // Never destroyed: stores may still read while the process exits.
        static FolderWatches *watches = new FolderWatches;
        return *watches;
    }

    // Whether anything in the file's folder may have changed since this watch last asked.
    bool mayHaveChanged(FolderWatch &watch, const std::string &file)
    {
        if (watch.remote) // its store's alone, as its store's lock is held
            return true;
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_owner != forks.load()) {
            if (m_fd >= 0)
                ::close(m_fd); // this child's copy; the parent's stays open
            m_fd = -1;
            for (FolderWatch *w : m_watched)
                forget(*w);
            m_watched.clear();
            m_owner = forks.load();
        }
        if (m_fd < 0 && (m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) < 0)
            return true;
        if (scopes == 0 || !polledInScope) {
            takeEvents();
            polledInScope = scopes > 0;
        }
        if (watch.wd >= 0 && !watch.changed)
            return false;
        watch.changed = false;
        if (watch.wd < 0) {
            const size_t slash = file.rfind('/');
            const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash);
            if ((watch.remote = onNetwork(folder)))
                return true;
            watch.wd = ::inotify_add_watch(m_fd, folder.c_str(),
                                           IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE |
                                               IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                               IN_DELETE_SELF | IN_MOVE_SELF);
            if (watch.wd >= 0 &&
                std::find(m_watched.begin(), m_watched.end(), &watch) == m_watched.end())
                m_watched.push_back(&watch);
        }
        return true;
    }

    // After this process wrote the store: its next read looks, whether or not the event of the
    // write has been taken yet.
    void touch(FolderWatch &watch)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        watch.changed = true;
    }

private:
    // Notes every event waiting on the watches it concerns.
    void takeEvents()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN)
                return;
            if (n <= 0) {
                forgetAll(); // an error: every store looks, and watches again
                return;
            }
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    forgetAll(); // events were lost
                    continue;
                }
                // A folder moved away leaves its path to another.
                if (event->mask & IN_MOVE_SELF)
                    ::inotify_rm_watch(m_fd, event->wd);
                const bool gone = event->mask & (IN_IGNORED | IN_MOVE_SELF);
                for (FolderWatch *w : m_watched)
                    if (w->wd == event->wd) {
                        w->changed = true;
                        if (gone)
                            w->wd = -1;
                    }
                if (gone)
                    m_watched.erase(std::remove_if(m_watched.begin(), m_watched.end(),
                                                   [](FolderWatch *w) { return w->wd < 0; }),
                                    m_watched.end());
            }
        }
    }

    void forgetAll()
    {
        for (FolderWatch *w : m_watched) {
            if (w->wd >= 0)
                ::inotify_rm_watch(m_fd, w->wd);
            forget(*w);
        }
        m_watched.clear();
    }

    // Leaves `remote` alone: its store reads it without this lock.
    static void forget(FolderWatch &w)
    {
        w.wd = -1;
        w.changed = true;
    }

    std::mutex m_mutex;
    int m_fd = -1;
    unsigned m_owner = 0;
    std::vector<FolderWatch *> m_watched;
};

// One store file, shared by every thread of the process.
struct Store {
    std::mutex mutex;
    FolderWatch watch;
    Stamp checked;
    bool damaged = false;
    // Every value of the version `checked`, by its path and name in lower case; parsed at the
    // first read of that version, so that reads cost a stat and a look-up.
    std::optional<QHash<QString, QVariant>> values;
};

Store &storeFor(const std::string &file)
{
    static std::mutex mapMutex;
    static std::map<std::string, std::unique_ptr<Store>> stores;
    std::lock_guard<std::mutex> g(mapMutex);
    auto &slot = stores[file];
    if (!slot)
        slot = std::make_unique<Store>();
    return *slot;
}

// Tells whether the file as it stands now may be read; called with the store's mutex held.
bool usable(Store &store, const std::string &file)
{
    if (!FolderWatches::instance().mayHaveChanged(store.watch, file))
        return !store.damaged;
    Stamp now = stampOf(file);
    if (now == store.checked)
        return !store.damaged;
    store.checked = now;
    store.damaged = false;
    store.values.reset();
    if (!now.exists)
        return true;
    std::string bytes;
    if (FILE *f = std::fopen(file.c_str(), "rb")) {
        char chunk[8192];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            bytes.append(chunk, n);
        std::fclose(f);
    }
    bool ok = wellFormed(bytes);
    if (ok) {
        QSettings probe(QString::fromStdString(file), QSettings::IniFormat);
        ok = probe.status() != QSettings::FormatError;
    }
    if (!ok) {
        store.damaged = true;
        std::fprintf(stderr,
                     "zeviq: the settings file %s is damaged; its values are ignored until it is "
                     "rewritten\n",
                     file.c_str());
    }
    return ok;
}

// The exclusive lock that writers of one store file hold from reading to renaming.
class WriteLock {
public:
    explicit WriteLock(const std::string &folder)
    {
        std::string lockFile = folder + "/.registry.lock";
        m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_status = systemError(errno);
            return;
        }
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_status = systemError(errno);
                return;
            }
        }
    }
    ~WriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing releases the lock
    }
    zk_status_t status() const { return m_status; }

private:
    int m_fd = -1;
    zk_status_t m_status = ZK_STATUS_SUCCESS;
};

// Where the environment puts the hive's folder, in its own bytes: `base` followed by `suffix`.
void folderSource(ZKRegistryHive hive, const char *&base, const char *&suffix)
{
    suffix = "";
    const char *moved = std::getenv(hive == ZKRegistryLocalMachine ? "ZK_REGISTRY_MACHINE_DIR"
                                                                   : "ZK_REGISTRY_USER_DIR");
    if (moved && *moved) {
        base = moved;
    } else if (hive == ZKRegistryLocalMachine) {
        base = "/etc/xdg/zeviq";
    } else if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
        suffix = "/zeviq";
    } else if (const char *home = std::getenv("HOME"); home && *home) {
        base = home;
        suffix = "/.config/zeviq";
    } else {
        base = "";
    }
}

// The hive's folder and file as the environment names them: a write finds its store by them.
std::string folderOf(ZKRegistryHive hive)
{
    const char *base, *suffix;
    folderSource(hive, base, suffix);
    return std::string(base) + suffix;
}

std::string fileOf(ZKRegistryHive hive)
{
    std::string folder = folderOf(hive);
    if (!folder.empty())
        folder += "/registry.ini";
    return folder;
}

// The hive's store file and its store as the environment names them now. The last ones this
// thread found serve while the environment gives the same folder: a read then makes no text of
// them and looks nothing up.
std::pair<const std::string &, Store &> placeOf(ZKRegistryHive hive)
{
    struct Last {
        std::string base;
        const char *suffix = nullptr;
        std::string file;
        Store *store = nullptr;
    };
    thread_local Last last[2];
    Last &l = last[hive == ZKRegistryLocalMachine ? 1 : 0];
    const char *base, *suffix;
    folderSource(hive, base, suffix);
    if (!l.store || l.suffix != suffix || l.base != base) {
        l.base = base;
        l.suffix = suffix;
        l.file = fileOf(hive);
        l.store = &storeFor(l.file);
    }
    return {l.file, *l.store};
}

// Walks the path level by level, matching names without regard to case. With `create`
// a missing level keeps the spelling given. Leaves `settings` inside the last level found.
std::optional<QStringList> resolve(QSettings &settings, const ZKString &path, bool create)
{
    QStringList found;
    for (const QString &level :
         toQString(path).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        QString match;
        for (const QString &child : settings.childGroups()) {
            if (child.compare(level, Qt::CaseInsensitive) == 0) {
                match = child;
                break;
            }
        }
        if (match.isEmpty()) {
            if (!create)
                return std::nullopt;
            match = level;
        }
        settings.beginGroup(match);
        found << match;
    }
    return found;
}

// A key path and value name as the parsed copy files them: levels split at "/" and "\\",
// empty ones dropped, all in lower case.
QString foldedKey(const ZKString &path, const ZKString &name)
{
    const std::u16string &text = path.u16();
    QString key(static_cast<qsizetype>(text.size() + name.u16().size() + 1), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    char16_t *at = out;
    // Levels end at "/" or "\\"; each kept one is followed by a single "/".
    for (const char16_t c : text) {
        if (c == u'/' || c == u'\\') {
            if (at != out && at[-1] != u'/')
                *at++ = u'/';
        } else {
            *at++ = c;
        }
    }
    if (at != out && at[-1] != u'/')
        *at++ = u'/';
    at = std::copy(name.u16().begin(), name.u16().end(), at);
    key.truncate(at - out);
    // Lower case letter by letter: the same as each level lowered on its own.
    return lowerCase(std::move(key));
}

// Every value of the file, filed as readValue looks it up (of a name the file holds in two
// spellings, the first that QSettings lists).
QHash<QString, QVariant> parsedValues(const std::string &file)
{
    QHash<QString, QVariant> values;
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    for (const QString &key : settings.allKeys()) {
        const QString folded = lowerCase(key);
        if (!values.contains(folded))
            values.insert(folded, settings.value(key));
    }
    return values;
}

QString matchKey(QSettings &settings, const QString &name)
{
    for (const QString &key : settings.childKeys())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return QString();
}

bool validName(const ZKString &name)
{
    const std::u16string &text = name.u16();
    return !text.empty() && std::none_of(text.begin(), text.end(),
                                         [](char16_t c) { return c == u'/' || c == u'\\'; });
}

// Every version that a writer leaves gets a modification time later than the one before, to
// the millisecond, so that whoever compares times and sizes (as QSettings does before it
// reads a file again) notices every change, however quickly the writes follow each other.
void stampLater(const std::string &file, const Stamp &before)
{
    if (!before.exists)
        return;
    Stamp after = stampOf(file);
    if (!after.exists)
        return;
    const int64_t ms = 1000000;
    if (after.mtimeNs / ms > before.mtimeNs / ms)
        return;
    int64_t t = (before.mtimeNs / ms + 1) * ms;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(t / 1000000000);
    times[1].tv_nsec = static_cast<long>(t % 1000000000);
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// Moves a damaged file out of the way so that the values written next are kept and the
// damaged copy stays for whoever wants to repair it.
void setAside(const std::string &file)
{
    for (int n = 0; n < 1000; ++n) {
        std::string aside = file + ".damaged-" + std::to_string(std::time(nullptr)) +
                            (n ? "-" + std::to_string(n) : "");
        if (::access(aside.c_str(), F_OK) == 0)
            continue;
        if (::rename(file.c_str(), aside.c_str()) == 0)
            std::fprintf(stderr, "zeviq: the damaged settings file was moved to %s\n",
                         aside.c_str());
        return;
    }
}

template <typename Change>
zk_status_t modify(ZKRegistryHive hive, Change change)
{
    const std::string folder = folderOf(hive);
    const std::string file = fileOf(hive);
    if (folder.empty())
        return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    Store &store = storeFor(file);
    std::lock_guard<std::mutex> g(store.mutex);
    // Whatever this leaves, the store's next read, which waits for the mutex, looks.
    FolderWatches::instance().touch(store.watch);
    zk_status_t s = ZKFolder::create(ZKString(folder), true);
    if (s != ZK_STATUS_SUCCESS)
        return s;
    WriteLock lock(folder);
    if (lock.status() != ZK_STATUS_SUCCESS)
        return lock.status();
    if (!usable(store, file))
        setAside(file);
    const Stamp before = stampOf(file);
    {
        QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
        s = change(settings);
        if (s != ZK_STATUS_SUCCESS)
            return zk_status_setLastError(s);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    }
    stampLater(file, before);
    // The user's settings are the user's alone; the machine's are read by every account.
    ::chmod(file.c_str(), hive == ZKRegistryLocalMachine ? 0644 : 0600);
    return ZK_STATUS_SUCCESS;
}

template <typename Read>
auto inspect(ZKRegistryHive hive, Read read) -> decltype(read(std::declval<QSettings &>()))
{
    const std::string file = fileOf(hive);
    Store &store = storeFor(file);
    std::lock_guard<std::mutex> g(store.mutex);
    if (!usable(store, file)) {
        zk_status_setLastError(ZK_STATUS_MALFORMED);
        return {};
    }
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    return read(settings);
}

} // namespace

void beginReadScope() { ++scopes; }

void endReadScope()
{
    if (--scopes == 0)
        polledInScope = false;
}

bool damaged(ZKRegistryHive hive)
{
    const auto [file, store] = placeOf(hive);
    std::lock_guard<std::mutex> g(store.mutex);
    return !usable(store, file);
}

ZKString rootFolder(ZKRegistryHive hive) { return ZKString(folderOf(hive).c_str()); }

ZKString storeFile(ZKRegistryHive hive) { return ZKString(fileOf(hive).c_str()); }

std::optional<QVariant> readValue(ZKRegistryHive hive, const ZKString &path, const ZKString &name)
{
    if (!validName(name))
        return std::nullopt;
    const auto [file, store] = placeOf(hive);
    std::lock_guard<std::mutex> g(store.mutex);
    if (!usable(store, file)) {
        zk_status_setLastError(ZK_STATUS_MALFORMED);
        return std::nullopt;
    }
    if (!store.values)
        store.values = parsedValues(file);
    const auto found = store.values->constFind(foldedKey(path, name));
    if (found == store.values->constEnd())
        return std::nullopt;
    return *found;
}

zk_status_t writeValue(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                       const QVariant &value)
{
    if (!validName(name))
        return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    return modify(hive, [&](QSettings &settings) {
        resolve(settings, path, true);
        QString key = matchKey(settings, toQString(name));
        settings.setValue(key.isEmpty() ? toQString(name) : key, value);
        return ZK_STATUS_SUCCESS;
    });
}

zk_status_t removeValue(ZKRegistryHive hive, const ZKString &path, const ZKString &name)
{
    if (!validName(name))
        return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    return modify(hive, [&](QSettings &settings) {
        if (!resolve(settings, path, false))
            return ZK_STATUS_SUCCESS;
        QString key = matchKey(settings, toQString(name));
        if (key.isEmpty())
            return ZK_STATUS_SUCCESS;
        // QSettings removes a key named like the value together with the value; keep it.
        QList<std::pair<QString, QVariant>> keep;
        for (const QString &child : settings.childGroups()) {
            if (child != key)
                continue;
            settings.beginGroup(child);
            for (const QString &k : settings.allKeys())
                keep.append({child + u'/' + k, settings.value(k)});
            settings.endGroup();
        }
        settings.remove(key);
        for (const auto &[k, v] : keep)
            settings.setValue(k, v);
        return ZK_STATUS_SUCCESS;
    });
}

zk_status_t removeKey(ZKRegistryHive hive, const ZKString &path)
{
    return modify(hive, [&](QSettings &settings) {
        std::optional<QStringList> levels = resolve(settings, path, false);
        if (!levels)
            return ZK_STATUS_SUCCESS;
        if (levels->isEmpty())
            return ZK_STATUS_INVALID_ARGUMENT; // never the whole hive
        settings.remove(QString());
        return ZK_STATUS_SUCCESS;
    });
}

std::optional<ZKString> findKey(ZKRegistryHive hive, const ZKString &path)
{
    return inspect(hive, [&](QSettings &settings) -> std::optional<ZKString> {
        std::optional<QStringList> levels = resolve(settings, path, false);
        if (!levels)
            return std::nullopt;
        if (!levels->isEmpty() && settings.childKeys().isEmpty() &&
            settings.childGroups().isEmpty())
            return std::nullopt;
        return fromQString(levels->join(u'/'));
    });
}

std::vector<ZKString> subKeyNames(ZKRegistryHive hive, const ZKString &path)
{
    return inspect(hive, [&](QSettings &settings) {
        std::vector<ZKString> names;
        if (resolve(settings, path, false))
            for (const QString &g : settings.childGroups())
                names.push_back(fromQString(g));
        return names;
    });
}

std::vector<ZKString> valueNames(ZKRegistryHive hive, const ZKString &path)
{
    return inspect(hive, [&](QSettings &settings) {
        std::vector<ZKString> names;
        if (resolve(settings, path, false))
            for (const QString &k : settings.childKeys())
                names.push_back(fromQString(k));
        return names;
    });
}

} // namespace zeviq::registry
