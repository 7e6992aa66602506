// Tests of the FTP client against the test FTP server on loopback.
#include "corlan/FtpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "ChildServer.h"
#include "TempFolder.h"
#include "trevik/zk_status.h"

using web::FtpClient;
using zeviq::ZKString;
namespace fs = std::filesystem;

namespace {

const char *const kUser = "tester";
const char *const kPassword = "s3cret pass";

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

ZKString z(const fs::path &path) { return ZKString::fromUtf8(path.string()); }

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = folder / "root";
        local = folder / "local";
        fs::create_directories(root);
        fs::create_directories(local);
        typeLog = folder / "types.log";
        server = std::make_unique<ChildServer>(
            std::vector<std::string>{kPython, supportScript("ftp_server.py"), root.string(), kUser,
                                     kPassword, typeLog.string()});
        ASSERT_NE(server->port(), 0) << "the test FTP server did not start";
        host = ZKString("127.0.0.1:" + std::to_string(server->port()));
    }
    void TearDown() override { server.reset(); }

    void connectAndLogIn(FtpClient &client)
    {
        ASSERT_EQ(client.connect(host), ZK_STATUS_SUCCESS);
        ASSERT_EQ(client.login(kUser, kPassword), ZK_STATUS_SUCCESS);
    }

    zktest::TempFolder folder;
    fs::path root, local, typeLog;
    std::unique_ptr<ChildServer> server;
    ZKString host;
};

std::string everyByte()
{
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += static_cast<char>(i % 256);
    return bytes;
}

TEST_F(FtpClientTest, SessionMakesFoldersAndMovesFiles)
{
    FtpClient client;
    ASSERT_EQ(client.connect(host), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.connect(host), ZK_STATUS_ALREADY_OPEN);
    ASSERT_EQ(client.login(kUser, kPassword), ZK_STATUS_SUCCESS);

    // Names with blanks, a percent sign and non-ASCII letters reach the server as given.
    const std::string dir = "docs \u00fc", file = dir + "/report 50%.bin";
    ASSERT_EQ(client.folderCreate(ZKString::fromUtf8(dir)), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(fs::is_directory(root / fs::u8path(dir)));

    const std::string bytes = everyByte();
    writeFile(local / "out.bin", bytes);
    ASSERT_EQ(
        client.filePut(z(local / "out.bin"), ZKString::fromUtf8(file), FtpClient::TransferImage),
        ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(root / fs::u8path(file)), bytes);

    ASSERT_EQ(
        client.fileGet(z(local / "in.bin"), ZKString::fromUtf8(file), FtpClient::TransferImage),
        ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(local / "in.bin"), bytes);

    // A path from the root works as well as one from the login folder.
    ASSERT_EQ(client.fileGet(z(local / "abs.bin"), ZKString::fromUtf8("/" + file),
                             FtpClient::TransferImage),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(local / "abs.bin"), bytes);

    EXPECT_EQ(client.fileRemove(ZKString::fromUtf8(file)), ZK_STATUS_SUCCESS);
    EXPECT_FALSE(fs::exists(root / fs::u8path(file)));
    EXPECT_EQ(client.folderRemove(ZKString::fromUtf8(dir)), ZK_STATUS_SUCCESS);
    EXPECT_FALSE(fs::exists(root / fs::u8path(dir)));

    EXPECT_EQ(client.disconnect(), ZK_STATUS_SUCCESS);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.disconnect(), ZK_STATUS_SUCCESS);
}

TEST_F(FtpClientTest, WrongPasswordIsRefusedAndNothingIsDone)
{
    FtpClient client;
    ASSERT_EQ(client.connect(host), ZK_STATUS_SUCCESS);
    EXPECT_EQ(client.login(kUser, u"wrong"), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(client.folderCreate(u"made"), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_FALSE(fs::exists(root / "made"));

    // The client stays usable: the right password logs in.
    EXPECT_EQ(client.login(kUser, kPassword), ZK_STATUS_SUCCESS);
    EXPECT_EQ(client.folderCreate(u"made"), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(fs::is_directory(root / "made"));
}

TEST_F(FtpClientTest, MissingFilesAreRefusedAndLocalFileIsKept)
{
    FtpClient client;
    connectAndLogIn(client);
    writeFile(local / "keep.txt", "keep me");
    EXPECT_EQ(client.fileGet(z(local / "keep.txt"), u"absent.txt", FtpClient::TransferImage),
              ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(readFile(local / "keep.txt"), "keep me");
    EXPECT_EQ(client.fileRemove(u"absent.txt"), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(client.folderRemove(u"absent"), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(client.filePut(z(local / "absent.txt"), u"up.txt", FtpClient::TransferImage),
              ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_FALSE(fs::exists(root / "up.txt"));

    // After refusals the session still works.
    EXPECT_EQ(client.filePut(z(local / "keep.txt"), u"up.txt", FtpClient::TransferImage),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(root / "up.txt"), "keep me");
}

TEST_F(FtpClientTest, LineBreakInPathCannotAddACommand)
{
    writeFile(root / "victim.txt", "still here");
    FtpClient client;
    connectAndLogIn(client);
    EXPECT_EQ(client.folderCreate(u"x\r\nDELE victim.txt"), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(
        client.fileGet(z(local / "v"), u"victim.txt\r\nDELE victim.txt", FtpClient::TransferImage),
        ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(readFile(root / "victim.txt"), "still here");
}

TEST_F(FtpClientTest, DownloadPastTheSizeLimitFails)
{
    writeFile(root / "big.bin", everyByte());
    const struct {
        int64_t offset;
        int64_t limit;
    } cases[] = {{0, 1000}, {0, 99999}, {50000, 60000}};
    FtpClient client;
    connectAndLogIn(client);
    for (const auto &c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " limit " + std::to_string(c.limit));
        writeFile(local / "big.bin", everyByte().substr(0, c.offset));
        client.setMaxFileSize(c.limit);
        EXPECT_EQ(
            client.fileGet(z(local / "big.bin"), u"big.bin", FtpClient::TransferImage, c.offset),
            ZK_STATUS_INVALID_ARGUMENT);
        EXPECT_LE(fs::file_size(local / "big.bin"), static_cast<uintmax_t>(c.limit));
    }
    // At the limit exactly, the file comes whole.
    client.setMaxFileSize(100000);
    ASSERT_EQ(client.fileGet(z(local / "whole.bin"), u"big.bin", FtpClient::TransferImage),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(local / "whole.bin"), everyByte());
}

TEST_F(FtpClientTest, ServerThatSendsSlowlyButSteadilyIsCutOff)
{
    ChildServer slow(
        {kPython, supportScript("ftp_server.py"), "--slow", root.string(), kUser, kPassword});
    ASSERT_NE(slow.port(), 0) << "the slow test FTP server did not start";
    writeFile(root / "drip.txt", std::string(1000, 'z'));
    FtpClient client;
    client.setTimeLimit(3);
    ASSERT_EQ(client.connect(ZKString("127.0.0.1:" + std::to_string(slow.port()))),
              ZK_STATUS_SUCCESS);
    ASSERT_EQ(client.login(kUser, kPassword), ZK_STATUS_SUCCESS);
    EXPECT_EQ(client.fileGet(z(local / "drip.txt"), u"drip.txt", FtpClient::TransferImage),
              ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_LT(readFile(local / "drip.txt").size(), 1000u);
}

TEST(FtpClientUnconnected, EveryRequestNeedsAConnection)
{
    FtpClient client;
    EXPECT_FALSE(client.isConnected());
    const std::function<uint32_t()> requests[] = {
        [&] { return client.login(u"user", u"password"); },
        [&] { return client.folderCreate(u"a"); },
        [&] { return client.folderRemove(u"a"); },
        [&] { return client.fileRemove(u"a"); },
        [&] { return client.fileGet(u"/tmp/a", u"a", FtpClient::TransferImage); },
        [&] { return client.filePut(u"/tmp/a", u"a", FtpClient::TransferImage); },
    };
    for (const auto &request : requests)
        EXPECT_EQ(request(), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(client.disconnect(), ZK_STATUS_SUCCESS);
}

TEST_F(FtpClientTest, ConnectWhereNothingAnswersFailsAndCanBeRetried)
{
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);

    FtpClient client;
    for (const std::string &bad :
         {"127.0.0.1:" + std::to_string(refusing.port()), std::string(""),
          std::string("127.0.0.1:no-such-service"), std::string("127.0.0.1:99999"),
          std::string("127.0.0.1:21x"), std::string("user@127.0.0.1")}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(client.connect(ZKString(bad)), ZK_STATUS_NOT_OPEN);
        EXPECT_FALSE(client.isConnected());
    }
    refusing.release();
    EXPECT_EQ(client.connect(host), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(client.isConnected());
}

TEST_F(FtpClientTest, TransferModeSelectsTextOrImage)
{
    FtpClient client;
    connectAndLogIn(client);
    const std::string text = "line one\nline two\n";
    writeFile(local / "notes.txt", text);

    ASSERT_EQ(client.filePut(z(local / "notes.txt"), u"notes.txt", FtpClient::TransferText),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(root / "notes.txt"), text);
    ASSERT_EQ(client.fileGet(z(local / "a.txt"), u"notes.txt", FtpClient::TransferText),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(local / "a.txt"), text);
    ASSERT_EQ(client.fileGet(z(local / "i.txt"), u"notes.txt", FtpClient::TransferImage),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(local / "i.txt"), text);
    ASSERT_EQ(
        client.fileGet(z(local / "o.txt"), u"notes.txt", static_cast<FtpClient::TransferMode>(0)),
        ZK_STATUS_SUCCESS);

    // What the server was asked for, in order (libcurl names a type only when it changes).
    EXPECT_EQ(readFile(typeLog), "A\nI\n");
}

TEST_F(FtpClientTest, OffsetResumesTransfers)
{
    FtpClient client;
    connectAndLogIn(client);

    writeFile(root / "whole.txt", "hello world");
    writeFile(local / "part.txt", "hello XXXX");
    ASSERT_EQ(client.fileGet(z(local / "part.txt"), u"whole.txt", FtpClient::TransferImage, 6),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(local / "part.txt"), "hello world");

    writeFile(root / "upload.txt", "01234");
    writeFile(local / "upload.txt", "0123456789");
    ASSERT_EQ(client.filePut(z(local / "upload.txt"), u"upload.txt", FtpClient::TransferImage, 5),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(readFile(root / "upload.txt"), "0123456789");

    // An empty remote file gives an empty local file.
    writeFile(root / "empty.txt", "");
    writeFile(local / "empty.txt", "old");
    ASSERT_EQ(client.fileGet(z(local / "empty.txt"), u"empty.txt", FtpClient::TransferImage),
              ZK_STATUS_SUCCESS);
    EXPECT_TRUE(fs::exists(local / "empty.txt"));
    EXPECT_EQ(readFile(local / "empty.txt"), "");
}

} // namespace
