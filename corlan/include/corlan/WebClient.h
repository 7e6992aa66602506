// web::WebClient: a small HTTP client on libcurl.
#ifndef CORLAN_WEBCLIENT_H
#define CORLAN_WEBCLIENT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "zeviq/ZKFile.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringAssocArray.h"
#include "zeviq/ZKThreadMutex.h"

typedef void CURL; // as libcurl declares it

namespace zeviq {
class ZKLog;
}

namespace web {

// A small HTTP client: request headers and form fields, a URL fetched into a text or a
// file, and the response headers of the last request. Results are libcurl result
// codes (0 = success); a response with an HTTP error status (400 and up) is a failure
// (CURLE_HTTP_RETURNED_ERROR) whose body is not delivered.
//
// One client serves one request at a time: requests take the client's lock, so
// threads may share a client; the header and form setters are for its owner between
// requests.
class WebClient {
public:
    enum ReceiveMode { ReceiveNone = 0, ReceiveText = 1, ReceiveFile = 2 };
    enum PostType { PostUrlEncoded = 0, PostMultipart = 1 };
    static constexpr long DefaultTimeoutSeconds = 30;
    static constexpr long DefaultTimeLimitSeconds = 300;
    static constexpr int64_t DefaultMaxTextBytes = 16 * 1024 * 1024;
    static constexpr int64_t DefaultMaxFileBytes = 1024 * 1024 * 1024;

    explicit WebClient(zeviq::ZKLog *log = nullptr);
    virtual ~WebClient();
    WebClient(const WebClient &) = delete;
    WebClient &operator=(const WebClient &) = delete;

    void setLogHandler(zeviq::ZKLog *log);

    void addHttpHeader(const zeviq::ZKString &name, const zeviq::ZKString &value);
    void resetHttpHeaders();
    void addHttpPost(const zeviq::ZKString &name, const zeviq::ZKString &value);
    void resetHttpPost();
    void setHttpPostType(int type);
    // The longest a request waits for the connection, or for more data once connected,
    // before it fails with CURLE_OPERATION_TIMEDOUT.
    void setTimeout(long seconds);
    // The longest a whole request may take, however steadily the server sends, before it
    // fails with CURLE_OPERATION_TIMEDOUT.
    void setTimeLimit(long seconds);
    // The most bytes a body may bring into a text or into a file; a longer one fails the
    // request with CURLE_FILESIZE_EXCEEDED (a file keeps what arrived up to the limit).
    void setMaxTextSize(int64_t bytes);
    void setMaxFileSize(int64_t bytes);

    // Only http and https URLs are fetched (CURLE_UNSUPPORTED_PROTOCOL otherwise). A
    // header whose name or value holds a line break fails the request before anything is
    // sent (CURLE_BAD_FUNCTION_ARGUMENT).
    // On success the body (read as UTF-8) goes into `text`; otherwise `text` is kept.
    int requestToString(const zeviq::ZKString &url, zeviq::ZKString &text);
    // 0, ZK_STATUS_NOT_OPEN when the file cannot be created (the thread's last status
    // says why), or the libcurl result code. On a failure the file keeps what arrived
    // before it.
    uint32_t requestToFile(const zeviq::ZKString &url, const zeviq::ZKString &path);
    // Every header line of the last response, as received (status line first).
    zeviq::ZKString getResponseHeader() const;

    // Percent-encodes the UTF-8 bytes of `text`, all but letters, digits and "-._~", so
    // that a name or value can never add or change a field of a URL-encoded form.
    static zeviq::ZKString fixPostData(const zeviq::ZKString &text);

protected:
    int doRequest(const zeviq::ZKString &url);

private:
    static size_t handleDataCallback(char *ptr, size_t size, size_t nmemb, void *userdata);
    static size_t handleHeaderCallback(char *ptr, size_t size, size_t nmemb, void *userdata);
    size_t receiveData(const char *ptr, size_t size, size_t nmemb);
    size_t receiveHeader(const char *ptr, size_t size, size_t nmemb);
    long responseStatus() const;

    // Recursive: the transfer callbacks take it again on the requesting thread.
    mutable zeviq::ZKThreadMutex m_mutex{true};
    CURL *m_curl;
    int m_mode = ReceiveNone;
    zeviq::ZKLog *m_log;
    zeviq::ZKStringAssocArray m_headers; // taken in the order first set
    zeviq::ZKStringAssocArray m_fields;
    std::string m_postText; // the URL-encoded body, kept for libcurl
    int m_postType = PostMultipart;
    long m_timeout = DefaultTimeoutSeconds;
    long m_timeLimit = DefaultTimeLimitSeconds;
    int64_t m_maxText = DefaultMaxTextBytes;
    int64_t m_maxFile = DefaultMaxFileBytes;
    int64_t m_received = 0; // body bytes of this request so far
    bool m_tooLong = false; // the body went past its limit
    // Kept as bytes while they arrive, so a UTF-8 sequence split between two callbacks
    // is read whole.
    std::string m_responseHeader;
    std::string m_response;
    zeviq::ZKFile m_file;
};

} // namespace web

#endif
