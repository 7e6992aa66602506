// Barcode and its encoders for Code 39, Code 128, Code 93, EAN-13 and Interleaved 2 of 5:
// a text becomes a sequence of bar and space elements, drawn one module rectangle at a time.
#ifndef LINTREL_BARCODE_H
#define LINTREL_BARCODE_H

#include <array>

#include "mfc/CDC.h"
#include "zeviq/ZKString.h"

class Barcode {
public:
    // Element bytes.
    static constexpr unsigned char Bar = 1;
    static constexpr unsigned char Wide = 2;
    static constexpr unsigned char Long = 4;
    static constexpr int BufferSize = 4096;

    Barcode() = default;
    Barcode(const Barcode &) = default;
    Barcode &operator=(const Barcode &) = default;
    virtual ~Barcode() = default;

    void Clear();
    int GetBufferLength() const { return m_count; }
    // 0 outside the elements in use.
    unsigned char GetAt(int index) const;
    // The width in modules.
    int GetEncodeLength() const;
    int GetRatio() const { return m_ratio; }
    // A ratio of 0 or less is stored as 1; returns the previous one.
    int SetRatio(int ratio);
    int GetWidth(int moduleWidth) const;

    // Fills one rectangle per module from x to the right, from y down to bottom, or to
    // longBottom for a long element. No quiet zone: callers leave the margins.
    virtual void Draw(CDC *dc, int x, int y, int bottom, int longBottom, COLORREF barColour,
                      COLORREF spaceColour, int moduleWidth) const;
    // True when the text was encoded; on false nothing is left to draw.
    virtual bool Encode(const zeviq::ZKString &text);

protected:
    // Appends elements; false once the buffer would overflow.
    bool append(unsigned char element);
    // Appends one module element per width unit, bars and spaces alternating from a bar.
    bool appendModules(const char *widths, unsigned char flags = 0);
    // Ends an encoding: on failure the buffer is cleared again.
    bool finish(bool ok);

    std::array<unsigned char, BufferSize> m_buffer{};
    int m_count = 0;
    int m_ratio = 3;
};

class Barcode39 : public Barcode {
public:
    Barcode39() = default;
    ~Barcode39() override = default;
    // 0-9, A-Z (lower case is upper-cased), "-", ".", space, "$", "/", "+" and "%"; the
    // framing "*" is added here and refused inside the text, where a reader would stop.
    bool Encode(const zeviq::ZKString &text) override;

private:
    static const char *P_GetNarrowWideBarSpace39(char16_t ch);
};

class Barcode128 : public Barcode {
public:
    enum Barcode128Type { CodeSetA = 0, CodeSetB = 1, CodeSetC = 2 };

    explicit Barcode128(int type = CodeSetA) : m_type(type < 0 || type > 2 ? 0 : type) {}
    ~Barcode128() override = default;
    int type() const { return m_type; }
    // Characters 195-202 stand for the values 95-102 (function and code-set characters);
    // in code set C 200, 201 and 202 are CODE B, CODE A and FNC1 and everything else is
    // a pair of digits. A lone last digit in set C goes out in set B after a CODE B.
    bool Encode(const zeviq::ZKString &text) override;

private:
    static const char *P_GetBarSpace128(int value);
    int m_type;
};

class Barcode93 : public Barcode {
public:
    Barcode93() = default;
    ~Barcode93() override = default;
    // Character codes 0-127, full ASCII; check characters C and K are added.
    bool Encode(const zeviq::ZKString &text) override;

private:
    static const char *P_GetBarSpace93(int value);
    // The one or two symbol values of a character; false for codes above 127.
    static bool P_AscIItoCode93Sequence(char16_t ch, int values[2], int &count);
};

class BarcodeEan13 : public Barcode {
public:
    BarcodeEan13() = default;
    ~BarcodeEan13() override = default;
    // The first 12 characters (a shorter text padded with "0"), all digits; the check
    // digit is always computed.
    bool Encode(const zeviq::ZKString &text) override;

private:
    static int P_GetCheckSumDigit(const char digits[12]);
};

class BarcodeI2of5 : public Barcode {
public:
    BarcodeI2of5() = default;
    ~BarcodeI2of5() override = default;
    // Pairs of digits: an odd count or any other character is refused.
    bool Encode(const zeviq::ZKString &text) override;

private:
    static const char *P_GetNarrorWideBarSpaceI2of5(int digit);
};

#endif
