// util::ZKReceiptPrinterCmd: one printer command of a model file.
#ifndef BRISCO_ZKRECEIPTPRINTERCMD_H
#define BRISCO_ZKRECEIPTPRINTERCMD_H

#include "zeviq/ZKString.h"

namespace util {

// One printer command of a model file: up to eight bytes, written in the file as
// hexadecimal values separated by commas ("1B,40").
class ZKReceiptPrinterCmd {
public:
    static constexpr int maxLength = 8;

    ZKReceiptPrinterCmd(const zeviq::ZKString &text = zeviq::ZKString());
    ZKReceiptPrinterCmd &operator=(const zeviq::ZKString &text);

    int length() const { return m_length; }
    const char *data() const { return m_data; }

    // Whether every value of a command text is a hexadecimal byte (00 to FF); the
    // constructor keeps only the low eight bits, so a model loader checks first.
    static bool isValidText(const zeviq::ZKString &text);

    friend bool operator==(const ZKReceiptPrinterCmd &a, const ZKReceiptPrinterCmd &b);

private:
    void parse(const zeviq::ZKString &text);

    int m_length = 0;
    char m_data[maxLength] = {};
};

} // namespace util

#endif
