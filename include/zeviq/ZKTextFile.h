// zeviq::ZKTextFile: a UTF-8 text file read and written by lines.
#ifndef ZEVIQ_ZKTEXTFILE_H
#define ZEVIQ_ZKTEXTFILE_H

#include "zeviq/ZKFile.h"
#include "zeviq/ZKString.h"

#include <string>

namespace zeviq {

// A text file: UTF-8 on disk, written without a byte-order mark. Reading also accepts a
// UTF-8 mark and UTF-16 files that begin with their byte-order mark.
class ZKTextFile {
public:
    enum Mode : unsigned {
        ReadMode = 0x00,
        WriteNew = ZKFile::Write | ZKFile::New, // 0x11: create or empty, then write
        AppendMode = ZKFile::Write | ZKFile::Create | ZKFile::Append,
    };

    ZKTextFile() = default;
    // `attributes` are the permission bits of a file that the call creates; 0 gives 0644.
    zk_status_t open(const ZKString &path, unsigned mode = ReadMode, unsigned attributes = 0);
    // Closing an open file writes what is still gathered; the destructor closes too.
    zk_status_t close();
    ~ZKTextFile() { close(); }
    ZKTextFile(const ZKTextFile &) = delete;
    ZKTextFile &operator=(const ZKTextFile &) = delete;
    bool isOpen() const { return m_file.isOpen(); }

    // The next line, "\n" or "\r\n" removed when `stripLineEnd` is true. False at the end
    // of the file (a last line without a line end is still delivered) and after a read
    // error, which readStatus() then gives.
    bool readLine(ZKString &line, bool stripLineEnd = true);
    // The rest of the file; a read error is the result, with the text read before it.
    zk_status_t readAll(ZKString &text);
    zk_status_t readStatus() const { return m_readStatus; }
    // Whether a line read so far was not valid UTF-8 (its bad bytes came in as U+FFFD):
    // readers of formats that must be UTF-8 refuse such a file.
    bool hadInvalidText() const { return m_invalidText; }

    // Writes are gathered in memory and reach the file when enough has come, at flush()
    // and at close(); a failed write shows in the call that passes it on, close() included.
    zk_status_t write(const ZKString &text);
    zk_status_t writeLine(const ZKString &text);
    zk_status_t flush();

    // Whole-file helpers.
    static zk_status_t readFile(const ZKString &path, ZKString &text);
    static zk_status_t writeFile(const ZKString &path, const ZKString &text);

private:
    bool fill();
    void detectEncoding();

    ZKFile m_file;
    std::string m_buffer;
    std::string m_out;
    size_t m_pos = 0;
    bool m_eof = false;
    bool m_invalidText = false;
    zk_status_t m_readStatus = ZK_STATUS_SUCCESS;
    bool m_started = false;
    int m_utf16 = 0; // 0 UTF-8, 1 UTF-16 little-endian, 2 big-endian
};

} // namespace zeviq

#endif
