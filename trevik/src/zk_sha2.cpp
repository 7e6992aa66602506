// SHA-224, SHA-256, SHA-384 and SHA-512.
#include "trevik/zk_sha2.h"

#include <cstring>

namespace {

// SHA-224 uses this table too. transform adds entry i in round i, so the length has to equal
// Family256::rounds.
constexpr uint32_t k256[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The upper 32 bits of the first 64 entries equal the k256 entry at the same index, as in
// 0x428a2f98d728ae22 and 0x428a2f98, which gives a quick check after an edit.
constexpr uint64_t k512[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc,
    0x3956c25bf348b538, 0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118,
    0xd807aa98a3030242, 0x12835b0145706fbe, 0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2,
    0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235, 0xc19bf174cf692694,
    0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5,
    0x983e5152ee66dfab, 0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4,
    0xc6e00bf33da88fc2, 0xd5a79147930aa725, 0x06ca6351e003826f, 0x142929670a0e6e70,
    0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed, 0x53380d139d95b3df,
    0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30,
    0xd192e819d6ef5218, 0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8,
    0x19a4c116b8d2d0c8, 0x1e376c085141ab53, 0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8,
    0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373, 0x682e6ff3d6b2b8a3,
    0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b,
    0xca273eceea26619c, 0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178,
    0x06f067aa72176fba, 0x0a637dc5a2c898a6, 0x113f9804bef90dae, 0x1b710b35131c471b,
    0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc, 0x431d67c49c100d4c,
    0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817,
};

// All eight words matter although SHA-224 outputs seven, because the eighth still takes part in
// the rounds.
constexpr uint32_t init224[8] = {0xc1059ed8, 0x367cd507, 0x3070dd17, 0xf70e5939,
                                 0xffc00b31, 0x68581511, 0x64f98fa7, 0xbefa4fa4};
constexpr uint32_t init256[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr uint64_t init384[8] = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17,
                                 0x152fecd8f70e5939, 0x67332667ffc00b31, 0x8eb44a8768581511,
                                 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
constexpr uint64_t init512[8] = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b,
                                 0xa54ff53a5f1d36f1, 0x510e527fade682d1, 0x9b05688c2b3e6c1f,
                                 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};

template <class Word>
constexpr Word rotr(Word x, unsigned n)
{
    // n must lie between 1 and the word's width minus 1, since a shift by the full width is
    // undefined. For a 32-bit word, rotr(1, 2) gives 0x40000000.
    return (x >> n) | (x << (sizeof(Word) * 8 - n));
}

template <class Word>
Word loadBig(const uint8_t *p)
{
    // Built byte by byte, so p needs no alignment and the host's byte order does not matter: bytes
    // 12 34 56 78 (hex) give 0x12345678.
    Word w = 0;
    for (size_t i = 0; i < sizeof(Word); ++i)
        w = (w << 8) | p[i];
    return w;
}

template <class Word>
void storeBig(Word w, uint8_t *p)
{
    // Goes from the last byte to the first, because the low byte of w is the one taken off each
    // time. The test comes before the decrement takes effect, so the unsigned index ends cleanly
    // after 0.
    for (size_t i = sizeof(Word); i-- > 0;) {
        p[i] = static_cast<uint8_t>(w);
        w >>= 8;
    }
}

// The parameters of the two families: word, block size, rounds, constants, rotations.
struct Family256 {
    using Word = uint32_t;
    using Context = sha256_ctx;
    static constexpr unsigned block = SHA256_BLOCK_SIZE;
    static constexpr unsigned rounds = 64;
    // Size of the message length field at the end of the padding. finish uses it both to choose
    // between one and two final blocks and to decide whether an upper length half is written.
    static constexpr unsigned lengthBytes = 8;
    static const Word *constants() { return k256; }
    static Word bigSigma0(Word x) { return rotr(x, 2) ^ rotr(x, 13) ^ rotr(x, 22); }
    static Word bigSigma1(Word x) { return rotr(x, 6) ^ rotr(x, 11) ^ rotr(x, 25); }
    static Word smallSigma0(Word x) { return rotr(x, 7) ^ rotr(x, 18) ^ (x >> 3); }
    static Word smallSigma1(Word x) { return rotr(x, 17) ^ rotr(x, 19) ^ (x >> 10); }
};

struct Family512 {
    using Word = uint64_t;
    using Context = sha512_ctx;
    static constexpr unsigned block = SHA512_BLOCK_SIZE;
    static constexpr unsigned rounds = 80;
    static constexpr unsigned lengthBytes = 16;
    static const Word *constants() { return k512; }
    static Word bigSigma0(Word x) { return rotr(x, 28) ^ rotr(x, 34) ^ rotr(x, 39); }
    static Word bigSigma1(Word x) { return rotr(x, 14) ^ rotr(x, 18) ^ rotr(x, 41); }
    static Word smallSigma0(Word x) { return rotr(x, 1) ^ rotr(x, 8) ^ (x >> 7); }
    static Word smallSigma1(Word x) { return rotr(x, 19) ^ rotr(x, 61) ^ (x >> 6); }
};

// Runs the compression function over blockCount consecutive blocks and changes only ctx->h. The
// counters len and tot_len belong to update and finish, so code that calls this directly gets no
// length accounting. A count of 0 or less does nothing, which update relies on when no whole block
// follows the buffered one.
template <class F>
void transform(typename F::Context *ctx, const uint8_t *message, int32_t blockCount)
{
    using Word = typename F::Word;
    const Word *k = F::constants();
    for (int32_t n = 0; n < blockCount; ++n) {
        // Widened before the multiplication, so that the offset is computed in size_t and not in
        // 32 bits.
        const uint8_t *block = message + static_cast<size_t>(n) * F::block;
        Word w[F::rounds];
        // The first sixteen schedule words are the block itself, read as big-endian words.
        for (unsigned i = 0; i < 16; ++i)
            w[i] = loadBig<Word>(block + i * sizeof(Word));
        // Needs ascending order, since each word is made from words 2, 7, 15 and 16 places back.
        // The first one, w[16], reads w[14], w[9], w[1] and w[0].
        for (unsigned i = 16; i < F::rounds; ++i)
            w[i] = F::smallSigma1(w[i - 2]) + w[i - 7] + F::smallSigma0(w[i - 15]) + w[i - 16];

        // The rounds work on a copy, because the state from before the block is needed again after
        // them.
        Word v[8];
        std::memcpy(v, ctx->h, sizeof v);
        for (unsigned i = 0; i < F::rounds; ++i) {
            const Word choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const Word majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            // Both sums must be taken before the shift below, which overwrites the words they
            // read. The shift itself runs from v[7] down to v[0], so that each word is read before
            // it is replaced. Sums wrap modulo the word size, as the algorithm requires.
            const Word t1 = v[7] + F::bigSigma1(v[4]) + choose + k[i] + w[i];
            const Word t2 = F::bigSigma0(v[0]) + majority;
            v[7] = v[6];
            v[6] = v[5];
            v[5] = v[4];
            v[4] = v[3] + t1;
            v[3] = v[2];
            v[2] = v[1];
            v[1] = v[0];
            v[0] = t1 + t2;
        }
        // Adds the block's result to the state it started from, and the next block starts from
        // that sum. This makes the order of the blocks significant.
        for (unsigned i = 0; i < 8; ++i)
            ctx->h[i] += v[i];
    }
}

template <class F>
void init(typename F::Context *ctx, const typename F::Word *initial)
{
    // Copies as many bytes as ctx->h holds, so initial must supply a full state of eight words.
    // The block buffer needs no clearing, because bytes beyond len are written before they are
    // read. finish does not reset the context, so a new message needs init again.
    std::memcpy(ctx->h, initial, sizeof ctx->h);
    ctx->tot_len = 0;
    ctx->len = 0;
}

// Whole blocks of the message are compressed straight from the caller's memory.
template <class F>
void update(typename F::Context *ctx, const uint8_t *message, uint32_t length)
{
    // Keeps an empty piece, which may come with a null pointer, away from memcpy.
    if (length == 0)
        return;
    // len stays below F::block between calls, so there is room for at least one byte. With 64-byte
    // blocks, len 60 and length 200, first is 4, rest is 196, blocks is 3 and left is 4.
    const uint32_t room = F::block - ctx->len;
    const uint32_t first = length < room ? length : room;
    std::memcpy(ctx->block + ctx->len, message, first);
    // Compared with the room left, not as a sum that a length near 2^32 would wrap.
    if (length < room) {
        ctx->len += length;
        return;
    }
    const uint32_t rest = length - first;
    const uint32_t blocks = rest / F::block;
    const uint8_t *tail = message + first;
    // The buffered block holds the earlier bytes, so it has to be compressed before the blocks
    // that follow it in the caller's memory.
    transform<F>(ctx, ctx->block, 1);
    transform<F>(ctx, tail, static_cast<int32_t>(blocks));
    const uint32_t left = rest % F::block;
    std::memcpy(ctx->block, tail + static_cast<size_t>(blocks) * F::block, left);
    // len counts the bytes still waiting and tot_len those already compressed; finish adds the
    // two. In the example above tot_len grows by 4 * 64 = 256, the extra block being the buffered
    // one.
    ctx->len = left;
    ctx->tot_len += (static_cast<uint64_t>(blocks) + 1) * F::block;
}

// Pads with 0x80, zeros and the message length in bits, big-endian, in the length field
// that FIPS 180-2 gives (64 bits for SHA-224/256, 128 for SHA-384/512), so that messages
// of any length hash correctly.
template <class F>
void finish(typename F::Context *ctx, uint8_t *digest, unsigned words)
{
    // One block is enough if the 0x80 byte and the length field still fit behind the data. With
    // 64-byte blocks that holds up to len 55; from 56 on a second block is needed, so ctx->block
    // must have room for two.
    const unsigned blocks = ctx->len <= F::block - F::lengthBytes - 1 ? 1 : 2;
    const unsigned end = blocks * F::block;
    // Must come before the 0x80 is stored, or it would wipe that byte out.
    std::memset(ctx->block + ctx->len, 0, end - ctx->len);
    ctx->block[ctx->len] = 0x80;
    // The bit count is bytes * 8. The shift by 3 pushes the top three bits out of 64, and the
    // shift by 61 recovers them for the upper half. That half is written only where the field has
    // 16 bytes; in a 64-byte block with len 55 it would overwrite message bytes and the 0x80.
    const uint64_t bytes = ctx->tot_len + ctx->len;
    storeBig<uint64_t>(bytes << 3, ctx->block + end - 8);
    if (F::lengthBytes == 16)
        storeBig<uint64_t>(bytes >> 61, ctx->block + end - 16);
    transform<F>(ctx, ctx->block, static_cast<int32_t>(blocks));
    // Writing fewer than eight words is how the shorter digests are cut: 7 words of 4 bytes make
    // 28 bytes for SHA-224, and 6 words of 8 make 48 for SHA-384. digest must have room for them.
    for (unsigned i = 0; i < words; ++i)
        storeBig(ctx->h[i], digest + i * sizeof(typename F::Word));
}

} // namespace

extern "C" {

void sha256_transf(sha256_ctx *ctx, const uint8_t *message, int32_t blockCount)
{
    transform<Family256>(ctx, message, blockCount);
}

void sha512_transf(sha512_ctx *ctx, const uint8_t *message, int32_t blockCount)
{
    transform<Family512>(ctx, message, blockCount);
}

void sha224_init(sha224_ctx *ctx) { init<Family256>(ctx, init224); }
void sha224_update(sha224_ctx *ctx, const uint8_t *message, uint32_t length)
{
    update<Family256>(ctx, message, length);
}
void sha224_final(sha224_ctx *ctx, uint8_t *digest) { finish<Family256>(ctx, digest, 7); }

void sha256_init(sha256_ctx *ctx) { init<Family256>(ctx, init256); }
void sha256_update(sha256_ctx *ctx, const uint8_t *message, uint32_t length)
{
    update<Family256>(ctx, message, length);
}
void sha256_final(sha256_ctx *ctx, uint8_t *digest) { finish<Family256>(ctx, digest, 8); }

void sha384_init(sha384_ctx *ctx) { init<Family512>(ctx, init384); }
void sha384_update(sha384_ctx *ctx, const uint8_t *message, uint32_t length)
{
    update<Family512>(ctx, message, length);
}
void sha384_final(sha384_ctx *ctx, uint8_t *digest) { finish<Family512>(ctx, digest, 6); }

void sha512_init(sha512_ctx *ctx) { init<Family512>(ctx, init512); }
void sha512_update(sha512_ctx *ctx, const uint8_t *message, uint32_t length)
{
    update<Family512>(ctx, message, length);
}
void sha512_final(sha512_ctx *ctx, uint8_t *digest) { finish<Family512>(ctx, digest, 8); }

void sha224(const uint8_t *message, uint32_t length, uint8_t *digest)
{
    sha224_ctx ctx;
    sha224_init(&ctx);
    sha224_update(&ctx, message, length);
    sha224_final(&ctx, digest);
}

void sha256(const uint8_t *message, uint32_t length, uint8_t *digest)
{
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, message, length);
    sha256_final(&ctx, digest);
}

void sha384(const uint8_t *message, uint32_t length, uint8_t *digest)
{
    sha384_ctx ctx;
    sha384_init(&ctx);
    sha384_update(&ctx, message, length);
    sha384_final(&ctx, digest);
}

void sha512(const uint8_t *message, uint32_t length, uint8_t *digest)
{
    sha512_ctx ctx;
    sha512_init(&ctx);
    sha512_update(&ctx, message, length);
    sha512_final(&ctx, digest);
}

} // extern "C"
