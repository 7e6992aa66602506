// The name of a named mutex's shared-memory object (private to the library).
#ifndef TREVIK_ZK_MUTEX_NAME_H
#define TREVIK_ZK_MUTEX_NAME_H

#include <string>

namespace trevik {

// The file that stands for a named mutex: "zk-mutex-" and the name with every byte outside
// [A-Za-z0-9._-] written as %XX, so no name can leave the folder or meet another name.
// False when the name is empty or the result too long.
bool sharedMutexFileName(const char *name, std::string &fileName);

// The folder of this user's named mutexes: $XDG_RUNTIME_DIR when it is set, otherwise
// /dev/shm/zk-<uid>, made on first use, or ~/.zk-<uid> when that is not the user's alone.
// Only the user may write there, so no one else can plant an object of a name first. 0, or the errno that says why there is no such folder
// (EACCES for one that someone else owns or others may use).
int sharedMutexFolder(std::string &folder);

} // namespace trevik

#endif
