// zeviq::ZKLocale: a language and region with its month and day names.
#ifndef ZEVIQ_ZKLOCALE_H
#define ZEVIQ_ZKLOCALE_H

#include <vector>

#include "zeviq/ZKString.h"

namespace zeviq {

// A language and region with its month and day names, taken from the POSIX locale names
// ("en_GB.UTF-8"); "C" and "POSIX" stand for US English.
class ZKLocale {
public:
    // Forms of the month and day names.
    enum NameForm { LongName = 0, ShortName = 1 };

    // From a POSIX locale name such as "de_DE.UTF-8" or "fr".
    explicit ZKLocale(const ZKString &posixName);

    // The locale the process runs in: LC_ALL, else LC_TIME, else LANG.
    static const ZKLocale &getCurrentLocale();
    // The user's language: LC_ALL, else LC_MESSAGES, else LANG.
    static const ZKLocale &getUserLocale();
    // The machine's: LANG of /etc/default/locale or /etc/locale.conf, else "C".
    static const ZKLocale &getSystemLocale();

    // A number for the language and region; equal for equal locales.
    int id() const { return m_id; }
    // "en_GB": language and region, as POSIX writes them.
    const ZKString &code() const { return m_code; }
    // "en-GB": the same as a language tag.
    const ZKString &name() const { return m_name; }

    // Month 0 (January) to 11; empty text outside. Form 0 the full name, 1 the short one.
    ZKString monthName(int month, int form = LongName) const;
    // Day 0 (Sunday) to 6; empty text outside.
    ZKString dayName(int day, int form = LongName) const;

private:
    int m_id = 0;
    ZKString m_code, m_name;
    std::vector<ZKString> m_months[2], m_days[2];
};

} // namespace zeviq

#endif
