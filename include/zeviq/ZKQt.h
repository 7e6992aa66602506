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

// Qt's lower case of a text. Plain ASCII is lowered without Qt's case tables, which cost many
// times the text itself where a key is folded at every read.
inline QString lowerCase(QString text)
{
    QChar *p = text.data();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= 0x80)
            return std::move(text).toLower();
        if (c >= u'A' && c <= u'Z')
            p[i] = QChar(static_cast<char16_t>(c + (u'a' - u'A')));
    }
    return text;
}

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
