// web::FtpClient: an FTP client on libcurl.
#ifndef CORLAN_FTPCLIENT_H
#define CORLAN_FTPCLIENT_H

#include <cstdint>
#include <memory>

#include "zeviq/ZKString.h"
#include "zeviq/ZKThreadMutex.h"

namespace zeviq {
class ZKLog;
}

namespace web {

// An FTP client for one server: connect, log in, make and remove folders, get, put and
// delete files. Every operation answers with a status: 0, ZK_STATUS_INVALID_HANDLE when
// not connected, ZK_STATUS_INVALID_ARGUMENT when the server refused or the transfer
// failed. Operations take the client's lock, so threads may share one client.
class FtpClient {
public:
    // 'A' transfers text; any other value transfers the bytes as they are.
    enum TransferMode : int { TransferText = 65, TransferImage = 73 };
    static constexpr long TimeoutSeconds = 30;
    static constexpr long DefaultTimeLimitSeconds = 1800;
    static constexpr int64_t DefaultMaxFileBytes = 1024 * 1024 * 1024;

    explicit FtpClient(zeviq::ZKLog *log = nullptr);
    virtual ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    void setLogHandler(zeviq::ZKLog *log);
    bool isConnected() const;
    // The longest one operation may take, however steadily the server sends.
    void setTimeLimit(long seconds);
    // The largest local file a download may make; a longer one fails the download (the
    // file keeps what arrived up to the limit).
    void setMaxFileSize(int64_t bytes);

    // `host` is a host name or address, optionally followed by ":" and a port number or
    // service name (by default the "ftp" service). ZK_STATUS_NOT_OPEN when nothing
    // answers there, ZK_STATUS_ALREADY_OPEN when connected already.
    uint32_t connect(const zeviq::ZKString &host);
    uint32_t login(const zeviq::ZKString &user, const zeviq::ZKString &password);
    uint32_t folderCreate(const zeviq::ZKString &path);
    uint32_t folderRemove(const zeviq::ZKString &path);
    uint32_t fileRemove(const zeviq::ZKString &path);
    // A non-zero offset resumes the transfer at that byte: the local file keeps its
    // first `offset` bytes (get), or the server's file is continued from there (put).
    uint32_t fileGet(const zeviq::ZKString &localFile, const zeviq::ZKString &remotePath,
                     TransferMode mode, int64_t offset = 0);
    uint32_t filePut(const zeviq::ZKString &localFile, const zeviq::ZKString &remotePath,
                     TransferMode mode, int64_t offset = 0);
    // Ends the session; always 0.
    uint32_t disconnect();

private:
    struct Connection;
    uint32_t command(const char *verb, const zeviq::ZKString &path);

    mutable zeviq::ZKThreadMutex m_mutex{true};
    zeviq::ZKLog *m_log;
    std::unique_ptr<Connection> m_connection;
    long m_timeLimit = DefaultTimeLimitSeconds;
    int64_t m_maxFile = DefaultMaxFileBytes;
};

} // namespace web

#endif
