// Conversions between the core library's types and Qt's.
#ifndef ZEVIQ_ZKQT_H
#define ZEVIQ_ZKQT_H

// The one place where Qt types meet the core library's: include it only from code that
// links Qt itself.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKString.h"

namespace zeviq {

inline QString toQString(const ZKString &s) { return QString::fromUtf16(s.t_str(), s.length()); }
// The text where it stands, for Qt's algorithms that need no copy.
inline QStringView viewOf(const ZKString &s) { return QStringView(s.t_str(), s.length()); }

// Plain ASCII changes case without Qt's case tables, which cost many times the text itself
// where a key is folded at every read or a code as it is typed. False, and the units partly
// changed, where one is not ASCII: then the whole text is for Qt.
template <bool Upper>
bool asciiCase(char16_t *units, size_t count)
{
    const char16_t from = Upper ? u'a' : u'A';
    for (size_t i = 0; i < count; ++i) {
        const char16_t c = units[i];
        if (c >= 0x80)
            return false;
        if (c >= from && c <= from + 25)
            units[i] = static_cast<char16_t>(c ^ 0x20);
    }
    return true;
}

// Qt's lower or upper case of a text.
template <bool Upper>
QString asciiOrQtCase(QString text)
{
    if (asciiCase<Upper>(reinterpret_cast<char16_t *>(text.data()),
                         static_cast<size_t>(text.size())))
        return text;
    return Upper ? std::move(text).toUpper() : std::move(text).toLower();
}

inline QString lowerCase(QString text) { return asciiOrQtCase<false>(std::move(text)); }
inline QString upperCase(QString text) { return asciiOrQtCase<true>(std::move(text)); }

inline ZKString fromQString(const QString &s)
{
    return ZKString(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<int>(s.size()));
}

// The empty date is Qt's null date.
inline QDate toQDate(const ZKDate &d)
{
    return d.isEmpty() ? QDate() : QDate(d.year(), d.month(), d.day());
}

inline ZKDate fromQDate(const QDate &d)
{
    return d.isValid() ? ZKDate(d.day(), d.month(), d.year(), false) : ZKDate();
}

inline QDateTime toQDateTime(const ZKLocalTime &t)
{
    return t.isEmpty() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(t.time().milliseconds());
}

inline ZKLocalTime fromQDateTime(const QDateTime &t)
{
    return t.isValid() ? ZKLocalTime(ZKTime::fromMicroseconds(t.toMSecsSinceEpoch() * 1000))
                       : ZKLocalTime(false);
}

} // namespace zeviq

#endif
