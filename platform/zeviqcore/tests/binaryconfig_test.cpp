// Tests of the binary configuration file and configuration keys.
#include "zeviq/ZKBinaryConfigFile.h"
#include "zeviq/ZKFileInfo.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <iterator>
#include <set>

using namespace zeviq;

namespace {

// Builds a tree with many value types, a nested key and, after it, a key with nothing in it. The
// UUID is new on each call, so two sample trees are not equal; a test must compare against the one
// it wrote.
ZKBinaryConfigFile sampleTree()
{
    ZKBinaryConfigFile tree;
    tree.setValue("PRODUCT_NAME", "Members");
    tree.setValue("PRODUCT_MAJOR_VERSION", 4);
    ZKConfigKey *card = tree.findOrCreateKey("card");
    card->setValue("opaque", true);
    card->setValue("width", 85.6);
    card->setValue("text", ZKString("Caf\xC3\xA9 ${name}"));
    card->setValue("size", static_cast<short>(-12));
    // The largest uint64_t, which would come back as -1 if it passed through a signed type.
    card->setValue("big", 0xFFFFFFFFFFFFFFFFull);
    card->setValue("ratio", 0.5f);
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    card->setValue("imagedata", ZKBuffer("\x00\xFF\x10", 3));
    card->setValue("id", ZKUUID::generate());
    card->setValue("born", ZKDate(29, 2, 2004));
    card->setValue("price", ZKMoney(int64_t{1999}));
    card->setValue("seen", ZKLocalTime(2026, 12, 27, 13, 45, 10));
    card->setValue("stamp", ZKTime::fromMicroseconds(1234567890123456));
    card->setValue("nothing", ZKValue());
    card->findOrCreateKey("deeper")->setValue("x", 1u);
    tree.findOrCreateKey("back");
    return tree;
}

// Walks both trees by index, so a changed order fails as well as a changed value. The counts are
// asserted before each loop because the loops index both trees. A failed ASSERT leaves only this
// call, and the caller goes on.
void expectSameTree(const ZKConfigKey &a, const ZKConfigKey &b)
{
    EXPECT_EQ(a.name(), b.name());
    ASSERT_EQ(a.getValueCount(), b.getValueCount());
    for (int i = 0; i < a.getValueCount(); ++i) {
        EXPECT_EQ(a.getValueName(i), b.getValueName(i));
        // The type is checked apart from the value, so that a number read back in another width is
        // noticed even if the two compare equal.
        EXPECT_EQ(a.getValue(i).type(), b.getValue(i).type()) << a.getValueName(i);
        EXPECT_TRUE(a.getValue(i) == b.getValue(i)) << a.getValueName(i);
    }
    ASSERT_EQ(a.getKeyCount(), b.getKeyCount());
    for (int i = 0; i < a.getKeyCount(); ++i)
        expectSameTree(*a.getKey(i), *b.getKey(i));
}

// A file around a hand-made body, with a correct digest, so that only the body is wrong.
std::string wrap(const std::string &body)
{
    // The layout is 8 header bytes, the body length in 8 bytes with the highest first, the body,
    // and a 16-byte digest of the body alone. The explicit 8 keeps the zero bytes in the header. A
    // body of 300 bytes ends its length field in 0x01 0x2C.
    std::string out("ZKCF\x01\0\0\0", 8);
    for (int s = 56; s >= 0; s -= 8)
        out.push_back(static_cast<char>(static_cast<uint64_t>(body.size()) >> s));
    out += body;
    unsigned char sum[16];
    crypto_generichash(sum, 16, reinterpret_cast<const unsigned char *>(body.data()), body.size(),
                       nullptr, 0);
    out.append(reinterpret_cast<const char *>(sum), 16);
    return out;
}

// Four bytes, the highest first, as the counts and lengths in a body are written: 50 becomes 00 00
// 00 32.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

} // namespace

TEST(ZKBinaryConfigFile, EveryValueTypeAndTheTreeOrderRoundTrip)
{
    zktest::TempFolder tmp;
    ZKBinaryConfigFile tree = sampleTree();
    ASSERT_EQ(tree.writeToFile(tmp.file("p.card")), 0u);

    ZKBinaryConfigFile back(tmp.file("p.card"), true, 1024, false);
    ASSERT_TRUE(back.isLoaded());
    expectSameTree(tree, back);
    EXPECT_EQ(back.getValueName(0), "PRODUCT_NAME");
    // The text holds a two-byte UTF-8 character and a ${name} that must come back as it was
    // written, not replaced.
    EXPECT_EQ(back.findKey("card")->getString("text"), ZKString("Caf\xC3\xA9 ${name}"));
    EXPECT_EQ(back.findKey("card")->findKey("deeper")->getInteger("x"), 1);
    EXPECT_EQ(back.getInteger("missing", -3), -3);
    EXPECT_EQ(back.findKey("nokey"), nullptr);

    // Small read blocks give the same tree.
    ZKBinaryConfigFile smallBlocks(tmp.file("p.card"), true, 7, false);
    // Blocks of 7 bytes are shorter than the 8-byte header, so fields are split across reads.
    expectSameTree(tree, smallBlocks);
}

TEST(ZKBinaryConfigFile, TheFuzzSeedsAreSoundFiles)
{
    // A seed that cannot be opened reads as an empty string, which then fails the comparison with
    // wrap and the decoding.
    auto seed = [](const char *name) {
        std::ifstream in(std::string(ZK_TEST_SOURCE_DIR) +
                             "/platform/zeviqcore/fuzz/corpus/binary_config_fuzz/" + name,
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each body alone, and wrapped as a file; the file written again is the same bytes.
    for (const char *kind : {"every-value-type", "empty"}) {
        const std::string body = seed((std::string(kind) + "-body").c_str());
        const std::string file = seed((std::string(kind) + "-file").c_str());
        // Ties wrap to the real file format: if the two drift apart, the tests built on wrap no
        // longer reach the body decoder.
        EXPECT_EQ(wrap(body), file) << kind;
        ZKConfigKey tree;
        ASSERT_TRUE(ZKBinaryConfigFile::decode(file, tree)) << kind;
        EXPECT_EQ(ZKBinaryConfigFile::encode(tree), file) << kind;
    }
    ZKConfigKey tree;
    ASSERT_TRUE(ZKBinaryConfigFile::decode(seed("every-value-type-file"), tree));
    std::set<int> types;
    for (int i = 0; i < tree.getValueCount(); ++i)
        types.insert(tree.getValue(i).type());
    EXPECT_EQ(types.size(), 19u); // every type that has a byte form
    EXPECT_EQ(tree.getKeyCount(), 2);
}

TEST(ZKBinaryConfigFile, WriteBackAndReplace)
{
    zktest::TempFolder tmp;
    {
        // The inner block ends the life of f before the file is opened again. Nothing here calls
        // writeToFile, so the values can only be found below if f saved them itself.
        ZKBinaryConfigFile f(tmp.file("w.card"), true, 1024, true);
        EXPECT_FALSE(f.isLoaded()); // no file yet
        f.setValue("a", 1);
        // The second call changes both value and type under the same name, and the count below
        // stays at 2.
        f.setValue("a", ZKString("replaced in place"));
        f.setValue("b", 2);
    }
    ZKBinaryConfigFile back(tmp.file("w.card"));
    ASSERT_TRUE(back.isLoaded());
    EXPECT_EQ(back.getValueCount(), 2);
    EXPECT_EQ(back.getString("a"), "replaced in place");
    EXPECT_TRUE(back.removeValue("a"));
    EXPECT_FALSE(back.valueExists("a"));
}

TEST(ZKBinaryConfigFile, CutShortOrGarbledFilesDoNotLoad)
{
    const std::string good = ZKBinaryConfigFile::encode(sampleTree());
    ZKBinaryConfigFile tree;
    // Fills the tree first, so that the first failed decode below has something to clear away.
    ASSERT_TRUE(ZKBinaryConfigFile::decode(good, tree));
    // Tries each shorter length, from nothing at all to one byte short. A failed decode must leave
    // no part of a tree behind.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(ZKBinaryConfigFile::decode(good.substr(0, n), tree)) << "cut at " << n;
        EXPECT_EQ(tree.getValueCount() + tree.getKeyCount(), 0);
    }
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // XOR with a nonzero number always changes the byte, so header, length, body and digest
        // are each hit in turn.
        bad[i] = static_cast<char>(bad[i] ^ 0x5A);
        EXPECT_FALSE(ZKBinaryConfigFile::decode(bad, tree)) << "byte " << i;
    }
    EXPECT_FALSE(ZKBinaryConfigFile::decode(good + "x", tree));

    // Bodies that pass the digest but lie about their contents.
    std::string nested;
    // Each turn writes no values, one key and its one-letter name, going down 100 levels.
    for (int i = 0; i < 100; ++i)
        nested += be32(0) + be32(1) + be32(1) + "k";
    const std::string bodies[] = {
        be32(0xFFFFFFFF),                                      // more values than bytes
        be32(1) + be32(0x7FFFFFFF) + "n",                      // name longer than the file
        be32(1) + be32(1) + "n" + "\x99" + be32(0),            // unknown type code
        be32(1) + be32(1) + "n" + "\x42" + be32(50) + "short", // text past the end
        be32(0) + be32(0) + "trailing",                        // bytes after the tree
        nested,                                                // too deep
    };
    for (const std::string &body : bodies)
        EXPECT_FALSE(ZKBinaryConfigFile::decode(wrap(body), tree)) << &body - bodies;
    // The smallest body, with no values and no keys, is accepted. So wrap itself makes loadable
    // files, and the failures above come from the bodies.
    EXPECT_TRUE(ZKBinaryConfigFile::decode(wrap(be32(0) + be32(0)), tree));

    zktest::TempFolder tmp;
    tmp.write("cut.card", good.substr(0, good.size() / 2));
    ZKBinaryConfigFile f(tmp.file("cut.card"));
    EXPECT_FALSE(f.isLoaded());
    // The constructor returns nothing, so the reason for a failed load is read from the last
    // error.
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_MALFORMED);
    EXPECT_EQ(f.getValueCount(), 0);
}

TEST(ZKConfigKey, NamesStillFindTheirEntriesAfterRemovalsAndCopies)
{
    ZKConfigKey root;
    for (const char *name : {"a", "b", "c", "d"}) {
        root.setValue(name, ZKString(name));
        root.findOrCreateKey(name)->setValue("own", ZKString(name));
    }
    // Removing "b" moves "c" and "d" down one place, so a lookup by name that kept the old
    // positions would return the wrong entry.
    EXPECT_TRUE(root.removeValue("b"));
    EXPECT_TRUE(root.removeKey("a"));
    EXPECT_FALSE(root.removeKey("a"));

    // Copied and assigned after the removals, so both ways of copying start from entries that have
    // already moved.
    ZKConfigKey copy(root);
    ZKConfigKey assigned;
    assigned = root;
    for (const ZKConfigKey *k : {&root, &copy, &assigned}) {
        EXPECT_EQ(k->getValueCount(), 3);
        EXPECT_EQ(k->getValueName(1), "c");
        for (const char *name : {"a", "c", "d"})
            EXPECT_EQ(k->getString(name), name);
        EXPECT_FALSE(k->valueExists("b"));
        ASSERT_EQ(k->getKeyCount(), 3);
        EXPECT_EQ(k->findKey("a"), nullptr);
        for (const char *name : {"b", "c", "d"}) {
            ASSERT_NE(k->findKey(name), nullptr);
            EXPECT_EQ(k->findKey(name)->getString("own"), name);
        }
        // Compares addresses: index and name must lead to the same key object, not to equal ones.
        EXPECT_EQ(k->getKey(0), k->findKey("b"));
    }
    // A copy's keys are its own.
    copy.findKey("d")->setValue("own", ZKString("changed"));
    EXPECT_EQ(root.findKey("d")->getString("own"), "d");
    // Setting a name that is already there keeps its place, so "c" stays at index 1 and the count
    // at 3.
    root.setValue("c", ZKString("again"));
    EXPECT_EQ(root.getValueCount(), 3);
    EXPECT_EQ(root.getValueName(1), "c");
    root.clear();
    EXPECT_FALSE(root.valueExists("c"));
    EXPECT_EQ(root.findKey("b"), nullptr);
}
