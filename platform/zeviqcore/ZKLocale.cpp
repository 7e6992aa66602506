// Locales from their POSIX names, with month and day names.
#include "zeviq/ZKLocale.h"

#include "zeviq/ZKQt.h"

#include <QFile>
#include <QLocale>
#include <QString>
#include <cstdlib>

namespace zeviq {

namespace {

// Finds a POSIX locale name in the environment or in the system's settings files, lets Qt resolve
// it, and copies the resulting codes and names into the object. The three shared locales are built
// on their first request and then kept, so later changes to the variables or files do not reach
// them. monthName and dayName only index the copied tables.
ZKString firstSet(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const char *v = std::getenv(name);
        // A variable set to nothing counts as unset, so an empty LC_ALL lets the next name decide.
        if (v && *v)
            return ZKString(v);
    }
    return ZKString("C");
}

ZKString systemLocaleName()
{
    // The first file with a LANG that is not empty wins; one that cannot be opened is passed over.
    for (const char *path : {"/etc/default/locale", "/etc/locale.conf"}) {
        QFile f(QString::fromLatin1(path));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            QByteArray line = f.readLine().trimmed();
            if (!line.startsWith("LANG="))
                continue;
            line = line.mid(5);
            // Quotes are shell syntax, not part of the name: LANG="de_DE.UTF-8" gives de_DE.UTF-8.
            if (line.size() >= 2 && (line.front() == '"' || line.front() == '\''))
                line = line.mid(1, line.size() - 2);
            if (!line.isEmpty())
                return ZKString(line.toStdString());
        }
    }
    return ZKString("C");
}

} // namespace

ZKLocale::ZKLocale(const ZKString &posixName)
{
    // Strip the encoding and modifier: "de_DE.UTF-8@euro" is "de_DE".
    QString name = toQString(posixName);
    name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // The names C and POSIX, and an empty one, stand for American English here.
    const QLocale locale =
        (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
            ? QLocale(QLocale::English, QLocale::UnitedStates)
            : QLocale(name);
    // Language in the upper 16 bits, territory in the lower: 2 and 3 would give 131075.
    m_id = static_cast<int>(locale.language()) << 16 | static_cast<int>(locale.territory());
    m_code = fromQString(locale.name());
    m_name = fromQString(locale.name().replace(QLatin1Char('_'), QLatin1Char('-')));
    // Form 0 holds the long names and form 1 the short ones; monthName and dayName rely on this
    // order.
    for (int form = 0; form < 2; ++form) {
        const QLocale::FormatType type = form == 0 ? QLocale::LongFormat : QLocale::ShortFormat;
        for (int m = 1; m <= 12; ++m)
            m_months[form].push_back(fromQString(locale.standaloneMonthName(m, type)));
        // Qt counts Monday 1 to Sunday 7.
        for (int d = 0; d < 7; ++d)
            m_days[form].push_back(fromQString(locale.standaloneDayName(d == 0 ? 7 : d, type)));
    }
}

const ZKLocale &ZKLocale::getCurrentLocale()
{
    static const ZKLocale locale(firstSet({"LC_ALL", "LC_TIME", "LANG"}));
    return locale;
}

const ZKLocale &ZKLocale::getUserLocale()
{
    static const ZKLocale locale(firstSet({"LC_ALL", "LC_MESSAGES", "LANG"}));
    return locale;
}

const ZKLocale &ZKLocale::getSystemLocale()
{
    static const ZKLocale locale(systemLocaleName());
    return locale;
}

// Months count from 0, so 0 is January; a number out of range gives an empty string. Any form but
// ShortName means the long name.
ZKString ZKLocale::monthName(int month, int form) const
{
    const int f = form == ShortName ? 1 : 0;
    return month >= 0 && month < 12 ? m_months[f][static_cast<size_t>(month)] : ZKString();
}

// Day 0 is Sunday and 6 is Saturday, the order in which the constructor filled the table.
ZKString ZKLocale::dayName(int day, int form) const
{
    const int f = form == ShortName ? 1 : 0;
    return day >= 0 && day < 7 ? m_days[f][static_cast<size_t>(day)] : ZKString();
}

} // namespace zeviq
