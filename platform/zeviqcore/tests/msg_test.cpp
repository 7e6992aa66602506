// Tests of messages: fields, the byte form, malformed frames, and messages over sockets.
#include "zeviq/ZKException.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKTcpSocket.h"
#include "zeviq/ZKUdpSocket.h"

#include "trevik/zk_status.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <random>
#include <thread>

#include <unistd.h>

using namespace zeviq;

namespace {

// Accents, a non-Latin script and a character outside the Basic Multilingual Plane.
const char *const NonAscii = "Gr\xC3\xBC\xC3\x9F"
                             "e \xD0\x9C\xD0\xB8\xD1\x80 \xF0\x9F\x98\x80";

// One field of every type, with a repeated field number.
ZKMsg everyType()
{
    // The fuzz seed "every-field-type" is compared with the frame of this message, so a change to
    // any field here needs a new seed file as well. The id splits into kind 2 and code 0x106.
    ZKMsg msg(0x20000106);
    // A field may hold no value at all and still counts as a field.
    msg.add(1, ZKValue());
    msg.addBool(2, true);
    msg.add(3, ZKValue(static_cast<signed char>(-5)));
    msg.add(4, ZKValue(static_cast<short>(-1234)));
    msg.addInt32(5, -20001);
    msg.add(6, ZKValue(-1234567890123LL));
    msg.add(7, ZKValue(static_cast<unsigned char>(250)));
    msg.add(8, ZKValue(static_cast<unsigned short>(65000)));
    msg.addUInt32(9, 0xC1001015u);
    // The largest unsigned 64-bit number, which would turn into -1 if it passed through a signed
    // type.
    msg.add(10, ZKValue(18446744073709551615ULL));
    msg.add(11, ZKValue(1.5f));
    msg.add(12, ZKValue(-2.25e300));
    msg.addString(13, ZKString(NonAscii));
    // A second field 13, empty: a search for 13 must return the text before it, and an empty text
    // must survive the trip.
    msg.addString(13, ZKString(""));
    // The length is given because the data begins with a zero byte.
    msg.addBuffer(14, ZKBuffer("\0\x01\xFF", 3));
    msg.add(15, ZKValue(ZKUUID(ZKString("c90c9f88-b42c-40fc-a4fe-0af48f23bdca"))));
    msg.add(16, ZKValue(ZKDate(29, 2, 2024)));
    // This time has whole milliseconds, .123; the one in field 19 goes down to the microsecond,
    // .654321.
    msg.add(17, ZKValue(ZKLocalTime(ZKTime::fromMicroseconds(1700000000123000LL))));
    msg.add(18, ZKValue(ZKMoney(-123456)));
    msg.add(19, ZKValue(ZKTime::fromMicroseconds(1700000000654321LL)));
    msg.addInt32(5, 7); // the same number again, later in the message
    return msg;
}

void expectSame(const ZKMsg &a, const ZKMsg &b)
{
    ASSERT_EQ(a.id(), b.id());
    // The counts are settled before the loop because getField throws for an index past the end. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(a.getFieldCount(), b.getFieldCount());
    for (int i = 0; i < a.getFieldCount(); ++i) {
        EXPECT_EQ(a.getField(i).id(), b.getField(i).id()) << i;
        // The type is compared as well as the value, so a number that came back in another width
        // is noticed.
        EXPECT_EQ(a.getField(i).value().type(), b.getField(i).value().type()) << i;
        EXPECT_TRUE(a.getField(i).value() == b.getField(i).value())
            << i << ": " << a.getField(i).value().toString();
    }
}

std::vector<uint8_t> frameOf(const ZKMsg &msg)
{
    std::vector<uint8_t> frame;
    // A failure is recorded but does not stop the caller, which then gets whatever the frame
    // holds.
    EXPECT_EQ(msg.encode(frame), 0u);
    return frame;
}

// Two message sockets joined by a real TCP connection within one process. The pointers to the
// plain sockets are kept so that tests can send bytes past the message layer.
struct Connection {
    ZKTcpSocket listener;
    ZKTcpSocket *server = new ZKTcpSocket;
    ZKTcpSocket *client = new ZKTcpSocket;
    ZKMsgSocket serverSide, clientSide;
    Connection()
    {
        EXPECT_EQ(listener.open(), 0u);
        // Port 0 lets the system choose a free port, which localPort then tells the client; a
        // fixed number could clash with another program.
        EXPECT_EQ(listener.listen(ZKSocketAddress("127.0.0.1", 0), 5), 0u);
        EXPECT_EQ(client->open(), 0u);
        // The connect completes in the listener's queue before accept is called, so one thread can
        // do both in turn.
        EXPECT_EQ(client->connect(ZKSocketAddress("127.0.0.1", listener.localPort())), 0u);
        EXPECT_EQ(listener.accept(*server, 5000), 0u);
        serverSide.setSocket(server, true);
        clientSide.setSocket(client, true);
    }
    void sendRaw(const std::vector<uint8_t> &bytes)
    {
        // The bytes go out without being encoded, which is how tests send broken, partial or
        // joined frames.
        ASSERT_EQ(client->send(bytes.data(), bytes.size()), 0u);
    }
};

// Bytes of this process held in memory, from the kernel's own count.
size_t residentBytes()
{
    // The second number in statm counts resident pages, so it is multiplied by the page size. If
    // the file cannot be opened or read, the result is 0.
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The 8 bytes in front of a frame whose length field says `length`.
std::vector<uint8_t> headerAnnouncing(uint32_t length)
{
    // The length comes with its highest byte first and does not count its own four bytes; the
    // fixed four-byte mark follows. A length of 0x15 therefore announces a frame of 25 bytes.
    return {static_cast<uint8_t>(length >> 24),
            static_cast<uint8_t>(length >> 16),
            static_cast<uint8_t>(length >> 8),
            static_cast<uint8_t>(length),
            0x5A,
            0x4B,
            0x4D,
            0x31};
}

} // namespace

TEST(ZKMsg, FieldsKeepTheirOrderAndRepeats)
{
    const ZKMsg msg = everyType();
    EXPECT_EQ(msg.kind(), 2u);
    EXPECT_EQ(msg.code(), 0x106u);
    // The second argument is the index where the search starts. Field number 5 sits at index 4, so
    // a search from 5 skips it and finds the repeat at the end.
    EXPECT_EQ(msg.findFieldIndex(5), 4);
    EXPECT_EQ(msg.findFieldIndex(5, 5), msg.getFieldCount() - 1);
    EXPECT_EQ(msg.findField(5, 5)->value().toInt32(), 7);
    EXPECT_EQ(msg.findField(99), nullptr);
    // Valid indexes run from 0 to the count less one; the count itself already throws.
    EXPECT_THROW(msg.getField(msg.getFieldCount()), ZKIndexOutOfBoundsException);
    EXPECT_THROW(msg.getField(-1), ZKIndexOutOfBoundsException);
    ZKMsg copy = msg;
    copy.clear();
    EXPECT_EQ(copy.id(), 0u);
    EXPECT_EQ(copy.getFieldCount(), 0);
}

TEST(ZKMsg, EncodesTheDocumentedBytes)
{
    ZKMsg hello(0x20000106);
    hello.addInt32(5, 20001);
    // Length 0x15 = 21, the mark, the id, the field count 1, then the field: number 5, type tag
    // 0x14 and the value 0x4E21 = 20001. That is 16 bytes in front of the fields and 9 for this
    // one, 25 in all.
    const std::vector<uint8_t> expected = {0x00, 0x00, 0x00, 0x15, 0x5A, 0x4B, 0x4D, 0x31, 0x20,
                                           0x00, 0x01, 0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                           0x00, 0x05, 0x14, 0x00, 0x00, 0x4E, 0x21};
    EXPECT_EQ(frameOf(hello), expected);
}

TEST(ZKMsg, TheFuzzSeedsAreTheFramesTheyAreNamedFor)
{
    // A seed file that cannot be opened reads as no bytes, which differs from every frame, so it
    // fails the comparison. Binary mode keeps the bytes from being translated.
    auto seed = [](const char *name) {
        std::ifstream in(std::string(ZK_TEST_SOURCE_DIR) +
                             "/platform/zeviqcore/fuzz/corpus/msg_frame_fuzz/" + name,
                         std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    ZKMsg hello(0x20000106);
    hello.addInt32(5, 20001);
    // Any change to the byte form fails here until the seed files are written anew.
    EXPECT_EQ(seed("documented-example"), frameOf(hello));
    EXPECT_EQ(seed("every-field-type"), frameOf(everyType()));
    EXPECT_EQ(seed("empty"), frameOf(ZKMsg(0)));
}

TEST(ZKMsg, RoundTripsEveryTypeInMemoryOverTcpAndInADatagram)
{
    const ZKMsg sent = everyType();
    const std::vector<uint8_t> frame = frameOf(sent);
    ZKMsg decoded;
    ASSERT_EQ(ZKMsg::decode(frame.data(), frame.size(), decoded), 0u);
    expectSame(sent, decoded);
    // The search returns the first field 13, not the empty one behind it.
    EXPECT_EQ(decoded.findField(13)->value().toString(), ZKString(NonAscii));

    Connection c;
    // Sending and receiving in turn on one thread works because this small frame fits into the
    // socket buffers.
    ASSERT_EQ(c.clientSide.send(sent), 0u);
    ZKMsg received;
    ASSERT_EQ(c.serverSide.receive(received, 5000), 0u);
    expectSame(sent, received);

    ZKUdpSocket in, out;
    ASSERT_EQ(in.open(), 0u);
    ASSERT_EQ(in.bind(ZKSocketAddress("127.0.0.1", 0)), 0u);
    ASSERT_EQ(out.open(), 0u);
    ASSERT_EQ(out.sendTo(ZKSocketAddress("127.0.0.1", in.localPort()), frame), 0u);
    std::vector<uint8_t> datagram;
    ASSERT_EQ(in.receive(datagram, nullptr, 5000), 0u);
    ZKMsg fromDatagram;
    // A datagram carries one whole frame, so it is decoded straight from the received bytes, under
    // the smaller limit for datagrams.
    ASSERT_EQ(
        ZKMsg::decode(datagram.data(), datagram.size(), fromDatagram, ZKUdpSocket::MaxDatagram),
        0u);
    expectSame(sent, fromDatagram);
}

TEST(ZKMsg, DecoderRefusesMalformedFrames)
{
    ZKMsg msg(0x10000104);
    msg.addInt32(1, 0);
    msg.addString(2, "ok");
    const std::vector<uint8_t> good = frameOf(msg);
    // 16 bytes come before the fields, then 9 for the number and 11 for the text. The rows below
    // rely on these positions: the length ends at byte 3, the count at 15, the first tag is at 20
    // and the text length ends at 33.
    ASSERT_EQ(good.size(), 36u);

    // A copy of the good frame with one byte changed, so that each such row has a single reason to
    // be refused.
    auto with = [&](size_t at, uint8_t byte) {
        std::vector<uint8_t> f = good;
        f[at] = byte;
        return f;
    };
    const std::vector<uint8_t> badUtf8Text = [] {
        ZKMsg m(1);
        m.addString(2, "ab");
        std::vector<uint8_t> f;
        m.encode(f);
        f[f.size() - 1] = 0xC0; // lone lead byte
        return f;
    }();
    // The true length is 36 - 4 = 32 = 0x20, so 0x21 claims a byte too many and 0x1F one too few.
    // 0x0B = 11 is less than the 12 bytes that the mark, the id and the count take by themselves.
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"trailing byte",
         [&] {
             auto f = good;
             f.push_back(0);
             return f;
         }()},
        {"wrong magic", with(4, 0x00)},
        {"length too long", with(3, 0x21)},
        {"length too short", with(3, 0x1F)},
        {"length below minimum", with(3, 0x0B)},
        {"field count too high", with(15, 0x03)},
        {"field count absurd", with(12, 0x7F)},
        {"unknown type tag", with(20, 0x99)},
        {"text length past end", with(33, 0x09)},
        {"bad boolean",
         [] {
             ZKMsg m(1);
             m.addBool(1, true);
             std::vector<uint8_t> f;
             m.encode(f);
             // The boolean is the last field, so its value is the last byte; anything other than 0
             // or 1 is refused.
             f.back() = 2;
             return f;
         }()},
        {"bad UTF-8", badUtf8Text},
    };
    for (const Case &c : cases) {
        // The output starts with an id of its own, so a decoder that stored the new id before it
        // had checked the whole frame would be caught.
        ZKMsg out(0xABCD);
        out.addInt32(1, 1);
        EXPECT_EQ(ZKMsg::decode(c.bytes.data(), c.bytes.size(), out), ZK_STATUS_MALFORMED)
            << c.name;
        EXPECT_EQ(out.id(), 0xABCDu) << c.name; // left as it was
    }
}

// The frame's text bytes are ZKString::toUtf8()'s, and they read back as fromUtf8() reads them.
TEST(ZKMsg, TextTravelsAsTheStringsOwnUtf8)
{
    const std::u16string ascii9 = u"abcdefghi";
    // Runs of ASCII of 7, 8 and 27 characters, and other characters right behind such runs. U+07FF
    // is the last character of two bytes, U+0800 the first of three and U+FFFF the last of three.
    const std::u16string cases[] = {
        u"",
        u"abcdefg",
        u"abcdefgh",
        ascii9 + ascii9 + ascii9,
        u"abcdefgh\u00FCabcdefgh\u4E2D",
        u"\u00FC\u0100\u07FF\u0800\uFFFF",
        u"abcdefg\U0001F600abcdefgh\U0010FFFF",
        u"\uFEFFbom first, kept",
        {u'a', 0xD800, u'b'},           // high surrogate alone
        {u'a', 0xDC00, 0xD800},         // low alone, high at the end
        {0xDBFF, 0xDFFF, 0xDC00, u'x'}, // a pair, then a low alone
    };
    for (const std::u16string &units : cases) {
        const ZKString text(units);
        ZKMsg msg(1);
        msg.addString(2, text);
        const std::vector<uint8_t> frame = frameOf(msg);
        // The expected bytes come from the string itself, so lone surrogates need no fixed form
        // here: the frame has to agree with toUtf8, whatever it writes for them.
        const std::string utf8 = text.toUtf8();
        // 16 bytes come before the field, and 9 before its text: the number (4), the type tag (1)
        // and the text length (4). The text therefore starts at byte 25.
        ASSERT_EQ(frame.size(), 16u + 9u + utf8.size());
        EXPECT_EQ(std::string(frame.begin() + 25, frame.end()), utf8);
        ZKMsg out;
        ASSERT_EQ(ZKMsg::decode(frame.data(), frame.size(), out), 0u);
        const ZKString back = out.findField(2)->value().toString();
        // The byte forms are compared, not the strings: UTF-8 has no valid form for a lone
        // surrogate, so the string read back may differ from the one sent.
        EXPECT_EQ(back.toUtf8(), utf8); // a leading U+FEFF stays too
    }

    // Strict UTF-8, after a run of ASCII too.
    const char *const refused[] = {
        "abcdefgh\xC0",             // lead byte alone
        "abcdefgh\xC0\xAF",         // overlong
        "abcdefgh\xE0\x80\xAF",     // overlong
        "abcdefgh\xED\xA0\x80",     // surrogate
        "abcdefgh\xF4\x90\x80\x80", // above U+10FFFF
        "abcdefgh\xF0\x9F\x98",     // cut short
        "abcdefgh\x80",             // continuation byte alone
        "abcdefg\xFF"
        "abcdefgh",
    };
    for (const char *bytes : refused) {
        ZKMsg msg(1);
        msg.addString(2, "");
        std::vector<uint8_t> frame = frameOf(msg);
        const size_t n = std::strlen(bytes);
        // The bytes are added behind an empty text, and both lengths are then set to match, so
        // only the text itself can be at fault. Nine bytes make a frame of 34 with the length 30;
        // each length stays below 256, so its last byte is enough.
        frame.insert(frame.end(), bytes, bytes + n);
        frame[24] = static_cast<uint8_t>(n);
        frame[3] = static_cast<uint8_t>(frame.size() - 4);
        ZKMsg out;
        EXPECT_EQ(ZKMsg::decode(frame.data(), frame.size(), out), ZK_STATUS_MALFORMED) << bytes;
    }
}

TEST(ZKMsg, TextAtTheSizeCap)
{
    const size_t cap = 64;
    // 25 bytes of frame before the text; a 3-byte character at the end decides.
    const ZKString fits(std::u16string(36, u'x') + u"\u4E2D");
    const ZKString over(std::u16string(37, u'x') + u"\u4E2D");
    ZKMsg msg(1);
    msg.addString(2, fits);
    std::vector<uint8_t> frame;
    ASSERT_EQ(msg.encode(frame, cap), 0u);
    EXPECT_EQ(frame.size(), cap);
    msg.getField(0).setValue(ZKValue(over));
    EXPECT_EQ(msg.encode(frame, cap), ZK_STATUS_INVALID_ARGUMENT);
    // The frame still held 64 bytes from the encode before, so a refused encode has to empty it.
    EXPECT_TRUE(frame.empty());
}

TEST(ZKMsg, SizeCapOnBothSides)
{
    ZKMsg big(1);
    // The data alone is as large as a datagram may be, so the bytes of the frame around it push it
    // over the limit.
    big.addBuffer(1, ZKBuffer(std::vector<uint8_t>(ZKUdpSocket::MaxDatagram)));
    std::vector<uint8_t> frame;
    EXPECT_EQ(big.encode(frame, ZKUdpSocket::MaxDatagram), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_TRUE(frame.empty());
    ASSERT_EQ(big.encode(frame), 0u);
    ZKMsg out;
    // The limit belongs to the call, not to the frame: the same bytes are refused with the
    // datagram limit and accepted with the default one.
    EXPECT_EQ(ZKMsg::decode(frame.data(), frame.size(), out, ZKUdpSocket::MaxDatagram),
              ZK_STATUS_MALFORMED);
    EXPECT_EQ(ZKMsg::decode(frame.data(), frame.size(), out), 0u);

    ZKMsg huge(1);
    huge.addBuffer(1, ZKBuffer(std::vector<uint8_t>(ZKMsg::MaxFrameSize)));
    EXPECT_EQ(huge.encode(frame), ZK_STATUS_INVALID_ARGUMENT);
}

TEST(ZKMsgSocket, BadFramesFailTheReceiveAndCloseTheConnection)
{
    ZKMsg msg(0x20000104);
    msg.addString(9, "user");
    const std::vector<uint8_t> good = frameOf(msg);
    std::vector<uint8_t> wrongType = good;
    wrongType[20] = 0x77;
    // The mark is right and only the length, 0x7FFFFFFF, is too large. No more bytes follow and
    // the connection stays open, so the header alone has to be enough for the refusal.
    std::vector<uint8_t> oversized = {0x7F, 0xFF, 0xFF, 0xFF, 0x5A, 0x4B, 0x4D, 0x31};
    std::vector<uint8_t> random(64);
    // The fixed seed gives the same bytes in each run.
    std::mt19937 rng(5);
    for (auto &b : random)
        b = static_cast<uint8_t>(rng());
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        bool closeAfter;
        unsigned status;
    } cases[] = {
        {"wrong type tag", wrongType, false, ZK_STATUS_MALFORMED},
        {"oversized", oversized, false, ZK_STATUS_MALFORMED},
        {"random bytes", random, false, ZK_STATUS_MALFORMED},
        {"disconnect mid-message", std::vector<uint8_t>(good.begin(), good.begin() + 12), true,
         ZK_STATUS_NOT_CONNECTED},
    };
    for (const Case &k : cases) {
        // A failed receive closes its connection, so each case needs a new one.
        Connection c;
        c.sendRaw(k.bytes);
        if (k.closeAfter)
            c.clientSide.close();
        ZKMsg received;
        EXPECT_EQ(c.serverSide.receive(received, 5000), k.status) << k.name;
        EXPECT_FALSE(c.serverSide.isConnected()) << k.name;
        // The peer sees the connection end.
        ZKMsg none;
        // A client that has closed its own end has nothing left to receive from, so that case is
        // left out.
        if (!k.closeAfter) {
            EXPECT_NE(c.clientSide.receive(none, 5000), 0u) << k.name;
        }
    }
}

TEST(ZKMsgSocket, FramesThatArriveTogetherOrInPiecesComeOutOneByOne)
{
    Connection c;
    ZKMsg a(0x30000001), b(0x30000002);
    a.addString(2, ZKString(NonAscii));
    b.addBuffer(3, ZKBuffer(std::vector<uint8_t>(40000, 7))); // larger than one read
    ZKMsg large(0x30000003);                                  // grows the buffer many times over
    std::vector<uint8_t> pattern(5 * 1024 * 1024 + 17);
    // i * 7 alone repeats every 256 bytes. Adding i >> 12 makes each block of 4096 bytes differ
    // from the next, so a block that was lost or moved is noticed.
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
    large.addBuffer(4, ZKBuffer(pattern));
    std::vector<uint8_t> both = frameOf(a);
    const std::vector<uint8_t> second = frameOf(b);
    both.insert(both.end(), second.begin(), second.end());
    c.sendRaw(both);
    // Three bytes end within the length field itself, so the receiver has to keep them until the
    // rest comes.
    c.sendRaw(std::vector<uint8_t>(second.begin(), second.begin() + 3)); // a third frame, begun
    ZKMsg got;
    ASSERT_EQ(c.serverSide.receive(got, 5000), 0u);
    expectSame(a, got);
    // The message is used again, so the fields of the one before must be gone.
    ASSERT_EQ(c.serverSide.receive(got, 5000), 0u);
    expectSame(b, got);
    c.sendRaw(std::vector<uint8_t>(second.begin() + 3, second.end()));
    ASSERT_EQ(c.serverSide.receive(got, 5000), 0u);
    expectSame(b, got);
    // A large frame with a small one right behind it, written from another thread as the
    // receiver reads.
    std::vector<uint8_t> tail = frameOf(large);
    const std::vector<uint8_t> first = frameOf(a);
    tail.insert(tail.end(), first.begin(), first.end());
    // This is more than 5 MiB and may not fit into the socket buffers. Sent from this thread it
    // could block for good, as nobody would be reading.
    std::thread writer([&] { c.sendRaw(tail); });
    ASSERT_EQ(c.serverSide.receive(got, 10000), 0u);
    writer.join();
    expectSame(large, got);
    // The small frame may have been read together with the end of the large one and must still be
    // handed out.
    ASSERT_EQ(c.serverSide.receive(got, 5000), 0u);
    expectSame(a, got);
}

TEST(ZKMsgSocket, AnAnnouncedFrameTakesMemoryOnlyAsItsBytesArrive)
{
    // Connections that announce the largest frame and then send nothing: each must cost
    // about one read's buffer, not the frame it announced.
    constexpr int Connections = 16;
    // The connections stay open until memory is measured, so that what each one holds counts.
    std::vector<std::unique_ptr<Connection>> open;
    const size_t before = residentBytes();
    for (int i = 0; i < Connections; ++i) {
        open.push_back(std::make_unique<Connection>());
        Connection &c = *open.back();
        // No frame here is ever completed, so the short time-out ends each receive and keeps the
        // loop quick.
        c.serverSide.setFrameTimeout(20);
        // The length field does not count its own four bytes, so this is the largest frame that is
        // allowed.
        c.sendRaw(headerAnnouncing(static_cast<uint32_t>(ZKMsg::MaxFrameSize - 4)));
        ZKMsg none;
        EXPECT_EQ(c.serverSide.receive(none, 5000), ZK_STATUS_TIMEOUT);
    }
    // The sizes are unsigned: if memory shrank, a plain subtraction would wrap to a huge number,
    // while taking the smaller value gives about 0.
    const size_t grown = residentBytes() - std::min(before, residentBytes());
    // 32 MiB over 16 connections allows 2 MiB for each.
    EXPECT_LT(grown, 32u * 1024 * 1024)
        << "for " << Connections << " announced frames of " << ZKMsg::MaxFrameSize << " bytes";
}

TEST(ZKMsgSocket, UnfinishedFramesShareTheBudget)
{
    // One budget of 1 MiB for both receiving ends, so what one holds is missing for the other.
    auto budget = std::make_shared<ZKMsgFrameBudget>(1024 * 1024);
    Connection small, large;
    small.serverSide.setFrameBudget(budget);
    large.serverSide.setFrameBudget(budget);

    // A frame within the budget, with the message it makes, comes through and gives its room
    // back.
    ZKMsg fits(0x30000001);
    fits.addBuffer(1, ZKBuffer(std::vector<uint8_t>(300 * 1024, 3)));
    std::thread writer([&] { small.sendRaw(frameOf(fits)); });
    ZKMsg got;
    EXPECT_EQ(small.serverSide.receive(got, 10000), 0u);
    writer.join();
    expectSame(fits, got);
    EXPECT_GT(budget->held(), 0u) << "the message handed out keeps its room";
    // The room of a message is returned by this call, not by the receive that handed it out.
    small.serverSide.messageDone();
    EXPECT_EQ(budget->held(), 0u);

    // One that needs more fails once its bytes pass the budget, and its connection closes.
    std::vector<uint8_t> tooMuch = headerAnnouncing(4 * 1024 * 1024);
    // The header announces 4 MiB and 2 MiB follow, twice the budget, so the limit is passed while
    // the frame is still incomplete.
    tooMuch.resize(2 * 1024 * 1024, 0);
    // The result of the send is not checked, because the receiver closes the connection while
    // bytes are still on their way.
    std::thread flood([&] { large.client->send(tooMuch.data(), tooMuch.size()); });
    EXPECT_EQ(large.serverSide.receive(got, 10000), ZK_STATUS_OUT_OF_MEMORY);
    EXPECT_FALSE(large.serverSide.isConnected());
    large.clientSide.close();
    flood.join();
    // The failed frame must have returned its room, or the other connection would run short.
    EXPECT_EQ(budget->held(), 0u);

    // The other connection goes on.
    small.sendRaw(frameOf(ZKMsg(0x30000002)));
    EXPECT_EQ(small.serverSide.receive(got, 5000), 0u);
    EXPECT_EQ(got.id(), 0x30000002u);
}

TEST(ZKMsgSocket, AFrameMustComeWholeWithinItsTimeOut)
{
    ZKMsg msg(0x20000104);
    msg.addString(9, "user");
    const std::vector<uint8_t> good = frameOf(msg);
    using std::chrono::milliseconds;
    // The frame goes out in three pieces: the first after a while, the others each after a
    // pause.
    struct Case {
        const char *name;
        int frameTimeoutMs;
        int firstByteAfterMs, pauseMs;
        int wholeWithinMs;
        unsigned status;
    } cases[] = {
        // Each pause fits the frame time-out; both together do not.
        {"header and rest together past the frame time-out", 600, 0, 400, -1, ZK_STATUS_TIMEOUT},
        {"well within the frame time-out", 10000, 0, 50, -1, 0},
        // The bound on the whole frame counts from the call, the wait for the first byte too.
        {"past the bound on the whole frame", 10000, 500, 100, 600, ZK_STATUS_TIMEOUT},
        {"within the bound on the whole frame", 10000, 50, 50, 5000, 0},
    };
    for (const Case &k : cases) {
        Connection c;
        c.serverSide.setFrameTimeout(k.frameTimeoutMs);
        // The receive runs on its own thread, so its clock is running while this thread spaces out
        // the pieces.
        auto received = std::async(std::launch::async, [&] {
            ZKMsg got;
            return c.serverSide.receive(got, 10000, k.wholeWithinMs);
        });
        std::this_thread::sleep_for(milliseconds(k.firstByteAfterMs));
        c.sendRaw(std::vector<uint8_t>(good.begin(), good.begin() + 1));
        std::this_thread::sleep_for(milliseconds(k.pauseMs));
        // This piece ends at byte 12, past the 8 bytes in front, so one pause falls into the
        // header and the other into the rest of the frame.
        c.sendRaw(std::vector<uint8_t>(good.begin() + 1, good.begin() + 12));
        std::this_thread::sleep_for(milliseconds(k.pauseMs));
        // Sent without a check, since in the rows that time out the receiver may have closed the
        // connection by now.
        c.client->send(good.data() + 12, good.size() - 12);
        EXPECT_EQ(received.get(), k.status) << k.name;
    }
}

TEST(ZKMsgSocket, StalledFrameAndSilentPeerTimeOut)
{
    ZKMsg msg(0x20000104);
    msg.addString(9, "user");
    const std::vector<uint8_t> good = frameOf(msg);
    {
        Connection c;
        c.serverSide.setFrameTimeout(50);
        c.sendRaw(std::vector<uint8_t>(good.begin(), good.begin() + 10)); // and then nothing
        ZKMsg received;
        // With -1 the wait for a first byte has no end, so only the frame time-out of 50 ms can
        // stop this call.
        EXPECT_EQ(c.serverSide.receive(received, -1), ZK_STATUS_TIMEOUT);
        EXPECT_FALSE(c.serverSide.isConnected());
    }
    {
        Connection c;
        ZKMsg received;
        // Here no byte arrives at all, and it is the wait of 20 ms for the first one that runs
        // out. The connection is closed just as for a frame that stalls.
        EXPECT_EQ(c.serverSide.receive(received, 20), ZK_STATUS_TIMEOUT);
        EXPECT_FALSE(c.serverSide.isConnected());
    }
}

TEST(ZKMsgSocket, SendRefusesTooLargeAndNeedsAConnection)
{
    ZKMsgSocket none;
    EXPECT_EQ(none.send(ZKMsg(1)), ZK_STATUS_NOT_CONNECTED);
    ZKMsg m;
    // Even with no time to wait, the missing connection is reported and not a time-out.
    EXPECT_EQ(none.receive(m, 0), ZK_STATUS_NOT_CONNECTED);

    Connection c;
    c.clientSide.setMaxFrameSize(100);
    ZKMsg big(1);
    big.addBuffer(1, ZKBuffer(std::vector<uint8_t>(200)));
    EXPECT_EQ(c.clientSide.send(big), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_TRUE(c.clientSide.isConnected()); // nothing went out; the connection stays
    // A small message over the same connection shows that none of the refused one was sent: stray
    // bytes in front would be taken for the start of this frame.
    ASSERT_EQ(c.clientSide.send(ZKMsg(0x30000001)), 0u);
    ZKMsg received;
    EXPECT_EQ(c.serverSide.receive(received, 5000), 0u);
    EXPECT_EQ(received.id(), 0x30000001u);
}
