// Text conversions to and from Qt for the library's sources (private).
#ifndef DORVEX_DBQT_H
#define DORVEX_DBQT_H

#include "zeviq/ZKQt.h"

namespace db {

inline QString toQt(const zeviq::ZKString &s) { return zeviq::toQString(s); }
inline zeviq::ZKString toZK(const QString &s) { return zeviq::fromQString(s); }

} // namespace db

#endif
