// zeviq::ZKFile: a file read and written through a descriptor.
#ifndef ZEVIQ_ZKFILE_H
#define ZEVIQ_ZKFILE_H

#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zeviq {

// A file opened through a descriptor. Failures give a status and set the thread's last status.
class ZKFile {
public:
    // Open modes; combine one access mode with the flags.
    enum Mode : unsigned {
        Read = 0x00,
        Write = 0x01,
        ReadWrite = 0x02,
        Create = 0x04,    // create when missing
        Truncate = 0x08,  // empty an existing file
        New = 0x10,       // Create | Truncate
        Append = 0x20,    // every write goes to the end
        Exclusive = 0x40, // with Create: fail when the file exists
    };

    ZKFile() = default;
    ~ZKFile();
    ZKFile(const ZKFile &) = delete;
    ZKFile &operator=(const ZKFile &) = delete;
    ZKFile(ZKFile &&other) noexcept;
    ZKFile &operator=(ZKFile &&other) noexcept;

    // `permissions` apply to a file that the call creates (less the umask).
    zk_status_t open(const ZKString &path, unsigned mode = Read, unsigned permissions = 0644);
    zk_status_t close();
    bool isOpen() const { return m_fd >= 0; }
    const ZKString &path() const { return m_path; }

    // Bytes read (0 at the end of the file), or -1 on failure.
    int64_t read(void *buffer, size_t count);
    // Writes every byte or fails.
    zk_status_t write(const void *data, size_t count);
    zk_status_t write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    // The rest of the file from the current position.
    zk_status_t readAll(std::string &bytes);
    // Moves the position to `offset` bytes from the start; -1 on failure.
    int64_t seek(int64_t offset);
    int64_t position() const;
    // -1 when the file is not open.
    int64_t size() const;
    // Hands what was written to the storage device.
    zk_status_t sync();
    int descriptor() const { return m_fd; }

    static zk_status_t remove(const ZKString &path);
    static zk_status_t readFile(const ZKString &path, std::string &bytes);
    // Replaces the file in one step: readers see the old content or the new, never a part.
    static zk_status_t writeFileAtomically(const ZKString &path, std::string_view bytes,
                                           unsigned permissions = 0644);

private:
    int m_fd = -1;
    ZKString m_path;
};

} // namespace zeviq

#endif
