#ifndef DORVEX_DBQT_H
#define DORVEX_DBQT_H

#include <QString>

#include "zeviq/ZKString.h"

namespace db {

// Both sides hold UTF-16 code units, so the conversions copy them unchanged.
inline QString toQt(const zeviq::ZKString &s)
{
    return QString(reinterpret_cast<const QChar *>(s.t_str()), s.length());
}

inline zeviq::ZKString toZK(const QString &s)
{
    return zeviq::ZKString(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<int>(s.size()));
}

} // namespace db

#endif
