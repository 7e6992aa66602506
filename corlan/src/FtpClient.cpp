// The FTP client: one libcurl session per server, folder and file operations.
#include "corlan/FtpClient.h"

#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "trevik/zk_status.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKSocketAddress.h"
#include "zeviq/ZKTcpSocket.h"

using zeviq::ZKString;

namespace web {

namespace {

uint32_t statusOf(CURLcode res)
{
    return res == CURLE_OK ? ZK_STATUS_SUCCESS : ZK_STATUS_INVALID_ARGUMENT;
}

// Text that goes on the control connection: a line break would end the command and
// start another one.
bool fitsOnCommandLine(const std::string &text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// A remote path as a URL path. Slashes stay, so that libcurl hands the server the
// path whole (a leading slash makes it absolute).
std::string urlPath(const std::string &path)
{
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string segment =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        char *escaped = curl_easy_escape(nullptr, segment.data(), static_cast<int>(segment.size()));
        out += escaped ? escaped : "";
        curl_free(escaped);
        if (slash == std::string::npos)
            return out;
        out += '/';
        start = slash + 1;
    }
}

// "scheme://host:port/" from the parts of "host[:port]", checked by libcurl's URL
// parser so that no host text can bring a user name or path of its own.
bool serverUrl(const char *scheme, const std::string &name, int port, std::string &url)
{
    CURLU *u = curl_url();
    char *text = nullptr;
    const bool ok = u && curl_url_set(u, CURLUPART_SCHEME, scheme, 0) == CURLUE_OK &&
                    curl_url_set(u, CURLUPART_HOST, name.c_str(), 0) == CURLUE_OK &&
                    curl_url_set(u, CURLUPART_PORT, std::to_string(port).c_str(), 0) == CURLUE_OK &&
                    curl_url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK;
    if (ok)
        url = text;
    curl_free(text);
    curl_url_cleanup(u);
    return ok;
}

// Splits "host[:port]" ("[v6 address]:port" too); a port may be a service name.
bool splitHost(const std::string &text, std::string &name, int &port)
{
    std::string portText;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        name = text.substr(0, close + 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty() && rest[0] != ':')
            return false;
        portText = rest.empty() ? "" : rest.substr(1);
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        const size_t colon = text.find(':');
        name = text.substr(0, colon);
        portText = text.substr(colon + 1);
    } else {
        name = text; // no port, or a bare IPv6 address
    }
    if (name.empty())
        return false;
    if (name[0] != '[' && name.find(':') != std::string::npos)
        name = '[' + name + ']';

    const bool byDefault = portText.empty();
    if (byDefault)
        portText = "ftp";
    if (std::isdigit(static_cast<unsigned char>(portText[0]))) {
        const char *end = portText.data() + portText.size();
        const auto [last, error] = std::from_chars(portText.data(), end, port);
        return error == std::errc() && last == end && port > 0 && port <= 65535;
    }
    servent entry;
    servent *found = nullptr;
    char buffer[1024];
    if (getservbyname_r(portText.c_str(), "tcp", &entry, buffer, sizeof buffer, &found) == 0 &&
        found) {
        port = ntohs(static_cast<uint16_t>(found->s_port));
        return true;
    }
    if (byDefault) {
        port = 21;
        return true;
    }
    return false;
}

void setTimeouts(CURL *curl, long timeLimit)
{
    // Clients may live on any thread; libcurl must not use signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, FtpClient::TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, FtpClient::TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, FtpClient::TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeLimit);
}

// Whether an FTP server greets at that address. libcurl logs in as part of opening an
// FTP session, so the session itself opens at login; this only reads the greeting.
bool greets(std::string name, int port)
{
    if (name.size() > 2 && name.front() == '[')
        name = name.substr(1, name.size() - 2);
    zeviq::ZKTcpSocket socket;
    char reply[3];
    return socket.open() == ZK_STATUS_SUCCESS &&
           socket.connect(zeviq::ZKSocketAddress(ZKString::fromUtf8(name), port)) ==
               ZK_STATUS_SUCCESS &&
           socket.receive(reply, sizeof reply, FtpClient::TimeoutSeconds * 1000) ==
               ZK_STATUS_SUCCESS &&
           std::string(reply, sizeof reply) == "220";
}

// The local side of a download, opened when the first bytes arrive so that a refused
// download leaves an existing file alone.
struct LocalFile {
    ZKString path;
    int64_t offset;
    int64_t limit;
    zeviq::ZKFile file;
    int64_t written = 0;

    bool open()
    {
        if (file.open(path, zeviq::ZKFile::Write | zeviq::ZKFile::Create) != ZK_STATUS_SUCCESS)
            return false;
        // A resumed download continues right after the part already here.
        if (ftruncate(file.descriptor(), offset) != 0 || file.seek(offset) != offset) {
            file.close();
            return false;
        }
        return true;
    }

    static size_t receive(char *data, size_t size, size_t nmemb, void *userdata)
    {
        auto *local = static_cast<LocalFile *>(userdata);
        const size_t count = size * nmemb;
        if (static_cast<int64_t>(count) > local->limit - local->offset - local->written)
            return 0; // past the limit: taking nothing ends the transfer
        if (!local->file.isOpen() && !local->open())
            return 0;
        if (local->file.write(data, count) != ZK_STATUS_SUCCESS)
            return 0;
        local->written += static_cast<int64_t>(count);
        return count;
    }
};

// libcurl reads an upload through these, and skips to a resume offset with the seek.
size_t readFile(char *buffer, size_t size, size_t nmemb, void *userdata)
{
    const int64_t n = static_cast<zeviq::ZKFile *>(userdata)->read(buffer, size * nmemb);
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

int seekFile(void *userdata, curl_off_t offset, int origin)
{
    auto *file = static_cast<zeviq::ZKFile *>(userdata);
    return origin == SEEK_SET && file->seek(offset) == offset ? CURL_SEEKFUNC_OK
                                                              : CURL_SEEKFUNC_FAIL;
}

} // namespace

// One FTP session: the libcurl handle keeps its control connection open between
// operations, and opens it again (logging in with the same user) if the server
// closed it.
struct FtpClient::Connection {
    explicit Connection(std::string url) : curl(curl_easy_init()), base(std::move(url)) {}
    ~Connection()
    {
        if (curl)
            curl_easy_cleanup(curl); // says QUIT on an open session
    }

    // Sets the handle up afresh for one request; the open session stays.
    void prepare(const std::string &path, long timeLimit)
    {
        curl_easy_reset(curl);
        // FTP only, whatever a path or a server's answer may hold.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_URL, (base + path).c_str());
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        // Paths go to the server whole, as the caller gave them.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        setTimeouts(curl, timeLimit);
    }

    CURL *curl;
    std::string base; // "ftp://host:port/"
    std::string user;
    std::string password;
    bool loggedIn = false;
};

FtpClient::FtpClient(zeviq::ZKLog *log) : m_log(log) {}

FtpClient::~FtpClient() = default;

void FtpClient::setLogHandler(zeviq::ZKLog *log)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_log = log;
}

bool FtpClient::isConnected() const
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    return m_connection != nullptr;
}

void FtpClient::setTimeLimit(long seconds)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_timeLimit = seconds > 0 ? seconds : DefaultTimeLimitSeconds;
}

void FtpClient::setMaxFileSize(int64_t bytes)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_maxFile = bytes > 0 ? bytes : DefaultMaxFileBytes;
}

uint32_t FtpClient::connect(const ZKString &host)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    if (m_connection)
        return ZK_STATUS_ALREADY_OPEN;
    std::string name, base;
    int port = 0;
    if (!splitHost(host.toUtf8(), name, port) || !serverUrl("ftp", name, port, base) ||
        !greets(name, port))
        return ZK_STATUS_NOT_OPEN;
    auto connection = std::make_unique<Connection>(base);
    if (!connection->curl)
        return ZK_STATUS_NOT_OPEN;
    m_connection = std::move(connection);
    return ZK_STATUS_SUCCESS;
}

uint32_t FtpClient::login(const ZKString &user, const ZKString &password)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    if (!m_connection)
        return ZK_STATUS_INVALID_HANDLE;
    Connection &c = *m_connection;
    c.loggedIn = false;
    c.user = user.toUtf8();
    c.password = password.toUtf8();
    if (!fitsOnCommandLine(c.user) || !fitsOnCommandLine(c.password))
        return ZK_STATUS_INVALID_ARGUMENT;
    c.prepare("", m_timeLimit);
    curl_easy_setopt(c.curl, CURLOPT_NOBODY, 1L);
    const CURLcode res = curl_easy_perform(c.curl);
    c.loggedIn = res == CURLE_OK;
    return statusOf(res);
}

uint32_t FtpClient::folderCreate(const ZKString &path) { return command("MKD", path); }

uint32_t FtpClient::folderRemove(const ZKString &path) { return command("RMD", path); }

uint32_t FtpClient::fileRemove(const ZKString &path) { return command("DELE", path); }

uint32_t FtpClient::command(const char *verb, const ZKString &path)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    if (!m_connection)
        return ZK_STATUS_INVALID_HANDLE;
    Connection &c = *m_connection;
    const std::string target = path.toUtf8();
    // Without a login the server refuses every command; libcurl would log in as
    // "anonymous" instead, so refuse here.
    if (!c.loggedIn || target.empty() || !fitsOnCommandLine(target))
        return ZK_STATUS_INVALID_ARGUMENT;
    curl_slist *commands = curl_slist_append(nullptr, (std::string(verb) + ' ' + target).c_str());
    c.prepare("", m_timeLimit);
    curl_easy_setopt(c.curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c.curl, CURLOPT_QUOTE, commands);
    const CURLcode res = curl_easy_perform(c.curl);
    curl_easy_setopt(c.curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    return statusOf(res);
}

uint32_t FtpClient::fileGet(const ZKString &localFile, const ZKString &remotePath,
                            TransferMode mode, int64_t offset)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    if (!m_connection)
        return ZK_STATUS_INVALID_HANDLE;
    Connection &c = *m_connection;
    const std::string remote = remotePath.toUtf8();
    LocalFile local{localFile, offset, m_maxFile, {}};
    if (!c.loggedIn || remote.empty() || !fitsOnCommandLine(remote) || localFile.isEmpty() ||
        offset < 0)
        return ZK_STATUS_INVALID_ARGUMENT;

    c.prepare(urlPath(remote), m_timeLimit);
    curl_easy_setopt(c.curl, CURLOPT_TRANSFERTEXT, mode == TransferText ? 1L : 0L);
    curl_easy_setopt(c.curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
    // A file announced longer than the limit is refused before it comes.
    curl_easy_setopt(c.curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxFile));
    curl_easy_setopt(c.curl, CURLOPT_WRITEFUNCTION, &LocalFile::receive);
    curl_easy_setopt(c.curl, CURLOPT_WRITEDATA, &local);
    CURLcode res = curl_easy_perform(c.curl);
    // An empty file sends no bytes, and is still a file.
    if (res == CURLE_OK && !local.file.isOpen() && !local.open())
        res = CURLE_WRITE_ERROR;
    if (local.file.close() != ZK_STATUS_SUCCESS && res == CURLE_OK)
        res = CURLE_WRITE_ERROR;
    return statusOf(res);
}

uint32_t FtpClient::filePut(const ZKString &localFile, const ZKString &remotePath,
                            TransferMode mode, int64_t offset)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    if (!m_connection)
        return ZK_STATUS_INVALID_HANDLE;
    Connection &c = *m_connection;
    const std::string remote = remotePath.toUtf8();
    if (!c.loggedIn || remote.empty() || !fitsOnCommandLine(remote) || offset < 0)
        return ZK_STATUS_INVALID_ARGUMENT;
    zeviq::ZKFile in;
    if (in.open(localFile, zeviq::ZKFile::Read) != ZK_STATUS_SUCCESS)
        return ZK_STATUS_INVALID_ARGUMENT;

    c.prepare(urlPath(remote), m_timeLimit);
    curl_easy_setopt(c.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.curl, CURLOPT_READFUNCTION, &readFile);
    curl_easy_setopt(c.curl, CURLOPT_READDATA, &in);
    curl_easy_setopt(c.curl, CURLOPT_SEEKFUNCTION, &seekFile);
    curl_easy_setopt(c.curl, CURLOPT_SEEKDATA, &in);
    curl_easy_setopt(c.curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(in.size()));
    curl_easy_setopt(c.curl, CURLOPT_TRANSFERTEXT, mode == TransferText ? 1L : 0L);
    curl_easy_setopt(c.curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
    const CURLcode res = curl_easy_perform(c.curl);
    return statusOf(res);
}

uint32_t FtpClient::disconnect()
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_connection.reset();
    return ZK_STATUS_SUCCESS;
}

} // namespace web
