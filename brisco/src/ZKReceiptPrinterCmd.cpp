// Printer commands read from their hexadecimal text.
#include "brisco/ZKReceiptPrinterCmd.h"

#include <cstring>
#include <vector>

using zeviq::ZKString;

namespace util {

namespace {

// The values of a command text; blank and empty pieces between commas are skipped.
std::vector<ZKString> tokens(const ZKString &text)
{
    std::vector<ZKString> out;
    for (const ZKString &piece : text.split(u',', false)) {
        ZKString token = piece.stripped();
        if (!token.isEmpty())
            out.push_back(token);
    }
    return out;
}

} // namespace

ZKReceiptPrinterCmd::ZKReceiptPrinterCmd(const ZKString &text) { parse(text); }

ZKReceiptPrinterCmd &ZKReceiptPrinterCmd::operator=(const ZKString &text)
{
    parse(text);
    return *this;
}

// Replaces the old command: "1B,40" gives the two bytes 1B and 40. Values beyond maxLength are
// dropped. Bad text is not reported here, which is why loadModel asks isValidText first.
void ZKReceiptPrinterCmd::parse(const ZKString &text)
{
    m_length = 0;
    std::memset(m_data, 0, sizeof m_data);
    for (const ZKString &token : tokens(text)) {
        if (m_length == maxLength)
            break;
        m_data[m_length++] = static_cast<char>(token.toUInt32(16) & 0xFF);
    }
}

// Empty text is valid and makes a command of no bytes. Each value must fit one byte, FF at most,
// and a leading minus is refused whatever the conversion makes of it.
bool ZKReceiptPrinterCmd::isValidText(const ZKString &text)
{
    for (const ZKString &token : tokens(text)) {
        bool ok = false;
        const uint32_t value = token.toUInt32(16, &ok);
        if (!ok || value > 0xFF || token.startsWith("-"))
            return false;
    }
    return true;
}

bool operator==(const ZKReceiptPrinterCmd &a, const ZKReceiptPrinterCmd &b)
{
    // The lengths are compared first, so memcmp looks at bytes that are in use in both commands.
    return a.m_length == b.m_length &&
           std::memcmp(a.m_data, b.m_data, static_cast<size_t>(a.m_length)) == 0;
}

} // namespace util
