// Feeds arbitrary bytes to the message frame decoder. Whatever it accepts must encode again
// into a frame that decodes to the same id and fields.

#include "zeviq/ZKMsg.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size >= zeviq::ZKMsg::HeaderSize) {
        size_t bodyLength = 0;
        zeviq::ZKMsg::decodeHeader(data, bodyLength);
    }
    zeviq::ZKMsg msg;
    if (zeviq::ZKMsg::decode(data, size, msg) != 0)
        return 0;
    std::vector<uint8_t> frame;
    if (msg.encode(frame) != 0)
        std::abort();
    zeviq::ZKMsg again;
    if (zeviq::ZKMsg::decode(frame.data(), frame.size(), again) != 0 || again.id() != msg.id() ||
        again.getFieldCount() != msg.getFieldCount())
        std::abort();
    for (int i = 0; i < msg.getFieldCount(); ++i)
        if (again.getField(i).id() != msg.getField(i).id() ||
            again.getField(i).value().type() != msg.getField(i).value().type())
            std::abort();
    return 0;
}
