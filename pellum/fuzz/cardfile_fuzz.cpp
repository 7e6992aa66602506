// Reads any bytes as a card file, in both forms, and writes what was read back, so that no input
// crashes, hangs or leaks the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "pellum/CardTemplate.h"
#include "pellum/PellumConfig.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKTempFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const zeviq::ZKString folder = [] {
        const zeviq::ZKString f = zeviq::ZKTempFile::getTempDirectory(
            zeviq::ZKString::format("cardfile_fuzz-%d", static_cast<int>(::getpid())));
        thePellumConfig.setDataDir(f);
        return f;
    }();
    const zeviq::ZKString path = folder + "/input.card";
    zeviq::ZKFile::writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char *>(data), size));
    CardTemplate design;
    if (design.readFromFile(path) == 0)
        design.writeToFile(folder + "/output.card");
    return 0;
}
