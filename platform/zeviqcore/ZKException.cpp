// The core library's exceptions: their place, status and message.
#include "zeviq/ZKException.h"

#include <cstdio>

namespace zeviq {

// Records where an error arose, with a status and a message, and builds its text on demand.
// Without an explicit status the constructor takes the last one set, so that must be set before
// the throw.
ZKException::ZKException(const char *file, int line, const ZKString &message)
    : ZKException(file, line, message, zk_status_getLastError())
{
}

ZKException::ZKException(const char *file, int line, const ZKString &message, zk_status_t status)
    : m_file(file ? file : ""), m_line(line), m_status(status), m_message(message)
{
}

ZKString ZKException::toString() const
{
    char status[16];
    std::snprintf(status, sizeof status, "%08X", static_cast<unsigned>(m_status));
    ZKString text = ZKString(typeName()) + " at " + ZKString(m_file) + ":" +
                    ZKString::valueOf(m_line) + ", status 0x" + ZKString(status);
    if (!m_message.isEmpty())
        text += ": " + m_message;
    return text;
}

const char *ZKException::what() const noexcept
{
    // The text is kept in m_what so the returned pointer stays valid after the call. Nothing may
    // escape a noexcept function, so a failure while building it falls back to the type name.
    try {
        if (m_what.empty())
            m_what = toString().toUtf8();
        return m_what.c_str();
    } catch (...) {
        return typeName();
    }
}

} // namespace zeviq
