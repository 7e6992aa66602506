// Tests of the conversions to and from Qt types.
#include <gtest/gtest.h>

#include "zeviq/ZKQt.h"

using namespace zeviq;

TEST(QtConversions, TextDatesAndTimesRoundTrip)
{
    // Accents and a character outside the Basic Multilingual Plane keep their code units.
    const ZKString text = ZKString::fromUtf8("Cr\xC3\xA8me \xF0\x9F\x8E\x89");
    const QString q = toQString(text);
    EXPECT_EQ(q.size(), text.length());
    EXPECT_EQ(q.toUtf8().toStdString(), text.toUtf8());
    EXPECT_EQ(fromQString(q), text);
    EXPECT_TRUE(fromQString(QString()).isEmpty());

    EXPECT_EQ(toQDate(ZKDate(29, 2, 2024)), QDate(2024, 2, 29));
    EXPECT_EQ(fromQDate(QDate(1999, 12, 31)), ZKDate(31, 12, 1999));
    EXPECT_FALSE(toQDate(ZKDate()).isValid());
    EXPECT_TRUE(fromQDate(QDate()).isEmpty());
    // Qt counts Julian days the same way.
    EXPECT_EQ(QDate(2000, 1, 1).toJulianDay(), ZKDate(1, 1, 2000).dayNumber());

    const ZKLocalTime t(2024, 2, 29, 13, 5, 9);
    const QDateTime qt = toQDateTime(t);
    EXPECT_EQ(qt.date(), QDate(2024, 2, 29));
    EXPECT_EQ(qt.time(), QTime(13, 5, 9));
    EXPECT_EQ(fromQDateTime(qt), t);
    EXPECT_TRUE(fromQDateTime(QDateTime()).isEmpty());
}

// The lowering that skips Qt's tables for ASCII gives Qt's own lower case for every text,
// letters beyond ASCII anywhere in it included.
TEST(QtConversions, CasesAreQtsCases)
{
    const char *texts[] = {
        "",
        "Options/DisplayVisitCount",
        "@[\\]^_`{|}~ AZaz09",
        "\xC3\x84rger/\xC3\x9C"
        "ber", // letters beyond ASCII first and later
        "Stra\xC3\x9F"
        "E \xC4\xB0STANBUL", // sharp s, dotted capital I
        "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3 ABC",
        "ABC \xF0\x90\x90\x80", // a capital outside the Basic Multilingual Plane
    };
    for (const char *utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        EXPECT_EQ(lowerCase(text), text.toLower()) << utf8;
        EXPECT_EQ(upperCase(text), text.toUpper()) << utf8;
        EXPECT_EQ(toQString(ZKString(utf8).upper()), text.toUpper()) << utf8;
        EXPECT_EQ(toQString(ZKString(utf8).lower()), text.toLower()) << utf8;
    }
}
