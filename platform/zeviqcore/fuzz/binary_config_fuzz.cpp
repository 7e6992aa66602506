// Feeds arbitrary bytes to the configuration-file reader, once as they are and once as the
// body of a file with a correct header and digest, so that the fuzzer reaches the tree
// decoder. Whatever decodes must encode to bytes that decode to the same bytes again.

#include "zeviq/ZKBinaryConfigFile.h"

#include <sodium.h>

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string raw(reinterpret_cast<const char *>(data), size);
    std::string file("ZKCF\x01\0\0\0", 8);
    for (int s = 56; s >= 0; s -= 8)
        file.push_back(static_cast<char>(static_cast<uint64_t>(size) >> s));
    file += raw;
    unsigned char sum[16];
    crypto_generichash(sum, sizeof sum, data, size, nullptr, 0);
    file.append(reinterpret_cast<const char *>(sum), sizeof sum);

    const std::string *inputs[] = {&raw, &file};
    for (const std::string *bytes : inputs) {
        zeviq::ZKConfigKey tree;
        if (!zeviq::ZKBinaryConfigFile::decode(*bytes, tree))
            continue;
        const std::string again = zeviq::ZKBinaryConfigFile::encode(tree);
        zeviq::ZKConfigKey back;
        if (!zeviq::ZKBinaryConfigFile::decode(again, back) ||
            zeviq::ZKBinaryConfigFile::encode(back) != again)
            std::abort();
    }
    return 0;
}
