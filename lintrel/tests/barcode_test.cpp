// The barcode encoders: element counts and check characters, and every symbology drawn into a
// PNG file that a barcode reader (zbarimg) must read back to exactly the encoded text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QImage>
#include <QPainter>

#include "TempFolder.h"
#include "lintrel/Barcode.h"
#include "zeviq/ZKProcess.h"

using zeviq::ZKString;

namespace {

// The elements as run lengths of equal modules ("211214" ...), one group per `modules`.
std::vector<std::string> moduleRuns(const Barcode &code, int from, int symbols, int modules)
{
    // Each symbol is cut out by its fixed width and its runs written as digits, so a failure shows
    // the same pattern strings a symbology table uses.
    std::vector<std::string> out;
    for (int s = 0; s < symbols; ++s) {
        std::string runs;
        // `from` is a module index, not a symbol index: in "12345" of set C, 33 skips start C, 12
        // and 34 at 11 modules each.
        int start = from + s * modules;
        for (int i = start; i < start + modules;) {
            int j = i;
            // The run stops at the symbol's end even if the next symbol goes on in the same
            // colour. Only the Bar bit is compared, so elements that differ in Long or Wide alone
            // still count as equal.
            while (j < start + modules &&
                   (code.GetAt(j) & Barcode::Bar) == (code.GetAt(i) & Barcode::Bar)) {
                ++j;
            }
            // One digit per run, so this holds for runs of at most 9 modules. A longer one would
            // give a character past '9'.
            runs += static_cast<char>('0' + (j - i));
            i = j;
        }
        out.push_back(runs);
    }
    return out;
}

// Builds a text around one character given by its number, for control codes and for the values
// from 199 up that stand for Code 128 symbols.
ZKString withChar(const char *before, char16_t ch, const char *after = "")
{
    return ZKString(before) + ch + ZKString(after);
}

// Where the decoded pictures go: ZK_TEST_OUTPUT keeps them, otherwise a temporary folder.
class Pictures : public ::testing::Test {
protected:
    std::string folder() const
    {
        const char *keep = std::getenv("ZK_TEST_OUTPUT");
        // An empty variable counts as unset; otherwise the pictures would be written to
        // "/name.png".
        if (keep && *keep) {
            std::filesystem::create_directories(keep);
            return keep;
        }
        return m_temp.path();
    }

    // Draws the code with a quiet zone of ten modules on white, as callers do.
    QImage draw(const Barcode &code, int moduleWidth)
    {
        // The quiet zone is needed on both sides, as a reader finds a code by the blank space
        // around it. Code 39 "abc" at module width 2 is 160 pixels wide, which makes a picture of
        // 160 + 2 * 20 = 200.
        int quiet = 10 * moduleWidth;
        QImage image(code.GetWidth(moduleWidth) + 2 * quiet, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter);
        // Ordinary bars run from row 10 to 60 and long ones to 70, so ten white rows are left
        // below even the EAN guards.
        code.Draw(&dc, quiet, 10, 60, 70, RGB(0, 0, 0), RGB(255, 255, 255), moduleWidth);
        return image;
    }

    // What the reader finds in the drawn code, "" when nothing.
    std::string readBack(const Barcode &code, int moduleWidth, const std::string &name)
    {
        std::string file = folder() + "/" + name + ".png";
        EXPECT_TRUE(draw(code, moduleWidth).save(QString::fromStdString(file)));
        // "-Sdisable" has to come first: it turns every symbology off, and the options after it
        // turn on just the ones tested. With --raw the reader prints the text without a symbology
        // name in front, so it can be compared as it is.
        zeviq::ZKProcess reader("zbarimg",
                                {"--quiet", "--raw", "-Sdisable", "-Sean13.enable",
                                 "-Scode39.enable", "-Scode93.enable", "-Scode128.enable",
                                 "-Si25.enable", ZKString(file)},
                                zeviq::ZKProcess::CaptureOutput | zeviq::ZKProcess::CaptureErrors |
                                    zeviq::ZKProcess::NoInput);
        EXPECT_TRUE(reader.isStarted()) << "zbarimg (zbar-tools) is needed";
        EXPECT_TRUE(reader.wait(30000));
        std::string text = reader.output();
        // zbarimg ends each text it finds with a line break. Only breaks at the end go, so two
        // codes found in one picture still differ from the expected text.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        return text;
    }

    zktest::TempFolder m_temp;
};

} // namespace

TEST(Barcode, Code39CountsWidthsAndRatio)
{
    Barcode39 code;
    ASSERT_TRUE(code.Encode("abc"));
    // Ten elements per symbol, five symbols: the three letters and a "*" on either side.
    EXPECT_EQ(code.GetBufferLength(), 50);
    // Each symbol has 3 wide and 7 narrow elements, so at ratio 3 it takes 3 * 3 + 7 = 16 modules,
    // and five symbols take 80.
    EXPECT_EQ(code.GetEncodeLength(), 80);
    EXPECT_EQ(code.GetWidth(2), 160);
    // The framing "*": bar, wide space, bar, space, wide bar, space, wide bar, space, bar, gap.
    std::vector<int> star;
    for (int i = 0; i < 10; ++i) {
        star.push_back(code.GetAt(i));
    }
    EXPECT_EQ(star, (std::vector<int>{1, 2, 1, 0, 3, 0, 3, 0, 1, 0}));

    Barcode39 again;
    // Encoding twice shows that a second call replaces the elements rather than adding to them.
    // The comparison with "abc" shows that lower case is drawn as upper case.
    ASSERT_TRUE(again.Encode("ABC"));
    ASSERT_TRUE(again.Encode("ABC"));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(again.GetAt(i), code.GetAt(i)) << i;
    }

    // SetRatio returns the ratio it replaces, here the initial 3, and raises anything below 1 to
    // 1. At ratio 1 the width equals the element count.
    EXPECT_EQ(code.SetRatio(0), 3);
    EXPECT_EQ(code.GetRatio(), 1);
    EXPECT_EQ(code.GetWidth(1), 50);
    EXPECT_EQ(code.SetRatio(-4), 1);
    EXPECT_EQ(code.GetRatio(), 1);

    Barcode39 copy(code);
    EXPECT_EQ(copy.GetBufferLength(), 50);
    EXPECT_EQ(copy.GetRatio(), 1);
    EXPECT_EQ(copy.GetAt(1), Barcode::Wide);
    // An index outside the elements gives 0, the same value as a narrow space, so GetAt alone
    // can't tell where the code ends.
    EXPECT_EQ(copy.GetAt(50), 0);
    EXPECT_EQ(copy.GetAt(-1), 0);
    copy.Clear();
    EXPECT_EQ(copy.GetBufferLength(), 0);
    EXPECT_EQ(copy.GetWidth(1), 0);

    Barcode base;
    // The base class has no symbology of its own and refuses even a plain digit.
    EXPECT_FALSE(base.Encode("1"));
}

TEST(Barcode, Code128ValuesAndCheckCharacters)
{
    Barcode128 b(Barcode128::CodeSetB);
    EXPECT_EQ(b.type(), 1);
    ASSERT_TRUE(b.Encode("Ab"));
    EXPECT_EQ(b.GetBufferLength(), 4 * 11 + 13);
    // Start B (104), "A" 33, "b" 66, check (104 + 33 + 2 * 66) % 103 = 63, stop.
    EXPECT_EQ(moduleRuns(b, 0, 4, 11),
              (std::vector<std::string>{"211214", "111323", "121421", "111224"}));
    // The stop symbol begins after four symbols of 11 modules and is the only one with 13.
    EXPECT_EQ(moduleRuns(b, 44, 1, 13), std::vector<std::string>{"2331112"});

    Barcode128 c(Barcode128::CodeSetC);
    ASSERT_TRUE(c.Encode("123456"));
    // Start C, 12, 34, 56, check (105 + 12 + 68 + 168) % 103 = 44.
    EXPECT_EQ(moduleRuns(c, 0, 5, 11),
              (std::vector<std::string>{"211232", "112232", "131123", "331121", "132131"}));

    // A lone last digit in set C: CODE B (100), then "5" in set B (21).
    ASSERT_TRUE(c.Encode("12345"));
    // Six symbols before the stop: start C, 12, 34, CODE B, "5" and the check character.
    EXPECT_EQ(c.GetBufferLength(), 6 * 11 + 13);
    EXPECT_EQ(moduleRuns(c, 33, 2, 11), (std::vector<std::string>{"114131", "213212"}));

    Barcode128 a;
    EXPECT_EQ(a.type(), 0);
    ASSERT_TRUE(a.Encode(withChar("A", 1)));
    // Start A, "A" 33, SOH 65.
    EXPECT_EQ(moduleRuns(a, 0, 3, 11), (std::vector<std::string>{"211412", "111323", "121124"}));
}

TEST(Barcode, Code93CheckCharacters)
{
    Barcode93 code;
    ASSERT_TRUE(code.Encode("TEST93"));
    // Start, six characters, two check characters and stop make ten symbols of 9 modules, and a
    // single closing bar makes 91.
    EXPECT_EQ(code.GetBufferLength(), 91);
    // C is "+" (41) and K is "6".
    EXPECT_EQ(moduleRuns(code, 63, 2, 9), (std::vector<std::string>{"113121", "121311"}));
    EXPECT_EQ(code.GetAt(90), Barcode::Bar);
    // A lower-case letter takes the (+) shift and its letter.
    ASSERT_TRUE(code.Encode("a"));
    // Start, shift, letter and two check characters are five symbols; the stop with its closing
    // bar takes 10 modules.
    EXPECT_EQ(code.GetBufferLength(), 9 * 5 + 10);
}

TEST(Barcode, Ean13AndInterleavedCounts)
{
    BarcodeEan13 ean;
    ASSERT_TRUE(ean.Encode("400638133393"));
    // 3 modules of left guard, 6 * 7 of digits, 5 of centre guard, 6 * 7 of digits and 3 of right
    // guard. The first digit has no modules of its own; it shows in the parity of the left half.
    EXPECT_EQ(ean.GetBufferLength(), 95);
    // Guards are long, digits not.
    EXPECT_EQ(ean.GetAt(0), Barcode::Bar | Barcode::Long);
    // A guard's spaces carry Long as well, so that the background reaches as far down as the bars
    // beside it.
    EXPECT_EQ(ean.GetAt(1), Barcode::Long);
    EXPECT_EQ(ean.GetAt(3), 0);
    EXPECT_EQ(ean.GetAt(46), Barcode::Bar | Barcode::Long);
    // The check digit 1 in the right-hand code, before the right guard.
    std::string check;
    // The right half starts at module 50, so its sixth digit starts at 50 + 5 * 7 = 85.
    for (int i = 85; i < 92; ++i) {
        check += ean.GetAt(i) & Barcode::Bar ? '1' : '0';
    }
    EXPECT_EQ(check, "1100110");

    BarcodeI2of5 i25;
    ASSERT_TRUE(i25.Encode("1234"));
    // 4 elements of start, 10 for each pair of digits and 3 of stop. A wide element counts once
    // here.
    EXPECT_EQ(i25.GetBufferLength(), 27);
    ASSERT_TRUE(i25.Encode(""));
    // Empty text is accepted and leaves the start and stop patterns alone.
    EXPECT_EQ(i25.GetBufferLength(), 7);
}

TEST(Barcode, RefusedTextsLeaveNothing)
{
    // One character more than the longest text that fits: (408 + 2) * 10 = 4100 elements.
    // Interleaved 2 of 5 takes digits in pairs, so its text below is two longer than the longest:
    // 818 * 5 + 7 = 4097.
    std::string long39(408, 'A');
    std::string long25(818, '1');
    struct Case {
        const char *what;
        std::unique_ptr<Barcode> code;
        ZKString text;
    };
    // For Code 128 a character from 199 up stands for the symbol value plus 100: 203 is start A
    // (103), 205 start C (105) and 206 stop (106). These frame a code and may not occur inside it.
    Case cases[] = {
        {"code 39 outside its table", std::make_unique<Barcode39>(), "A#B"},
        {"code 39 star inside", std::make_unique<Barcode39>(), "A*B"},
        {"code 39 beyond Latin-1", std::make_unique<Barcode39>(), u"A\u0100"},
        {"code 39 past the buffer", std::make_unique<Barcode39>(), ZKString(long39)},
        {"code 128 start A as data", std::make_unique<Barcode128>(1), withChar("A", 203)},
        {"code 128 start C as data", std::make_unique<Barcode128>(1), withChar("A", 205)},
        {"code 128 stop as data", std::make_unique<Barcode128>(0), withChar("A", 206)},
        {"code 128 set B control code", std::make_unique<Barcode128>(1), withChar("A", 7)},
        {"code 128 set A lower case", std::make_unique<Barcode128>(0), "a"},
        {"code 128 set C sign", std::make_unique<Barcode128>(2), "-5"},
        {"code 128 set C half number", std::make_unique<Barcode128>(2), "1-"},
        {"code 128 set C letter", std::make_unique<Barcode128>(2), "12ab"},
        {"code 128 past the buffer", std::make_unique<Barcode128>(1),
         ZKString(std::string(372, 'x'))},
        {"code 93 beyond ASCII", std::make_unique<Barcode93>(), withChar("A", 200)},
        {"EAN-13 letter", std::make_unique<BarcodeEan13>(), "12A"},
        {"EAN-13 letter among the first 12", std::make_unique<BarcodeEan13>(), "40063813339X"},
        {"I2of5 odd length", std::make_unique<BarcodeI2of5>(), "12345"},
        {"I2of5 letter", std::make_unique<BarcodeI2of5>(), "12a4"},
        {"I2of5 sign", std::make_unique<BarcodeI2of5>(), "-1"},
        {"I2of5 past the buffer", std::make_unique<BarcodeI2of5>(), ZKString(long25)},
    };
    for (auto &c : cases) {
        // "12" is valid in every symbology here, so each object holds elements that the refused
        // text then has to clear.
        ASSERT_TRUE(c.code->Encode("12")) << c.what;
        EXPECT_FALSE(c.code->Encode(c.text)) << c.what;
        EXPECT_EQ(c.code->GetBufferLength(), 0) << c.what;
        EXPECT_EQ(c.code->GetWidth(3), 0) << c.what;
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::gray);
        {
            // The block ends the painter before the pixel is read.
            QPainter painter(&image);
            CDC dc(&painter);
            c.code->Draw(&dc, 0, 0, 40, 40, RGB(0, 0, 0), RGB(255, 255, 255), 2);
        }
        // The corner is where drawing would begin, and either colour passed to Draw would replace
        // the grey.
        EXPECT_EQ(image.pixel(0, 0), QColor(Qt::gray).rgb()) << c.what;
    }
    // The longest texts that fit.
    Barcode39 fits39;
    EXPECT_TRUE(fits39.Encode(ZKString(std::string(407, 'A'))));
    EXPECT_EQ(fits39.GetBufferLength(), 4090);
    BarcodeI2of5 fits25;
    EXPECT_TRUE(fits25.Encode(ZKString(std::string(816, '1'))));
    EXPECT_EQ(fits25.GetBufferLength(), 4087);
}

TEST(Barcode, DrawFillsOneRectanglePerModule)
{
    BarcodeEan13 ean;
    ASSERT_TRUE(ean.Encode("0"));
    ean.SetRatio(1);
    QImage image(100, 30, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        // The code starts at x = 2 with modules one pixel wide, so module n is at x = 2 + n. Short
        // bars end at 20, long ones at 25.
        ean.Draw(&dc, 2, 5, 20, 25, RGB(255, 0, 0), RGB(0, 0, 255), 1);
    }
    // The left guard reaches the long bottom, a digit's bar stops at the short one.
    EXPECT_EQ(image.pixel(2, 24), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 24), qRgb(0, 0, 255));
    // The bottom row is exclusive and the top inclusive: rows 5 to 24 are painted, 4 and 25 are
    // not.
    EXPECT_EQ(image.pixel(2, 25), QColor(Qt::gray).rgb());
    EXPECT_EQ(image.pixel(2, 4), QColor(Qt::gray).rgb());
    // Digit 1 "0" in odd parity: 0001101, starting at module 3.
    EXPECT_EQ(image.pixel(5, 10), qRgb(0, 0, 255));
    // Module 6 is the first bar in 0001101, after spaces at modules 3 to 5, hence x = 2 + 6.
    EXPECT_EQ(image.pixel(8, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(8, 20), QColor(Qt::gray).rgb());
    // The last of the 95 modules is at 2 + 94 = 96, and nothing is painted beyond it.
    EXPECT_EQ(image.pixel(96, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(97, 10), QColor(Qt::gray).rgb());

    // Ratio 1 draws wide elements one module wide.
    Barcode39 code;
    ASSERT_TRUE(code.Encode("1"));
    code.SetRatio(1);
    // "1" between two stars is 30 elements. At ratio 3 the width would be 2 * 48.
    EXPECT_EQ(code.GetWidth(2), 2 * 30);
}

TEST_F(Pictures, EverySymbologyReadsBack)
{
    struct Case {
        const char *name;
        std::unique_ptr<Barcode> code;
        ZKString text;
        // Differs from `text` where the encoder changes it: Code 39 turns letters to upper case,
        // EAN-13 fills up with zeros on the right and appends the check digit, and the Code 128
        // set switches are not part of the text read.
        std::string read;
    };
    // In the Code 128 cases 200 switches to set B (CODE B, 100) and 194 + 5 = 199 to set C (CODE
    // C, 99). What follows must be valid in the new set.
    Case cases[] = {
        {"code39", std::make_unique<Barcode39>(), "CARD-0042", "CARD-0042"},
        {"code39-lower", std::make_unique<Barcode39>(), "m 12.5$/+%", "M 12.5$/+%"},
        {"code128-a", std::make_unique<Barcode128>(0), "HELLO 42", "HELLO 42"},
        {"code128-b", std::make_unique<Barcode128>(1), "Ab", "Ab"},
        {"code128-b-mixed", std::make_unique<Barcode128>(1), "Club~Card{7}", "Club~Card{7}"},
        {"code128-c", std::make_unique<Barcode128>(2), "123456", "123456"},
        {"code128-c-odd", std::make_unique<Barcode128>(2), "12345", "12345"},
        {"code128-c-to-b", std::make_unique<Barcode128>(2), withChar("1234", 200, "xy"), "1234xy"},
        {"code128-b-to-c", std::make_unique<Barcode128>(1), withChar("N", 194 + 5, "0042"),
         "N0042"},
        {"code93", std::make_unique<Barcode93>(), "TEST93", "TEST93"},
        {"code93-ascii", std::make_unique<Barcode93>(), "Club #7: a@b", "Club #7: a@b"},
        {"ean13", std::make_unique<BarcodeEan13>(), "400638133393", "4006381333931"},
        {"ean13-padded", std::make_unique<BarcodeEan13>(), "12345", "1234500000003"},
        {"i2of5", std::make_unique<BarcodeI2of5>(), "123456", "123456"},
        {"i2of5-long", std::make_unique<BarcodeI2of5>(), "0099887766", "0099887766"},
    };
    for (auto &c : cases) {
        ASSERT_TRUE(c.code->Encode(c.text)) << c.name;
        for (int module : {2, 3}) {
            // The module width is part of the file name, so the second picture doesn't overwrite
            // the first when they are kept.
            std::string name = std::string(c.name) + "-" + std::to_string(module);
            EXPECT_EQ(readBack(*c.code, module, name), c.read) << name;
        }
    }
}
