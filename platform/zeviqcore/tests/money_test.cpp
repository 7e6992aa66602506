// Tests of money: parsing, text forms and arithmetic.
#include <gtest/gtest.h>

#include <limits>

#include "zeviq/ZKMoney.h"

using namespace zeviq;

TEST(Money, ParsesTextExactly)
{
    // Amounts are in hundredths, so "12.5" is 1250. The largest amount that fits is
    // 92233720368547758.07; one hundredth more is refused instead of wrapping round. Commas may
    // stand between digits but not at either end.
    struct Case {
        const char *text;
        bool ok;
        int64_t amount;
    } cases[] = {
        {"0", true, 0},
        {"12", true, 1200},
        {"12.5", true, 1250},
        {"12.34", true, 1234},
        {"-12.34", true, -1234},
        {"+7.01", true, 701},
        {" 1,234,567.89 ", true, 123456789},
        {".5", true, 50},
        {"3.", true, 300},
        {"0.125", true, 13},  // halves round away from zero
        {"0.1249", true, 12}, // only the first dropped digit counts
        {"-0.005", true, -1},
        {"0.29", true, 29}, // 0.29 * 100 is 28.999... in binary floating point
        {"1.1", true, 110},
        {"4.35", true, 435}, // 434.99999999999994 through a double
        {"92233720368547758.07", true, std::numeric_limits<int64_t>::max()},
        {"92233720368547758.08", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"1.2.3", false, 0},
        {"1,", false, 0},
        {",5", false, 0},
        {"abc", false, 0},
    };
    for (const Case &c : cases) {
        // No row expects -999, so finding it afterwards shows that a failed parse left its output
        // alone.
        ZKMoney m(ZKMoney(int64_t{-999}));
        EXPECT_EQ(ZKMoney::parse(c.text, m), c.ok) << c.text;
        EXPECT_EQ(m.value(), c.ok ? c.amount : -999) << c.text;
        // The constructor has no result to report a failure with and gives 0 instead, which is why
        // the refused rows carry the amount 0.
        EXPECT_EQ(ZKMoney(ZKString(c.text)).value(), c.amount) << c.text;
    }
}

TEST(Money, WritesDisplayAndCsvForms)
{
    // Form 0 groups the thousands with commas; form 1 leaves them out, since a comma separates
    // fields in CSV. The lowest amount is a case of its own, because its magnitude does not fit
    // into int64_t and the sign cannot simply be turned.
    struct Case {
        int64_t amount;
        const char *display, *csv;
    } cases[] = {
        {0, "0.00", "0.00"},
        {5, "0.05", "0.05"},
        {-5, "-0.05", "-0.05"},
        {123456789, "1,234,567.89", "1234567.89"},
        {100000, "1,000.00", "1000.00"},
        {99999, "999.99", "999.99"},
        {std::numeric_limits<int64_t>::min(), "-92,233,720,368,547,758.08",
         "-92233720368547758.08"},
    };
    for (const Case &c : cases) {
        const ZKMoney m{int64_t(c.amount)};
        EXPECT_EQ(m.toString(0), c.display);
        EXPECT_EQ(m.toString(1), c.csv);
        ZKMoney back;
        if (c.amount != std::numeric_limits<int64_t>::min()) {
            // The display form is the one read back, so parse has to accept the commas that
            // toString puts in.
            ASSERT_TRUE(ZKMoney::parse(m.toString(0), back)) << c.display;
            EXPECT_EQ(back, m);
        }
    }
}

TEST(Money, ArithmeticAndParts)
{
    const ZKMoney price(int64_t{1999});
    // The arithmetic is done on whole hundredths: 1999 * 3 = 5997, written as 59.97.
    EXPECT_EQ((price * 3).toString(1), "59.97");
    EXPECT_EQ((price + ZKMoney(int64_t{1})).value(), 2000);
    EXPECT_EQ((-price).toString(1), "-19.99");
    EXPECT_EQ(price.units(), 19);
    EXPECT_EQ(price.hundredths(), 99);
    // Both parts carry the sign here: -1 * 100 + -50 = -150.
    EXPECT_EQ(ZKMoney(int64_t{-1}, -50).value(), -150);
    // The double nearest to 2.675 lies slightly below it, and the result must still be 268, not
    // 267.
    EXPECT_EQ(ZKMoney(2.675).value(), 268); // doubles round to the nearest hundredth
    EXPECT_EQ(ZKMoney(-2.5).value(), -250);
    EXPECT_LT(ZKMoney(int64_t{1}), ZKMoney(int64_t{2}));
}
