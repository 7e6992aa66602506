// Mutexes: owner and depth bookkeeping, and named ones in shared memory between processes.
#include "trevik/zk_mutex.h"

#include "src/zk_handle.h"
#include "src/zk_mutex_name.h"
#include "trevik/zk_thread.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <pthread.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace trevik;

namespace {

constexpr uint32_t sharedMagic = 0x7A6B6D31; // "zkm1"

// What a named mutex keeps in shared memory.
struct SharedMutex {
    uint32_t magic;
    uint32_t size;
    pthread_mutex_t mutex;
};

} // namespace

struct zk_mutex {
    HandleHeader header;
    uint32_t flags;
    char *name;
    pthread_mutex_t *system;
    std::atomic<uint32_t> owner{0};
    int32_t depth = 0;

    pthread_mutex_t local;         // the system mutex of an unnamed one
    SharedMutex *shared = nullptr; // the mapping of a named one
};

namespace {

zk_status_t record(zk_status_t status) { return zk_status_setLastError(status); }

zk_status_t recordSystem(int code)
{
    errno = code;
    return record(zk_status_getSystemErrorStatus());
}

// Robust, so that a holder that ends without unlocking hands the mutex on instead of
// blocking everyone else for good.
int initSystemMutex(pthread_mutex_t *mutex, bool processShared)
{
    pthread_mutexattr_t attr;
    int rc = pthread_mutexattr_init(&attr);
    if (rc != 0)
        return rc;
    rc = pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    // A thread that holds a named mutex through one handle and locks it through another is
    // told so (EDEADLK) instead of waiting on itself for ever.
    if (rc == 0)
        rc = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
    if (rc == 0 && processShared)
        rc = pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    if (rc == 0)
        rc = pthread_mutex_init(mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    return rc;
}

// Only the user may read, write or enter the folder, and it is the user's.
int checkFolder(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (info.st_uid != geteuid() || (info.st_mode & 077) != 0)
        return EACCES;
    return 0;
}

// Opens and checks the folder; one of our own making (`own`) is made when missing and must
// not be a link someone left in its place.
int openCheckedFolder(const std::string &folder, bool own, int &folderFd)
{
    if (own && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (own ? O_NOFOLLOW : 0));
    if (folderFd < 0)
        return errno == ELOOP ? EACCES : errno;
    const int rc = checkFolder(folderFd);
    if (rc != 0) {
        close(folderFd);
        folderFd = -1;
    }
    return rc;
}

// The user's home folder: $HOME, else the account's.
std::string homeFolder()
{
    const char *home = getenv("HOME");
    if (home != nullptr && *home == '/')
        return home;
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir != nullptr && *found->pw_dir == '/')
        return found->pw_dir;
    return {};
}

// The folder of the named mutexes, opened and checked; the objects are then made in the
// folder that was checked, whatever its path may name by then.
int openFolder(std::string &folder, int &folderFd)
{
    const char *runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') {
        if (*runtime != '/')
            return EINVAL;
        folder = runtime;
        return openCheckedFolder(folder, false, folderFd);
    }
    const std::string uid = std::to_string(geteuid());
    folder = "/dev/shm/zk-" + uid;
    const int rc = openCheckedFolder(folder, true, folderFd);
    if (rc == 0)
        return 0;
    // Any account may take that name in /dev/shm first; it cannot deny the user its mutexes,
    // which then live in a folder in the user's home.
    const std::string home = homeFolder();
    if (home.empty())
        return rc;
    const std::string fallback = home + "/.zk-" + uid;
    if (openCheckedFolder(fallback, true, folderFd) != 0)
        return rc;
    folder = fallback;
    return 0;
}

// Creates or opens the shared object; the first process to come sizes and initialises it
// while holding an exclusive flock on it, so later ones never see it half made.
int openShared(const std::string &fileName, SharedMutex **result)
{
    std::string folder;
    int folderFd = -1;
    int rc = openFolder(folder, folderFd);
    if (rc != 0)
        return rc;
    const int fd =
        openat(folderFd, fileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    rc = fd < 0 ? errno : 0;
    close(folderFd);
    if (fd < 0)
        return rc;
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            rc = errno;
            close(fd);
            return rc;
        }
    }
    struct stat info {};
    void *memory = MAP_FAILED;
    if (fstat(fd, &info) != 0) {
        rc = errno;
    } else if (info.st_uid != geteuid()) {
        rc = EACCES; // someone else made it: do not share a lock with them
    } else if (info.st_size != 0 && info.st_size != static_cast<off_t>(sizeof(SharedMutex))) {
        rc = EINVAL;
    } else if (info.st_size == 0 && ftruncate(fd, sizeof(SharedMutex)) != 0) {
        rc = errno;
    } else {
        memory = mmap(nullptr, sizeof(SharedMutex), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) {
            rc = errno;
        } else {
            auto *shared = static_cast<SharedMutex *>(memory);
            if (info.st_size == 0) {
                rc = initSystemMutex(&shared->mutex, true);
                if (rc == 0) {
                    shared->size = sizeof(SharedMutex);
                    shared->magic = sharedMagic;
                }
            } else if (shared->magic != sharedMagic || shared->size != sizeof(SharedMutex)) {
                rc = EINVAL;
            }
            if (rc != 0)
                munmap(memory, sizeof(SharedMutex));
            else
                *result = shared;
        }
    }
    flock(fd, LOCK_UN);
    close(fd);
    return rc;
}

enum class Wait { Forever, Not, Timed };

zk_status_t acquire(zk_mutex *m, Wait wait, uint64_t milliseconds)
{
    if (!isKind(m, KindMutex))
        return record(ZK_STATUS_INVALID_HANDLE);
    const uint32_t self = zk_thread_self();
    if (m->owner.load() == self) {
        if ((m->flags & ZK_MUTEX_RECURSIVE) == 0)
            return record(ZK_STATUS_ALREADY_OWNED);
        ++m->depth;
        return record(ZK_STATUS_SUCCESS);
    }

    int rc;
    if (wait == Wait::Forever) {
        rc = pthread_mutex_lock(m->system);
    } else if (wait == Wait::Not || milliseconds == 0) {
        rc = pthread_mutex_trylock(m->system);
    } else {
        // Beyond a century the limit makes no difference, and the sum stays in range.
        const uint64_t capped = milliseconds > (1ull << 42) ? (1ull << 42) : milliseconds;
        timespec until{};
        clock_gettime(CLOCK_MONOTONIC, &until);
        until.tv_sec += static_cast<time_t>(capped / 1000);
        until.tv_nsec += static_cast<long>(capped % 1000) * 1000000L;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        rc = pthread_mutex_clocklock(m->system, CLOCK_MONOTONIC, &until);
    }

    if (rc == EOWNERDEAD) {
        // The previous holder ended while holding it; the caller takes it over.
        pthread_mutex_consistent(m->system);
        rc = 0;
    }
    if (rc == 0) {
        m->owner = self;
        m->depth = 1;
        return record(ZK_STATUS_SUCCESS);
    }
    if (rc == EDEADLK)
        return record(ZK_STATUS_ALREADY_OWNED);
    if (rc == EBUSY)
        return record(wait == Wait::Not ? ZK_STATUS_BUSY : ZK_STATUS_TIMEOUT);
    if (rc == ETIMEDOUT)
        return record(ZK_STATUS_TIMEOUT);
    return recordSystem(rc);
}

void releaseRecord(zk_mutex *m)
{
    free(m->name);
    clearHeader(m);
    delete m;
}

} // namespace

namespace trevik {

bool sharedMutexFileName(const char *name, std::string &objectName)
{
    if (name == nullptr || *name == '\0')
        return false;
    static const char hex[] = "0123456789ABCDEF";
    objectName = "zk-mutex-";
    for (const char *p = name; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (plain) {
            objectName += static_cast<char>(c);
        } else {
            objectName += '%';
            objectName += hex[c >> 4];
            objectName += hex[c & 15];
        }
    }
    return objectName.size() <= NAME_MAX;
}

int sharedMutexFolder(std::string &folder)
{
    int fd = -1;
    const int rc = openFolder(folder, fd);
    if (rc == 0)
        close(fd);
    return rc;
}

} // namespace trevik

extern "C" {

zk_mutex *zk_mutex_create(uint32_t flags, const char *name)
{
    auto *m = new (std::nothrow) zk_mutex;
    if (m == nullptr) {
        record(ZK_STATUS_OUT_OF_MEMORY);
        return nullptr;
    }
    initHeader(m, KindMutex);
    m->flags = flags;
    m->name = nullptr;

    if ((flags & ZK_MUTEX_NAMED) != 0) {
        std::string objectName;
        if (!sharedMutexFileName(name, objectName)) {
            releaseRecord(m);
            record(ZK_STATUS_INVALID_ARGUMENT);
            return nullptr;
        }
        m->name = strdup(name);
        if (m->name == nullptr) {
            releaseRecord(m);
            record(ZK_STATUS_OUT_OF_MEMORY);
            return nullptr;
        }
        const int rc = openShared(objectName, &m->shared);
        if (rc != 0) {
            releaseRecord(m);
            recordSystem(rc);
            return nullptr;
        }
        m->system = &m->shared->mutex;
    } else {
        const int rc = initSystemMutex(&m->local, false);
        if (rc != 0) {
            releaseRecord(m);
            recordSystem(rc);
            return nullptr;
        }
        m->system = &m->local;
    }
    return m;
}

zk_status_t zk_mutex_destroy(zk_mutex *m)
{
    if (!isKind(m, KindMutex))
        return record(ZK_STATUS_INVALID_HANDLE);
    // A robust mutex stays on its holder's list of held mutexes until unlocked; unmapping
    // or freeing it while held would leave that list pointing at released memory.
    if (m->owner.load() == zk_thread_self() && m->depth > 0) {
        m->owner = 0;
        m->depth = 0;
        pthread_mutex_unlock(m->system);
    }
    if (m->shared != nullptr)
        munmap(m->shared, sizeof(SharedMutex));
    else
        pthread_mutex_destroy(&m->local);
    releaseRecord(m);
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_mutex_lock(zk_mutex *m) { return acquire(m, Wait::Forever, 0); }

zk_status_t zk_mutex_tryLock(zk_mutex *m) { return acquire(m, Wait::Not, 0); }

zk_status_t zk_mutex_timedLock(zk_mutex *m, uint64_t milliseconds)
{
    if (milliseconds == ZK_WAIT_FOREVER)
        return acquire(m, Wait::Forever, 0);
    return acquire(m, Wait::Timed, milliseconds);
}

zk_status_t zk_mutex_unlock(zk_mutex *m)
{
    if (!isKind(m, KindMutex))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (m->depth > 0 && m->owner.load() == zk_thread_self()) {
        if (--m->depth == 0) {
            m->owner = 0;
            pthread_mutex_unlock(m->system);
        }
        return record(ZK_STATUS_SUCCESS);
    }
    return record(ZK_STATUS_NOT_OWNER);
}

int32_t zk_mutex_forceUnlock(zk_mutex *m)
{
    if (!isKind(m, KindMutex) || m->owner.load() != zk_thread_self())
        return -1;
    const int32_t depth = m->depth;
    if (depth > 0) {
        m->depth = 1;
        zk_mutex_unlock(m);
    }
    return depth;
}

zk_status_t zk_mutex_restoreLock(zk_mutex *m, int32_t depth)
{
    if (depth <= 0)
        return ZK_STATUS_SUCCESS;
    const zk_status_t status = zk_mutex_lock(m);
    if (status != ZK_STATUS_SUCCESS)
        return status;
    m->depth = depth;
    return ZK_STATUS_SUCCESS;
}

bool zk_mutex_hasLock(const zk_mutex *m)
{
    return isKind(m, KindMutex) && m->owner.load() == zk_thread_self();
}

bool zk_mutex_isLocked(const zk_mutex *m) { return isKind(m, KindMutex) && m->owner.load() != 0; }

} // extern "C"
