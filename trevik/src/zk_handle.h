// The header of every handle record and the check of its kind (private to the library).
#ifndef TREVIK_ZK_HANDLE_H
#define TREVIK_ZK_HANDLE_H

// The header every handle record begins with, and the check that a handle is of the kind
// an operation expects. Internal to the library.

#include <cstdint>

namespace trevik {

enum HandleKind : uint16_t {
    KindNone = 0,
    KindMutex = 1,
    KindThread = 2,
    KindCondvar = 3,
    KindTls = 4,
};

struct HandleHeader {
    uint16_t kind;
    uint16_t size;
};

template <class Record>
inline void initHeader(Record *record, HandleKind kind)
{
    record->header.kind = kind;
    record->header.size = sizeof(Record) > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(sizeof(Record));
}

// Every record has the header as its first member, so the kind word sits at the handle's
// address whatever the record is.
inline bool isKind(const void *handle, HandleKind kind)
{
    return handle != nullptr && static_cast<const HandleHeader *>(handle)->kind == kind;
}

template <class Record>
inline void clearHeader(Record *record)
{
    record->header.kind = KindNone;
    record->header.size = 0;
}

} // namespace trevik

#endif
