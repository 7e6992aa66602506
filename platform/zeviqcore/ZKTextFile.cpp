// Text files: lines read and written in UTF-8, byte-order marks on reading.
#include "zeviq/ZKTextFile.h"

namespace zeviq {

namespace {

// Reads text line by line and gathers written text into larger blocks. Reading appends chunks to
// m_buffer, where m_pos marks the first unread byte; the first readLine looks for a byte-order
// mark, which decides between UTF-8 and UTF-16. Writing collects UTF-8 in m_out until
// WriteBufferSize is reached or flush or close is called. A read error ends the lines just as the
// end of the file does, and m_readStatus keeps the difference for readAll.
constexpr size_t ChunkSize = 16384;
// Writers emit many small pieces; gathering them saves a system call for each.
constexpr size_t WriteBufferSize = 65536;

} // namespace

zk_status_t ZKTextFile::open(const ZKString &path, unsigned mode, unsigned attributes)
{
    // Refused before anything is reset, so that text gathered for the open file stays.
    if (isOpen())
        return zk_status_setLastError(ZK_STATUS_ALREADY_OPEN);
    m_buffer.clear();
    m_pos = 0;
    m_eof = false;
    m_invalidText = false;
    m_readStatus = ZK_STATUS_SUCCESS;
    m_started = false;
    m_utf16 = 0;
    m_out.clear();
    // Attributes of 0 stand for 0644: the owner may write, everybody else may read.
    return m_file.open(path, mode, attributes ? attributes : 0644);
}

zk_status_t ZKTextFile::close()
{
    // Gathered text must go out while the file is still open.
    const zk_status_t flushed = flush();
    m_buffer.clear();
    m_pos = 0;
    const zk_status_t closed = m_file.close();
    // A failed flush means lost text and wins over the result of the close. It is set again so
    // that the last error matches the returned status.
    return flushed != ZK_STATUS_SUCCESS ? zk_status_setLastError(flushed) : closed;
}

zk_status_t ZKTextFile::flush()
{
    if (m_out.empty())
        return ZK_STATUS_SUCCESS;
    // m_out is emptied before the write, so text whose write failed is not sent a second time by a
    // later flush or close.
    std::string pending;
    pending.swap(m_out);
    return m_file.write(pending);
}

// Returns true only if at least one byte was added. After the end or an error m_eof stays set, and
// the file is not read again until the next open.
bool ZKTextFile::fill()
{
    if (m_eof)
        return false;
    char chunk[ChunkSize];
    int64_t n = m_file.read(chunk, sizeof chunk);
    if (n <= 0) {
        if (n < 0)
            m_readStatus = zk_status_getLastError();
        m_eof = true;
        return false;
    }
    // Dropping the bytes already read keeps the buffer small, but moves the rest to the front:
    // positions and views into m_buffer taken before the call are no longer valid.
    if (m_pos > 0) {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
    }
    m_buffer.append(chunk, static_cast<size_t>(n));
    return true;
}

void ZKTextFile::detectEncoding()
{
    m_started = true;
    // A read may deliver fewer than three bytes, so it goes on until the longest mark fits or the
    // file ends. Shorter files are compared with what there is.
    while (m_buffer.size() - m_pos < 3 && fill()) {}
    std::string_view head(m_buffer.data() + m_pos, m_buffer.size() - m_pos);
    if (head.substr(0, 3) == "\xEF\xBB\xBF") {
        m_pos += 3;
    } else if (head.substr(0, 2) == "\xFF\xFE") {
        // 1 stands for low byte first, 2 for high byte first.
        m_utf16 = 1;
        m_pos += 2;
    } else if (head.substr(0, 2) == "\xFE\xFF") {
        m_utf16 = 2;
        m_pos += 2;
    }
}

// Returns false when nothing is left, so an empty line is true with an empty text. Without
// stripLineEnd the line keeps its "\n" or "\r\n".
bool ZKTextFile::readLine(ZKString &line, bool stripLineEnd)
{
    line.clear();
    if (!isOpen())
        return false;
    if (!m_started)
        detectEncoding();
    if (m_utf16) {
        // UTF-16 files are rare (older tools); they are decoded unit by unit.
        std::u16string out;
        for (;;) {
            // A single byte left over at the end of the file is no full unit and is dropped.
            if (m_buffer.size() - m_pos < 2 && !fill())
                break;
            if (m_buffer.size() - m_pos < 2)
                continue;
            auto b0 = static_cast<unsigned char>(m_buffer[m_pos]);
            auto b1 = static_cast<unsigned char>(m_buffer[m_pos + 1]);
            m_pos += 2;
            // The bytes 41 00 give 0x0041, "A", when m_utf16 is 1; in the other order they are 00
            // 41.
            char16_t c = m_utf16 == 1 ? static_cast<char16_t>(b0 | (b1 << 8))
                                      : static_cast<char16_t>((b0 << 8) | b1);
            out.push_back(c);
            if (c == u'\n')
                break;
        }
        if (out.empty())
            return false;
        if (stripLineEnd && !out.empty() && out.back() == u'\n') {
            out.pop_back();
            if (!out.empty() && out.back() == u'\r')
                out.pop_back();
        }
        line = ZKString(std::move(out));
        return true;
    }
    size_t searchFrom = m_pos;
    for (;;) {
        size_t nl = m_buffer.find('\n', searchFrom);
        if (nl != std::string::npos) {
            size_t end = nl + 1;
            size_t textEnd = end;
            if (stripLineEnd) {
                textEnd = nl;
                // The comparison with m_pos keeps an empty line from looking at a byte before its
                // own start.
                if (textEnd > m_pos && m_buffer[textEnd - 1] == '\r')
                    --textEnd;
            }
            const std::string_view bytes =
                std::string_view(m_buffer).substr(m_pos, textEnd - m_pos);
            if (!ZKString::isValidUtf8(bytes))
                m_invalidText = true;
            line = ZKString::fromUtf8(bytes);
            m_pos = end;
            return true;
        }
        size_t consumed = m_buffer.size() - m_pos;
        if (!fill())
            break;
        // Only the new bytes are searched. With m_pos 100 and 150 bytes in the buffer, consumed is
        // 50; fill moves m_pos to 0 and the search goes on at 50.
        searchFrom = m_pos + consumed;
    }
    if (m_pos >= m_buffer.size())
        return false;
    // The last line of a file may lack a line end and is returned as it stands.
    const std::string_view bytes = std::string_view(m_buffer).substr(m_pos);
    if (!ZKString::isValidUtf8(bytes))
        m_invalidText = true;
    line = ZKString::fromUtf8(bytes);
    m_pos = m_buffer.size();
    return true;
}

// Joins the lines with their ends kept. After a read error the status tells of it, and text holds
// what was read before.
zk_status_t ZKTextFile::readAll(ZKString &text)
{
    text.clear();
    if (!isOpen())
        return zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    ZKString line;
    while (readLine(line, false))
        text += line;
    return m_readStatus != ZK_STATUS_SUCCESS ? zk_status_setLastError(m_readStatus)
                                             : ZK_STATUS_SUCCESS;
}

zk_status_t ZKTextFile::write(const ZKString &text)
{
    if (!isOpen())
        return zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    m_out += text.toUtf8();
    // Success may only mean that the text was gathered; a write error can show up as late as flush
    // or close.
    return m_out.size() >= WriteBufferSize ? flush() : ZK_STATUS_SUCCESS;
}

zk_status_t ZKTextFile::writeLine(const ZKString &text)
{
    if (!isOpen())
        return zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    m_out += text.toUtf8();
    m_out += '\n';
    return m_out.size() >= WriteBufferSize ? flush() : ZK_STATUS_SUCCESS;
}

zk_status_t ZKTextFile::readFile(const ZKString &path, ZKString &text)
{
    ZKTextFile f;
    zk_status_t s = f.open(path, ReadMode);
    if (s != ZK_STATUS_SUCCESS)
        return s;
    return f.readAll(text);
}

zk_status_t ZKTextFile::writeFile(const ZKString &path, const ZKString &text)
{
    ZKTextFile f;
    zk_status_t s = f.open(path, WriteNew);
    if (s == ZK_STATUS_SUCCESS)
        s = f.write(text);
    // Short texts reach the file only in this close, so its status counts too. An earlier error is
    // returned first.
    zk_status_t c = f.close();
    return s != ZK_STATUS_SUCCESS ? s : c;
}

} // namespace zeviq
