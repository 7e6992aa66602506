// The HTTP client: requests, form posts and response headers through libcurl.
#include "corlan/WebClient.h"

#include <curl/curl.h>
#include <strings.h>

#include "trevik/zk_status.h"
#include "zeviq/ZKLog.h"

using zeviq::ZKLog;
using zeviq::ZKString;

namespace web {

namespace {

// The URL as the log shows it: without user name, password, query or fragment, which
// may carry credentials or tokens.
std::string urlForLog(const std::string &url)
{
    std::string shown = "(not a valid URL)";
    CURLU *u = curl_url();
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(),
                          CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        for (CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS,
                               CURLUPART_QUERY, CURLUPART_FRAGMENT})
            curl_url_set(u, part, nullptr, 0);
        char *text = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK) {
            shown = text;
            curl_free(text);
        }
    }
    curl_url_cleanup(u);
    return shown;
}

// A line break or NUL would end the header line and let the rest start another one.
bool fitsOnHeaderLine(const std::string &text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

} // namespace

WebClient::WebClient(zeviq::ZKLog *log) : m_curl(curl_easy_init()), m_log(log)
{
    if (!m_curl)
        return;
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &WebClient::handleDataCallback);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &WebClient::handleHeaderCallback);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    // Clients may live on any thread; libcurl must not use signals for its time-outs.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    // No file://, gopher:// and the like: they would read local files or speak to other
    // services on the caller's behalf.
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setTimeout(DefaultTimeoutSeconds);
    setTimeLimit(DefaultTimeLimitSeconds);
    // Peer and host certificate checks stay at libcurl's defaults: on.
}

WebClient::~WebClient()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

void WebClient::setLogHandler(zeviq::ZKLog *log)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_log = log;
}

void WebClient::addHttpHeader(const ZKString &name, const ZKString &value)
{
    m_headers.set(name, value);
}

void WebClient::resetHttpHeaders() { m_headers.clear(); }

void WebClient::addHttpPost(const ZKString &name, const ZKString &value)
{
    m_fields.set(name, value);
}

void WebClient::resetHttpPost() { m_fields.clear(); }

void WebClient::setHttpPostType(int type)
{
    m_postType = type;
    m_postText.clear();
}

void WebClient::setTimeout(long seconds)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_timeout = seconds > 0 ? seconds : DefaultTimeoutSeconds;
    if (!m_curl)
        return;
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, m_timeout);
    // A server that stops sending: less than one byte a second for that long.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, m_timeout);
}

void WebClient::setTimeLimit(long seconds)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_timeLimit = seconds > 0 ? seconds : DefaultTimeLimitSeconds;
    if (m_curl)
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, m_timeLimit);
}

void WebClient::setMaxTextSize(int64_t bytes)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_maxText = bytes > 0 ? bytes : DefaultMaxTextBytes;
}

void WebClient::setMaxFileSize(int64_t bytes)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_maxFile = bytes > 0 ? bytes : DefaultMaxFileBytes;
}

int WebClient::requestToString(const ZKString &url, ZKString &text)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    m_mode = ReceiveText;
    m_response.clear();
    int res = doRequest(url);
    if (res == CURLE_OK)
        text = ZKString::fromUtf8(m_response);
    m_response.clear();
    return res;
}

uint32_t WebClient::requestToFile(const ZKString &url, const ZKString &path)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    // The system's reason stays the thread's last status; the result must not be
    // mistaken for one of libcurl's codes.
    if (m_file.open(path, zeviq::ZKFile::Write | zeviq::ZKFile::Create | zeviq::ZKFile::Truncate) !=
        ZK_STATUS_SUCCESS)
        return ZK_STATUS_NOT_OPEN;
    m_mode = ReceiveFile;
    int res = doRequest(url);
    if (m_file.close() != ZK_STATUS_SUCCESS && res == CURLE_OK)
        res = CURLE_WRITE_ERROR;
    m_mode = ReceiveNone;
    return static_cast<uint32_t>(res);
}

ZKString WebClient::getResponseHeader() const
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    return ZKString::fromUtf8(m_responseHeader);
}

ZKString WebClient::fixPostData(const ZKString &text)
{
    const std::string bytes = text.toUtf8();
    char *escaped = curl_easy_escape(nullptr, bytes.data(), static_cast<int>(bytes.size()));
    if (!escaped)
        return ZKString();
    ZKString result(escaped);
    curl_free(escaped);
    return result;
}

int WebClient::doRequest(const ZKString &url)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    if (!m_curl) {
        m_mode = ReceiveNone;
        return CURLE_FAILED_INIT;
    }
    m_responseHeader.clear();
    bool headersFit = true;
    m_headers.forEach([&headersFit](const ZKString &name, const ZKString &value) {
        headersFit =
            headersFit && fitsOnHeaderLine(name.toUtf8()) && fitsOnHeaderLine(value.toUtf8());
    });
    if (!headersFit) {
        m_mode = ReceiveNone;
        return CURLE_BAD_FUNCTION_ARGUMENT;
    }

    // Every request sets its own method, so no form of an earlier request is sent again.
    curl_mime *form = nullptr;
    if (m_fields.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
    } else if (m_postType == PostUrlEncoded) {
        m_postText.clear();
        m_fields.forEach([this](const ZKString &name, const ZKString &value) {
            if (!m_postText.empty())
                m_postText += '&';
            m_postText += fixPostData(name).toUtf8() + '=' + fixPostData(value).toUtf8();
        });
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(m_postText.size()));
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, m_postText.c_str());
    } else {
        form = curl_mime_init(m_curl);
        m_fields.forEach([form](const ZKString &name, const ZKString &value) {
            curl_mimepart *part = curl_mime_addpart(form);
            const std::string data = value.toUtf8();
            curl_mime_name(part, name.toUtf8().c_str());
            curl_mime_data(part, data.data(), data.size());
        });
        curl_easy_setopt(m_curl, CURLOPT_MIMEPOST, form);
    }

    curl_slist *headers = nullptr;
    m_headers.forEach([&headers](const ZKString &name, const ZKString &value) {
        headers = curl_slist_append(headers, (name + ": " + value).toUtf8().c_str());
    });
    if (headers)
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers);

    // A body announced longer than its limit is refused before it comes; one of unknown
    // length is counted as it arrives.
    m_received = 0;
    m_tooLong = false;
    curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(m_mode == ReceiveFile ? m_maxFile : m_maxText));

    const std::string target = url.toUtf8();
    curl_easy_setopt(m_curl, CURLOPT_URL, target.c_str());
    ZKLog::log(m_log, ZKLog::Debug, "WebClient::doRequest calling curl_easy_perform on %s",
               urlForLog(target));
    CURLcode res = curl_easy_perform(m_curl);
    if (m_tooLong)
        res = CURLE_FILESIZE_EXCEEDED;
    if (res == CURLE_OK && responseStatus() >= 400)
        res = CURLE_HTTP_RETURNED_ERROR;
    ZKLog::log(m_log, ZKLog::Debug, "WebClient::doRequest curl_easy_perform res = %d",
               static_cast<int>(res));

    m_mode = ReceiveNone;
    if (headers) {
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(headers);
    }
    if (form) {
        curl_easy_setopt(m_curl, CURLOPT_MIMEPOST, nullptr);
        curl_mime_free(form);
    }
    return res;
}

size_t WebClient::handleDataCallback(char *ptr, size_t size, size_t nmemb, void *userdata)
{
    auto *client = static_cast<WebClient *>(userdata);
    return client ? client->receiveData(ptr, size, nmemb) : 0;
}

size_t WebClient::handleHeaderCallback(char *ptr, size_t size, size_t nmemb, void *userdata)
{
    auto *client = static_cast<WebClient *>(userdata);
    return client ? client->receiveHeader(ptr, size, nmemb) : 0;
}

size_t WebClient::receiveData(const char *ptr, size_t size, size_t nmemb)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    ZKLog::log(m_log, ZKLog::Trace,
               "WebClient::handleDataCallback - mode=%d  ptr=%x  size=%d  nmemb=%d", m_mode,
               static_cast<const void *>(ptr), size, nmemb);
    const size_t count = size * nmemb;
    size_t taken = 0;
    const int64_t limit = m_mode == ReceiveFile ? m_maxFile : m_maxText;
    if (responseStatus() >= 400) {
        taken = count; // an error page is not the answer asked for: read past it
    } else if (static_cast<int64_t>(count) > limit - m_received) {
        m_tooLong = true; // taking nothing ends the transfer
    } else if (m_mode == ReceiveText) {
        m_response.append(ptr, count);
        taken = count;
    } else if (m_mode == ReceiveFile && m_file.isOpen()) {
        // A failed write (a full disk) ends the transfer with a write error.
        taken = m_file.write(ptr, count) == ZK_STATUS_SUCCESS ? count : 0;
    }
    m_received += static_cast<int64_t>(taken);
    ZKLog::log(m_log, ZKLog::Trace, "WebClient::handleDataCallback - returning %d", taken);
    return taken;
}

size_t WebClient::receiveHeader(const char *ptr, size_t size, size_t nmemb)
{
    zeviq::ZKThreadMutexLocker lock(m_mutex);
    ZKLog::log(m_log, ZKLog::Trace, "WebClient::handleHeaderCallback - mode=%d  size=%d  nmemb=%d",
               m_mode, size, nmemb);
    const size_t count = size * nmemb;
    m_responseHeader.append(ptr, count);
    return count;
}

long WebClient::responseStatus() const
{
    // Only HTTP answers carry a status of this kind (an FTP reply code is not one).
    const char *scheme = nullptr;
    if (curl_easy_getinfo(m_curl, CURLINFO_SCHEME, &scheme) != CURLE_OK || !scheme ||
        strncasecmp(scheme, "http", 4) != 0)
        return 0;
    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

} // namespace web
