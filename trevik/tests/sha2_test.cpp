// Tests of the SHA-2 digests: the published examples, split inputs and block boundaries.
#include "trevik/zk_sha2.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The high half of each byte comes first, as in the published digests: 0x1f gives '1' from the
// shift and 'f' from the mask.
std::string hex(const uint8_t *digest, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < size; ++i) {
        s += digits[digest[i] >> 4];
        s += digits[digest[i] & 15];
    }
    return s;
}

// One digest, used through its one-shot function and through its incremental interface
// fed in pieces of the given sizes (repeated until the message is used up).
struct Digest {
    const char *name;
    // In bytes. The hex text compared in the tests is twice as long.
    size_t size;
    std::function<void(const uint8_t *, uint32_t, uint8_t *)> oneShot;
    std::function<void(const std::vector<uint8_t> &, const std::vector<uint32_t> &, uint8_t *)>
        pieces;
};

// Binds the three steps of one context type into a single callable. The lambda holds copies of the
// function pointers, so it can be stored in the table below, and each call works on a fresh
// context.
template <class Ctx>
auto piecewise(void (*init)(Ctx *), void (*update)(Ctx *, const uint8_t *, uint32_t),
               void (*final)(Ctx *, uint8_t *))
{
    return
        [=](const std::vector<uint8_t> &message, const std::vector<uint32_t> &sizes, uint8_t *out) {
            Ctx ctx;
            init(&ctx);
            size_t done = 0;
            // For 1000 bytes and sizes {300, 0, 1} the pieces run 300, 0, 1 three times, which
            // makes 903, and then the last 97. At least one size must be above zero or the loop
            // would not end. An empty message gets no update call at all.
            for (size_t i = 0; done < message.size(); ++i) {
                const uint32_t n = std::min<uint32_t>(sizes[i % sizes.size()],
                                                      static_cast<uint32_t>(message.size() - done));
                update(&ctx, message.data() + done, n);
                done += n;
            }
            final(&ctx, out);
        };
}

// The order is part of the contract: the tests pick a digest by index, 0 for SHA-224 up to 3 for
// SHA-512, and list expected values in the same order.
const Digest digests[] = {
    {"SHA-224", SHA224_DIGEST_SIZE, sha224,
     piecewise<sha224_ctx>(sha224_init, sha224_update, sha224_final)},
    {"SHA-256", SHA256_DIGEST_SIZE, sha256,
     piecewise<sha256_ctx>(sha256_init, sha256_update, sha256_final)},
    {"SHA-384", SHA384_DIGEST_SIZE, sha384,
     piecewise<sha384_ctx>(sha384_init, sha384_update, sha384_final)},
    {"SHA-512", SHA512_DIGEST_SIZE, sha512,
     piecewise<sha512_ctx>(sha512_init, sha512_update, sha512_final)},
};

std::string oneShot(const Digest &d, const std::string &text)
{
    // Room for the longest digest, SHA-512. Shorter ones fill only the front, and hex reads no
    // more than d.size bytes.
    uint8_t out[64];
    d.oneShot(reinterpret_cast<const uint8_t *>(text.data()), static_cast<uint32_t>(text.size()),
              out);
    return hex(out, d.size);
}

// Gives 3, 10, 17 and so on, modulo 256. As 7 is odd, the values repeat only after 256 bytes, so
// neighbouring blocks differ and a skipped or swapped block changes the digest.
std::vector<uint8_t> sample(size_t length)
{
    std::vector<uint8_t> m(length);
    for (size_t i = 0; i < length; ++i)
        m[i] = static_cast<uint8_t>(i * 7 + 3);
    return m;
}

// 56 bytes, or 448 bits. With the marker byte and the 8-byte length that makes 65, one more than a
// 64-byte block holds, so a second block is needed.
const std::string twoBlocks448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// The same edge for 128-byte blocks: 112 bytes, a marker byte and a 16-byte length make 129.
const std::string twoBlocks896 = "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoi"
                                 "jklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

} // namespace

TEST(Sha2, FipsExamples)
{
    // For SHA-224 and SHA-256 this is exactly 15625 blocks, so the padding gets a block of its
    // own. For the wide digests it is 7812 blocks with 64 bytes left over.
    const std::string million(1000000, 'a');
    struct Case {
        int digest;
        // Points at the strings of this test, so the million bytes are not copied for each row.
        // The strings must outlive the table.
        const std::string *message;
        const char *expected;
    };
    const std::string empty;
    const std::string abc = "abc";
    const Case cases[] = {
        {0, &empty, "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f"},
        {0, &abc, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
        {0, &twoBlocks448, "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
        {0, &million, "20794655980c91d8bbb4c1ea97618a4bf03f42581948b2ee4ee7ad67"},
        {1, &empty, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {1, &abc, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {1, &twoBlocks448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {1, &million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {2, &empty,
         "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14"
         "898b95b"},
        {2, &abc,
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca13"
         "4c825a7"},
        {2, &twoBlocks896,
         "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa9"
         "1746039"},
        {2, &million,
         "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38ecc4ebae97ddd87"
         "f3d8985"},
        {3, &empty,
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d28"
         "77eec2f63b931bd47417a81a538327af927da3e"},
        {3, &abc,
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a"
         "3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {3, &twoBlocks896,
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec"
         "4b5433ac7d329eeb6dd26545e96e55b874be909"},
        {3, &million,
         "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce"
         "577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(oneShot(digests[c.digest], *c.message), c.expected)
            << digests[c.digest].name << " of " << c.message->size() << " bytes";
}

TEST(Sha2, TheSplitOfTheInputDoesNotMatter)
{
    const std::vector<uint8_t> message = sample(1000);
    const char *expected[] = {
        "23729dacbd480285c5c68439e2fe22ca5611a63cd6c14d2ec5ae2c85",
        "1e9bc38cbf860b9ec31918b065f9b52476c549a782e0e7990bed8ce3868d2371",
        "94c38db521ca733b8904c2d14b6e82d33dcfcc26e1318c579dbee1fc2f472019034e792263b9d46e90e700de2f"
        "6e7e91",
        "00e36fccf193e59697a92b5ab24666ce6326d7fa16bf10832d0991ddc591112e9dfa6a636950ed9c4d67344a76"
        "0654c2ff7785e1d60094d651038735b5dccabd",
    };
    // Sizes just under, at and over the block lengths of 64 and 128 reach the paths where buffered
    // bytes are topped up, are used up exactly or spill over. The zeros make update calls without
    // data, which must change nothing.
    const std::vector<std::vector<uint32_t>> splits = {
        {1000}, {1}, {63}, {64}, {65}, {1, 63, 64, 65}, {127, 128, 129}, {0, 200}, {300, 0, 1},
    };
    for (size_t d = 0; d < 4; ++d) {
        uint8_t out[64];
        // The one-shot result is checked against a fixed value first. Comparing only the two
        // interfaces with each other would miss an error they share.
        digests[d].oneShot(message.data(), 1000, out);
        EXPECT_EQ(hex(out, digests[d].size), expected[d]) << digests[d].name;
        for (const auto &split : splits) {
            digests[d].pieces(message, split, out);
            EXPECT_EQ(hex(out, digests[d].size), expected[d])
                << digests[d].name << " split " << split[0];
        }
    }
}

TEST(Sha2, OneOrTwoFinalBlocksAtTheBoundary)
{
    const std::vector<uint8_t> message = sample(128);
    struct Case {
        bool wide; // SHA-512 rather than SHA-256
        uint32_t length;
        // Blocks written by the final step: the rest of the message, one marker byte and the
        // length field. For SHA-256, 55 + 1 + 8 = 64 fits one block, 56 needs two, and 64 leaves
        // no rest and so needs one. For SHA-512, 111 + 1 + 16 = 128 fits and 112 does not.
        unsigned finalBlocks;
        const char *expected;
    };
    const Case cases[] = {
        {false, 55, 1, "e7313d333c272e639f790978283f9eb392e843d0f29b7016828bb1daa4aac70b"},
        {false, 56, 2, "4324d65f3c103567f5589c710bc08f8523f929a9272e3af36fc968e52abc6c27"},
        {false, 64, 1, "39e3d7b6b5d075d37d053ad89b24b41bef4f3c29760c84447cab3f3be1882241"},
        {true, 111, 1,
         "68cffa6d0d76f309c9ce0d35280939f8e25990c43b7b086ccdf709be35b07d4ddba599541ff2b1c19d34ea49a"
         "eafb9659adb7ac3c0b078bb30a22d57fc6687ef"},
        {true, 112, 2,
         "d0865c524d1dddf7c23b799c413f5adcd7caefd3f66a9b49750ec81066012c25a8bcf94ddea6dc52569167309"
         "7ca40e0101e897fc97218cfdb0704084e2bef4b"},
        {true, 128, 1,
         "99b16f17aa0b969a5b8f08f367719d516e330ccd2660b6f0688ec031dbc783de50a1cd185a2568dba75070a24"
         "03d17d4741d163578515dfd2ff756ddfe4d47b1"},
    };
    for (const Case &c : cases) {
        uint8_t out[64];
        const uint8_t *block;
        size_t blockSize;
        if (c.wide) {
            sha512_ctx ctx;
            sha512_init(&ctx);
            sha512_update(&ctx, message.data(), c.length);
            sha512_final(&ctx, out);
            EXPECT_EQ(hex(out, 64), c.expected) << c.length;
            // Reads the context after the final step, so that step must leave its padded block in
            // place. The pointer may be used only within this branch, as ctx ends with it.
            block = ctx.block;
            blockSize = SHA512_BLOCK_SIZE;
            // The length in bits ends the last block used by the final step.
            EXPECT_EQ(block[c.finalBlocks * blockSize - 1], static_cast<uint8_t>(c.length * 8))
                << c.length;
            // The next higher byte of the bit count. For 112 bytes the count is 896, or 0x380, so
            // the two blocks end in 0x03 0x80 at offsets 254 and 255.
            EXPECT_EQ(block[c.finalBlocks * blockSize - 2], static_cast<uint8_t>(c.length * 8 >> 8))
                << c.length;
        } else {
            sha256_ctx ctx;
            sha256_init(&ctx);
            sha256_update(&ctx, message.data(), c.length);
            sha256_final(&ctx, out);
            EXPECT_EQ(hex(out, 32), c.expected) << c.length;
            block = ctx.block;
            blockSize = SHA256_BLOCK_SIZE;
            // For 55 bytes the count is 440, or 0x1B8: 0xB8 at offset 63 and 0x01 at offset 62.
            // For 56 bytes the same field moves to the end of the second block.
            EXPECT_EQ(block[c.finalBlocks * blockSize - 1], static_cast<uint8_t>(c.length * 8))
                << c.length;
            EXPECT_EQ(block[c.finalBlocks * blockSize - 2], static_cast<uint8_t>(c.length * 8 >> 8))
                << c.length;
        }
    }
}

// Messages of 2^29 bytes and more need more than 32 bits of bit count. Hashing that much
// is pointless here: claim the bytes as processed and look at the length field written.
TEST(Sha2, LengthFieldHoldsLargeMessages)
{
    const uint8_t tail[3] = {1, 2, 3};
    uint8_t out[64];

    sha256_ctx small;
    sha256_init(&small);
    // Set after init, which starts the count at zero, and kept a multiple of the block size so
    // that it matches an empty buffer.
    small.tot_len = (5ull << 30); // 5 GiB of whole blocks
    sha256_update(&small, tail, 3);
    sha256_final(&small, out);
    // 42949672984, or 0xA00000018. A 32-bit count would lose the 0x0A and keep only 0x18.
    const uint64_t bits = ((5ull << 30) + 3) * 8;
    // The highest byte comes first: i = 3 shifts by 32 and expects 0x0A at offset 59, and i = 7
    // expects 0x18 at offset 63.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(small.block[56 + i], static_cast<uint8_t>(bits >> (56 - 8 * i))) << i;

    sha512_ctx wide;
    sha512_init(&wide);
    wide.tot_len = (1ull << 61) + 128; // 2^64 + 1024 bits: needs the upper half of the field
    sha512_update(&wide, tail, 3);
    sha512_final(&wide, out);
    // The total is 2^61 + 131 bytes, which is 2^64 + 1048 bits. The 1 closes the upper eight
    // bytes, and 1048 is 0x0418 in the lower ones.
    const uint8_t expected[16] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x04, 0x18};
    EXPECT_EQ(std::memcmp(wide.block + 112, expected, 16), 0);
}

TEST(Sha2, TransformTakesWholeBlocksOnly)
{
    const std::vector<uint8_t> message = sample(256);
    sha256_ctx a;
    sha256_ctx b;
    sha256_init(&a);
    sha256_init(&b);
    // The last argument counts blocks, not bytes, and is signed. Zero and negative counts must
    // leave the state as init made it, which the untouched b shows.
    sha256_transf(&a, message.data(), 0);
    sha256_transf(&a, message.data(), -3);
    EXPECT_EQ(std::memcmp(a.h, b.h, sizeof a.h), 0);
    // Two blocks in one call must equal two calls of one block each, with the caller moving the
    // pointer on by 64 bytes.
    sha256_transf(&a, message.data(), 2);
    sha256_transf(&b, message.data(), 1);
    sha256_transf(&b, message.data() + 64, 1);
    EXPECT_EQ(std::memcmp(a.h, b.h, sizeof a.h), 0);
    // Counting bytes is not done by the transform, so a direct caller gets no length for the
    // padding from it.
    EXPECT_EQ(a.tot_len, 0u); // the state only

    sha512_ctx c;
    sha512_ctx d;
    sha512_init(&c);
    sha512_init(&d);
    sha512_transf(&c, message.data(), 2);
    sha512_transf(&d, message.data(), 1);
    // The wide digest has blocks of 128 bytes, so the 256-byte sample is exactly two of them.
    sha512_transf(&d, message.data() + 128, 1);
    EXPECT_EQ(std::memcmp(c.h, d.h, sizeof c.h), 0);
}
