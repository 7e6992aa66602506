#ifndef TREVIK_ZK_MUTEX_NAME_H
#define TREVIK_ZK_MUTEX_NAME_H

#include <string>

namespace trevik {

// The shared-memory object that stands for a named mutex: "/zk-<uid>-" and the name with
// every byte outside [A-Za-z0-9._-] written as %XX, so no name can leave the object folder
// or meet another user's. False when the name is empty or the result too long.
bool sharedMutexObjectName(const char *name, std::string &objectName);

} // namespace trevik

#endif
