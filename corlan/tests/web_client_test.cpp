// Tests of the HTTP client against the test HTTP server on loopback.
#include "corlan/WebClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "ChildServer.h"
#include "TempFolder.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKLog.h"

using web::WebClient;
using zeviq::ZKString;
namespace fs = std::filesystem;

namespace {

const char *const kText = "Hello, world\nsecond line \u00e9\u20ac\n";

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// The server's answer to /fields: "<len>:<bytes>," for each name and each value.
Fields parseFrames(const std::string &text)
{
    std::vector<std::string> items;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t colon = text.find(':', pos);
        if (colon == std::string::npos)
            break;
        size_t length = std::stoul(text.substr(pos, colon - pos));
        items.push_back(text.substr(colon + 1, length));
        pos = colon + 1 + length + 1;
    }
    Fields fields;
    for (size_t i = 0; i + 1 < items.size(); i += 2)
        fields.emplace_back(items[i], items[i + 1]);
    std::sort(fields.begin(), fields.end());
    return fields;
}

// Names and values that would change a form if they were sent unencoded.
const Fields kTrickyFields = {
    {"a", "1"},
    {"b", "x y"},
    {"amp&name", "v&w=z"},
    {"percent", "100%+1 %41"},
    {"plus+", "a+b"},
    {"\u00e9t\u00e9", "\u20ac \u00fc \U0001F600"},
    {"empty", ""},
    {"lines", "one\r\ntwo\n"},
};

class WebClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new ChildServer({kPython, supportScript("http_server.py")});
        ASSERT_NE(server->port(), 0) << "the test HTTP server did not start";
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    static ZKString url(const std::string &path)
    {
        return ZKString("http://127.0.0.1:" + std::to_string(server->port()) + path);
    }

    static void postFields(WebClient &client, const Fields &fields)
    {
        client.resetHttpPost();
        for (const auto &[name, value] : fields)
            client.addHttpPost(ZKString::fromUtf8(name), ZKString::fromUtf8(value));
    }

    static ChildServer *server;
    zktest::TempFolder folder;
};

ChildServer *WebClientTest::server = nullptr;

TEST(WebClientFixPostData, EncodesEveryByteThatCouldChangeAForm)
{
    const std::pair<ZKString, const char *> cases[] = {
        {u" \t&", "%20%09%26"},
        {u"a=b&c=d", "a%3Db%26c%3Dd"},
        {u"100%+1", "100%25%2B1"},
        {u"\u00e9", "%C3%A9"},
        {u"\u20ac\U0001F600", "%E2%82%AC%F0%9F%98%80"},
        {u"\r\n", "%0D%0A"},
        {u"AZaz09-._~", "AZaz09-._~"},
        {u"", ""},
    };
    for (const auto &[text, encoded] : cases)
        EXPECT_EQ(WebClient::fixPostData(text), ZKString(encoded)) << text;
}

TEST_F(WebClientTest, TextRequestGivesBodyAndResponseHeaders)
{
    WebClient client;
    ZKString text;
    ASSERT_EQ(client.requestToString(url("/text"), text), CURLE_OK);
    EXPECT_EQ(text, ZKString(kText));

    const ZKString header = client.getResponseHeader();
    EXPECT_TRUE(header.startsWith("HTTP/1.0 200 OK\r\n")) << header;
    EXPECT_TRUE(header.contains("\r\nX-Test: yes\r\n")) << header;
    EXPECT_TRUE(header.endsWith("\r\n\r\n")) << header;
}

TEST_F(WebClientTest, FileRequestKeepsEveryByteAndModeIsResetAfterwards)
{
    std::string expected;
    for (int i = 0; i < 100000; ++i)
        expected += static_cast<char>(i % 256);

    WebClient client;
    const fs::path file = folder / "bytes.bin";
    std::ofstream(file) << "older content that must be replaced";
    ASSERT_EQ(client.requestToFile(url("/bytes"), ZKString(file.string())), 0u);
    EXPECT_EQ(readFile(file), expected);

    // A text request afterwards goes into the text, not into the closed file.
    ZKString text;
    ASSERT_EQ(client.requestToString(url("/text"), text), CURLE_OK);
    EXPECT_EQ(text, ZKString(kText));
    EXPECT_EQ(readFile(file), expected);
}

TEST_F(WebClientTest, FileThatCannotBeWrittenIsAFailure)
{
    WebClient client;
    EXPECT_EQ(client.requestToFile(url("/text"), ZKString((folder / "no/such/folder").string())),
              ZK_STATUS_NOT_OPEN);
    // A full disk: the bytes cannot be kept, so the transfer failed.
    EXPECT_EQ(client.requestToFile(url("/bytes"), u"/dev/full"),
              static_cast<uint32_t>(CURLE_WRITE_ERROR));

    ZKString text;
    EXPECT_EQ(client.requestToString(url("/text"), text), CURLE_OK);
    EXPECT_EQ(text, ZKString(kText));
}

TEST_F(WebClientTest, ErrorStatusIsAFailureNotABody)
{
    for (const char *status : {"404", "500"}) {
        SCOPED_TRACE(status);
        WebClient client;
        ZKString text = u"as it was";
        EXPECT_EQ(client.requestToString(url(std::string("/status/") + status), text),
                  CURLE_HTTP_RETURNED_ERROR);
        EXPECT_EQ(text, ZKString(u"as it was"));
        EXPECT_TRUE(client.getResponseHeader().startsWith(ZKString("HTTP/1.0 ") + status))
            << client.getResponseHeader();

        const fs::path file = folder / "page.html";
        EXPECT_EQ(
            client.requestToFile(url(std::string("/status/") + status), ZKString(file.string())),
            static_cast<uint32_t>(CURLE_HTTP_RETURNED_ERROR));
        EXPECT_EQ(readFile(file), "");
    }
}

TEST_F(WebClientTest, UrlEncodedPostArrivesAsSent)
{
    WebClient client;
    client.setHttpPostType(WebClient::PostUrlEncoded);

    postFields(client, {{"a", "1"}, {"b", "x y"}});
    ZKString body;
    ASSERT_EQ(client.requestToString(url("/body"), body), CURLE_OK);
    EXPECT_EQ(body, ZKString("a=1&b=x%20y"));
    EXPECT_TRUE(client.getResponseHeader().contains(
        "\r\nX-Content-Type: application/x-www-form-urlencoded\r\n"));

    postFields(client, kTrickyFields);
    ZKString decoded;
    ASSERT_EQ(client.requestToString(url("/fields"), decoded), CURLE_OK) << decoded;
    Fields expected = kTrickyFields;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(parseFrames(decoded.toUtf8()), expected);

    // Without fields the next request is a plain GET again.
    client.resetHttpPost();
    ZKString text;
    EXPECT_EQ(client.requestToString(url("/text"), text), CURLE_OK);
    EXPECT_EQ(text, ZKString(kText));
}

TEST_F(WebClientTest, MultipartPostArrivesAsSent)
{
    WebClient client; // multipart is the default
    postFields(client, kTrickyFields);
    ZKString decoded;
    ASSERT_EQ(client.requestToString(url("/fields"), decoded), CURLE_OK) << decoded;
    Fields expected = kTrickyFields;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(parseFrames(decoded.toUtf8()), expected);

    ZKString body;
    ASSERT_EQ(client.requestToString(url("/body"), body), CURLE_OK);
    EXPECT_TRUE(client.getResponseHeader().contains("\r\nX-Content-Type: multipart/form-data; "));

    client.resetHttpPost();
    ZKString text;
    EXPECT_EQ(client.requestToString(url("/text"), text), CURLE_OK);
}

TEST_F(WebClientTest, RequestHeadersAreSentAndReplaced)
{
    WebClient client;
    client.addHttpHeader(u"X-Custom", u"first");
    client.addHttpHeader(u"X-Custom", u"second");
    client.addHttpHeader(u"X-Other", u"a b");
    ZKString headers;
    ASSERT_EQ(client.requestToString(url("/headers"), headers), CURLE_OK);
    EXPECT_TRUE(headers.contains("\nX-Custom: second\n")) << headers;
    EXPECT_FALSE(headers.contains("first")) << headers;
    EXPECT_TRUE(headers.contains("\nX-Other: a b\n")) << headers;

    client.resetHttpHeaders();
    ASSERT_EQ(client.requestToString(url("/headers"), headers), CURLE_OK);
    EXPECT_FALSE(headers.contains("X-Custom")) << headers;
}

TEST_F(WebClientTest, ServerThatStopsAnsweringTimesOut)
{
    // One server stops in the middle of the body, the other never answers at all.
    for (const char *path : {"/stall", "/silent"}) {
        SCOPED_TRACE(path);
        WebClient client;
        client.setTimeout(1);
        ZKString text = u"as it was";
        EXPECT_EQ(client.requestToString(url(path), text), CURLE_OPERATION_TIMEDOUT);
        EXPECT_EQ(text, ZKString(u"as it was"));
    }
}

TEST_F(WebClientTest, BodyPastItsLimitFailsTheRequest)
{
    // One body announces its length, the other never ends; the text limit 0 stands for
    // the default one.
    const struct {
        const char *path;
        int64_t limit;
        bool toFile;
    } cases[] = {
        {"/large", 65536, false},  {"/large", 65536, true}, {"/endless", 65536, false},
        {"/endless", 65536, true}, {"/endless", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.toFile ? " into a file" : " into a text") +
                     " limit " + std::to_string(c.limit));
        WebClient client;
        if (c.toFile) {
            client.setMaxFileSize(c.limit);
            const fs::path file = folder / "body.bin";
            EXPECT_EQ(client.requestToFile(url(c.path), ZKString(file.string())),
                      static_cast<uint32_t>(CURLE_FILESIZE_EXCEEDED));
            EXPECT_LE(fs::file_size(file), static_cast<uintmax_t>(c.limit));
        } else {
            client.setMaxTextSize(c.limit);
            ZKString text = u"as it was";
            EXPECT_EQ(client.requestToString(url(c.path), text), CURLE_FILESIZE_EXCEEDED);
            EXPECT_EQ(text, ZKString(u"as it was"));
        }
        // A body within the limit still comes whole.
        ZKString text;
        EXPECT_EQ(client.requestToString(url("/text"), text), CURLE_OK);
        EXPECT_EQ(text, ZKString(kText));
    }
}

TEST_F(WebClientTest, ServerThatSendsSlowlyButSteadilyIsCutOff)
{
    // One byte every half second never trips the one-byte-a-second check.
    WebClient client;
    client.setTimeout(1);
    client.setTimeLimit(2);
    ZKString text = u"as it was";
    EXPECT_EQ(client.requestToString(url("/drip"), text), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(text, ZKString(u"as it was"));
    EXPECT_EQ(client.requestToFile(url("/drip"), ZKString((folder / "drip").string())),
              static_cast<uint32_t>(CURLE_OPERATION_TIMEDOUT));
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAreFetched)
{
    const fs::path local = folder / "local.txt";
    std::ofstream(local) << "local secret";
    const std::string port = std::to_string(server->port());
    for (const std::string &target :
         {"file://" + local.string(), "gopher://127.0.0.1:" + port + "/_GET%20/text",
          "dict://127.0.0.1:" + port + "/d:word", "ftp://127.0.0.1:" + port + "/",
          "telnet://127.0.0.1:" + port}) {
        SCOPED_TRACE(target);
        WebClient client;
        ZKString text = u"as it was";
        EXPECT_EQ(client.requestToString(ZKString(target), text), CURLE_UNSUPPORTED_PROTOCOL);
        EXPECT_EQ(text, ZKString(u"as it was"));
        const fs::path file = folder / "copy.txt";
        client.requestToFile(ZKString(target), ZKString(file.string()));
        EXPECT_EQ(readFile(file), "");
    }
}

TEST_F(WebClientTest, HeaderWithALineBreakIsNotSent)
{
    const std::pair<ZKString, ZKString> cases[] = {
        {u"X-Custom", u"a\r\nX-Injected: yes"},
        {u"X-Custom", u"a\nX-Injected: yes"},
        {u"X-Custom", u"a\rX-Injected: yes"},
        {u"X-Injected: yes\r\nX-Custom", u"a"},
        {u"X-Custom", ZKString(std::u16string(u"a\0b", 3))},
    };
    for (const auto &[name, value] : cases) {
        SCOPED_TRACE((name + u" / " + value).toUtf8());
        WebClient client;
        client.addHttpHeader(u"X-Plain", u"fine");
        client.addHttpHeader(name, value);
        ZKString text = u"as it was";
        EXPECT_EQ(client.requestToString(url("/headers"), text), CURLE_BAD_FUNCTION_ARGUMENT);
        EXPECT_EQ(text, ZKString(u"as it was"));

        client.resetHttpHeaders();
        ASSERT_EQ(client.requestToString(url("/headers"), text), CURLE_OK);
        EXPECT_FALSE(text.contains("X-Injected")) << text;
    }
}

TEST_F(WebClientTest, UnansweredConnectionFailsAndKeepsText)
{
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);

    WebClient client;
    ZKString text = u"as it was";
    EXPECT_EQ(client.requestToString(
                  ZKString("http://127.0.0.1:" + std::to_string(refusing.port()) + "/"), text),
              CURLE_COULDNT_CONNECT);
    EXPECT_EQ(text, ZKString(u"as it was"));
}

TEST_F(WebClientTest, SelfSignedCertificateIsRefused)
{
    ChildServer tls({kPython, supportScript("http_server.py"), "--tls"});
    ASSERT_NE(tls.port(), 0) << "the test HTTPS server did not start";
    WebClient client;
    ZKString text = u"as it was";
    EXPECT_EQ(client.requestToString(
                  ZKString("https://127.0.0.1:" + std::to_string(tls.port()) + "/text"), text),
              CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(text, ZKString(u"as it was"));
}

TEST_F(WebClientTest, SharedClientServesThreadsOneAtATime)
{
    WebClient client;
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                ZKString text;
                if (client.requestToString(url("/text"), text) != CURLE_OK ||
                    text != ZKString(kText))
                    ++failures[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST_F(WebClientTest, LogLeavesOutCredentialsAndQuery)
{
    const fs::path logFile = folder / "web.log";
    zeviq::ZKLog log(ZKString("file:" + logFile.string()), zeviq::ZKLog::Trace);
    WebClient client(&log);
    const std::string port = std::to_string(server->port());
    ZKString text;
    ASSERT_EQ(
        client.requestToString(
            ZKString("http://someone:s3cret@127.0.0.1:" + port + "/text?token=xyzzy#part"), text),
        CURLE_OK);
    EXPECT_EQ(text, ZKString(kText));

    const std::string written = readFile(logFile);
    EXPECT_NE(written.find("WebClient::doRequest calling curl_easy_perform on http://127.0.0.1:" +
                           port + "/text\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("WebClient::doRequest curl_easy_perform res = 0\n"), std::string::npos);
    EXPECT_NE(written.find("WebClient::handleDataCallback - mode=1"), std::string::npos);
    EXPECT_NE(written.find("WebClient::handleHeaderCallback - mode=1"), std::string::npos);
    // Not hex digits alone: the trace logs buffer addresses.
    for (const char *secret : {"someone", "s3cret", "token", "xyzzy", "part"})
        EXPECT_EQ(written.find(secret), std::string::npos) << secret << " in " << written;
}

// A transfer with no place to put the body ends with a write error.
class BareRequest : public WebClient {
public:
    using WebClient::doRequest;
};

TEST_F(WebClientTest, RequestWithoutReceivingModeTakesNothing)
{
    BareRequest client;
    EXPECT_EQ(client.doRequest(url("/text")), CURLE_WRITE_ERROR);
}

} // namespace
