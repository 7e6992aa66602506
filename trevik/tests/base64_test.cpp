// Tests of Base64: the standard vectors, long inputs and malformed text.
#include "trevik/zk_base64.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A null result turns into the text "<null>", so a failed encoding shows up as a mismatch instead
// of a crash. The encoder's buffer is released with free.
std::string encode(const std::string &bytes)
{
    char *text = zk_base64_encode(bytes.data(), bytes.size());
    std::string s = text != nullptr ? text : "<null>";
    std::free(text);
    return s;
}

// The decoded bytes, or "<null>" when the text was refused.
std::string decode(const char *text)
{
    // Starting from 99 makes the check for 0 meaningful: a refusal has to reset the length itself.
    size_t length = 99;
    void *bytes = zk_base64_decode(text, &length);
    if (bytes == nullptr) {
        EXPECT_EQ(length, 0u);
        return "<null>";
    }
    // The decoder puts a zero byte after the data and does not count it in the length.
    EXPECT_EQ(static_cast<char *>(bytes)[length], '\0');
    std::string s(static_cast<char *>(bytes), length);
    std::free(bytes);
    return s;
}

} // namespace

TEST(Base64, StandardVectors)
{
    // The rows cover each remainder: one leftover byte ends in "==", two end in "=", none needs
    // padding. The last row gives its length explicitly because its first byte is zero.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xFF\xFE", 3), "AP/+"},
    };
    for (const auto &[bytes, text] : cases) {
        EXPECT_EQ(encode(bytes), text);
        EXPECT_EQ(decode(text.c_str()), bytes) << text;
    }
}

TEST(Base64, LongInputIsOneLineAndRoundTrips)
{
    std::string bytes;
    // As 31 is odd, the pattern runs through all 256 byte values.
    for (int i = 0; i < 100000; ++i)
        bytes += static_cast<char>(i * 31 + 7);
    const std::string text = encode(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // For 100000 bytes this is 100002 / 3 * 4 = 133336 characters.
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(decode(text.c_str()), bytes);

    // Line breaks and blanks in the text are skipped.
    std::string wrapped;
    for (size_t i = 0; i < text.size(); i += 76)
        wrapped += text.substr(i, 76) + "\r\n";
    EXPECT_EQ(decode(wrapped.c_str()), bytes);
}

TEST(Base64, MalformedTextIsRefused)
{
    // Among these are the URL-safe digits, a lone last digit, which carries only 6 bits, wrong
    // padding, and data after padding.
    for (const char *bad :
         {"Zm9v!", "Zm9v-_", "Z", "Zm9vY", "Zg=", "Zg===", "Z===", "Zg==Zg==", "Zm=9v", "Zm9v\x80"})
        EXPECT_EQ(decode(bad), "<null>") << bad;
    EXPECT_EQ(decode("Zg"), "f"); // padding is optional
    EXPECT_EQ(decode(" Zm 9v \n"), "foo");
    size_t length = 5;
    EXPECT_EQ(zk_base64_decode(nullptr, &length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(zk_base64_decode("Zg==", nullptr), nullptr);
}
