// Tests of JSON documents: the reader, the writer and round trips through files.
#include "pomrel/JsonFile.h"
#include "pomrel/JsonValue.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using json::JsonArray;
using json::JsonFile;
using json::JsonNode;
using json::JsonObject;
using json::JsonValue;
using zeviq::ZKString;
using zeviq::ZKValue;

namespace {

class JsonFileTest : public ::testing::Test {
protected:
    ZKString path(const char *name) const { return ZKString(m_dir.file(name)); }
    std::string read(const char *name) const { return m_dir.read(name); }
    void write(const char *name, const std::string &bytes) const { m_dir.write(name, bytes); }

    zktest::TempFolder m_dir;
};

JsonArray *asArray(JsonNode *node)
{
    return node && node->type() == JsonNode::TYPE_ARRAY ? static_cast<JsonArray *>(node) : nullptr;
}

JsonObject *asObject(JsonNode *node)
{
    return node && node->type() == JsonNode::TYPE_OBJECT ? static_cast<JsonObject *>(node)
                                                         : nullptr;
}

const ZKValue *valueOf(JsonNode *node)
{
    return node && node->type() == JsonNode::TYPE_VALUE ? &static_cast<JsonValue *>(node)->value()
                                                        : nullptr;
}

// Two trees are equal when they have the same shape, names and values.
bool sameTree(JsonNode *a, JsonNode *b)
{
    if (!a || !b)
        return a == b;
    if (a->type() != b->type())
        return false;
    if (a->type() == JsonNode::TYPE_VALUE)
        return *valueOf(a) == *valueOf(b);
    if (a->type() == JsonNode::TYPE_ARRAY) {
        JsonArray *x = asArray(a), *y = asArray(b);
        if (x->size() != y->size())
            return false;
        for (int i = 0; i < static_cast<int>(x->size()); ++i)
            if (!sameTree(x->get(i), y->get(i)))
                return false;
        return true;
    }
    JsonObject *x = asObject(a), *y = asObject(b);
    const zeviq::ZKStringArray keys = x->keys();
    if (keys.size() != y->keys().size())
        return false;
    for (int i = 0; i < keys.size(); ++i)
        if (!sameTree(x->get(keys.get(i)), y->get(keys.get(i))))
            return false;
    return true;
}

// The text value at `index` of the root array.
ZKString element(const JsonFile &file, int index)
{
    JsonArray *array = asArray(file.getRootNode());
    const ZKValue *v = array ? valueOf(array->get(index)) : nullptr;
    return v ? v->toString() : ZKString("<none>");
}

} // namespace

TEST(JsonReader, TextsWithoutARootContainerFail)
{
    JsonFile file;
    for (const char *text : {"", "   ", "  42", "\"a\"", "true"}) {
        EXPECT_FALSE(file.loadFromString(text)) << text;
        EXPECT_EQ(file.getRootNode(), nullptr) << text;
    }
}

TEST(JsonReader, EmptyContainers)
{
    JsonFile file;
    for (const char *text : {"{}", "{ }", " \r\n{\t}"}) {
        ASSERT_TRUE(file.loadFromString(text)) << text;
        ASSERT_NE(asObject(file.getRootNode()), nullptr) << text;
        EXPECT_EQ(asObject(file.getRootNode())->keys().size(), 0) << text;
    }
    for (const char *text : {"[]", "[\t]"}) {
        ASSERT_TRUE(file.loadFromString(text)) << text;
        ASSERT_NE(asArray(file.getRootNode()), nullptr) << text;
        EXPECT_EQ(asArray(file.getRootNode())->size(), 0u) << text;
    }
}

TEST(JsonReader, BareTokensAreTextsExceptTheThreeLiterals)
{
    JsonFile file;
    ASSERT_TRUE(file.loadFromString("[1, 2]"));
    ASSERT_EQ(asArray(file.getRootNode())->size(), 2u);
    EXPECT_EQ(valueOf(asArray(file.getRootNode())->get(0))->type(), ZKValue::TypeText);
    EXPECT_EQ(element(file, 0), ZKString("1"));
    EXPECT_EQ(element(file, 1), ZKString("2"));

    ASSERT_TRUE(file.loadFromString("[true, Null, x, FALSE]"));
    JsonArray *array = asArray(file.getRootNode());
    EXPECT_EQ(*valueOf(array->get(0)), ZKValue(true));
    EXPECT_TRUE(valueOf(array->get(1))->isEmpty());
    EXPECT_EQ(*valueOf(array->get(2)), ZKValue("x"));
    EXPECT_EQ(*valueOf(array->get(3)), ZKValue(false));

    // Numbers are never converted, however large.
    ASSERT_TRUE(file.loadFromString("[1e999999, -123456789012345678901234567890, 0x1F]"));
    EXPECT_EQ(element(file, 0), ZKString("1e999999"));
    EXPECT_EQ(element(file, 1), ZKString("-123456789012345678901234567890"));
    EXPECT_EQ(element(file, 2), ZKString("0x1F"));

    // Two commas in a row hold an empty text.
    ASSERT_TRUE(file.loadFromString("[1,,2]"));
    ASSERT_EQ(asArray(file.getRootNode())->size(), 3u);
    EXPECT_EQ(element(file, 1), ZKString(""));
    EXPECT_EQ(element(file, 2), ZKString("2"));
}

TEST(JsonReader, RepeatedMemberKeepsTheLastValue)
{
    JsonFile file;
    ASSERT_TRUE(file.loadFromString("{\"a\": 1, \"a\": 2}"));
    JsonObject *object = asObject(file.getRootNode());
    EXPECT_EQ(object->keys().size(), 1);
    EXPECT_EQ(object->get("a")->toString(), ZKString("2"));
}

TEST(JsonReader, MalformedAndCutShortTextsFail)
{
    JsonFile file;
    for (const char *text : {
             "[1 2]",       // two tokens without a comma
             "{\"a\": 1,}", // comma before the closing brace
             "{a: 1}",      // unquoted name
             "{\"a\" 1}",   // no colon
             "[1,",         // cut short after a comma
             "{",           // cut short after the opening brace
             "[",           // cut short after the opening bracket
             "[1, [2, 3]",  // inner container closed, outer not
             "{\"a\": ",    // cut short before a value
             "[\"abc",      // unterminated text
             "{\"ab",       // unterminated name
             "[\"a\\\"]",   // the only quote after the text is escaped
         }) {
        EXPECT_FALSE(file.loadFromString(text)) << text;
    }
    // Text after the root container is not looked at.
    EXPECT_TRUE(file.loadFromString("{} trailing words"));
}

TEST(JsonReader, FailedNestedContainerIsDroppedFromTheTree)
{
    JsonFile file;
    EXPECT_FALSE(file.loadFromString("{\"b\": x, \"a\": [1 2]}"));
    JsonObject *object = asObject(file.getRootNode());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->get("a"), nullptr);
    EXPECT_EQ(object->keys().size(), 1);
    EXPECT_EQ(object->get("b")->toString(), ZKString("x"));
}

TEST(JsonReader, EscapesAreDecodedAndUnknownOnesKept)
{
    JsonFile file;
    ASSERT_TRUE(
        file.loadFromString(u"[\"a\\qb\", \"q\\\"b\\\\s\\/\\n\\t\\r\\b\\f\", "
                            u"\"\\u00e9\\u20AC\\ud83d\\ude00\\u0000!\", \"\\u12\", \"\\\\\"]"));
    EXPECT_EQ(element(file, 0), ZKString("a\\qb"));
    EXPECT_EQ(element(file, 1), ZKString("q\"b\\s/\n\t\r\b\f"));
    EXPECT_EQ(element(file, 2), ZKString(std::u16string(u"\u00e9\u20ac\U0001F600") + u'\0' + u"!"));
    EXPECT_EQ(element(file, 3), ZKString("\\u12"));
    EXPECT_EQ(element(file, 4), ZKString("\\"));
}

TEST(JsonReader, NestingDepthIsBounded)
{
    JsonFile file;
    const int depth = JsonFile::MAX_DEPTH;
    EXPECT_TRUE(file.loadFromString(std::string(depth, '[') + std::string(depth, ']')));
    EXPECT_FALSE(file.loadFromString(std::string(depth + 1, '[') + std::string(depth + 1, ']')));
    std::string objects;
    for (int i = 0; i <= depth; ++i)
        objects += "{\"a\":";
    EXPECT_FALSE(file.loadFromString(objects + "1" + std::string(depth + 1, '}')));
    // Far beyond the limit: a clear failure, not a stack overflow.
    EXPECT_FALSE(file.loadFromString(std::string(1000000, '[')));
    EXPECT_FALSE(file.loadFromString("[" + std::string(1000000, '{')));
}

TEST_F(JsonFileTest, MissingFileFailsAndEmptiesTheDocument)
{
    JsonFile file;
    ASSERT_TRUE(file.loadFromString("[1]"));
    EXPECT_FALSE(file.load(path("missing.json")));
    EXPECT_EQ(file.getRootNode(), nullptr);
    JsonFile fromConstructor(path("missing.json"));
    EXPECT_EQ(fromConstructor.getRootNode(), nullptr);
}

TEST_F(JsonFileTest, EmptyDocumentSavesAsAnEmptyObject)
{
    JsonFile file;
    ASSERT_TRUE(file.save(path("empty.json")));
    EXPECT_EQ(read("empty.json"), "{\n}\n");
    ASSERT_TRUE(file.load(path("empty.json")));
    ASSERT_NE(asObject(file.getRootNode()), nullptr);
    EXPECT_EQ(asObject(file.getRootNode())->keys().size(), 0);
}

TEST_F(JsonFileTest, WriterLayout)
{
    JsonFile file;
    ASSERT_TRUE(file.loadFromString("{}"));
    JsonObject *root = asObject(file.getRootNode());
    root->set("name", ZKValue("Ann"));
    auto *tags = new JsonArray();
    tags->add(ZKValue("x"));
    root->set("tags", tags);
    ASSERT_EQ(root->keys().get(0), ZKString("tags")); // member order of these two names
    ASSERT_TRUE(file.save(path("layout.json")));
    EXPECT_EQ(read("layout.json"), "\n{\n\"tags\": \n\t[\n\t\"x\"\n\t],\n\"name\": \"Ann\"\n}\n");
}

TEST_F(JsonFileTest, UnquotedValuesReadBackAsTexts)
{
    JsonFile file;
    ASSERT_TRUE(file.loadFromString("{}"));
    JsonObject *root = asObject(file.getRootNode());
    root->set("n", ZKValue(14));
    root->set("z", static_cast<JsonNode *>(nullptr));
    root->set("t", ZKValue(true));
    ASSERT_TRUE(file.save(path("first.json")));
    EXPECT_NE(read("first.json").find("\"n\": 14"), std::string::npos);
    EXPECT_EQ(read("first.json").find("\"n\": \"14\""), std::string::npos);
    EXPECT_NE(read("first.json").find("\"z\": null"), std::string::npos);

    ASSERT_TRUE(file.load(path("first.json")));
    root = asObject(file.getRootNode());
    EXPECT_EQ(*valueOf(root->get("n")), ZKValue("14"));
    ASSERT_NE(valueOf(root->get("z")), nullptr);
    EXPECT_TRUE(valueOf(root->get("z"))->isEmpty());
    EXPECT_EQ(*valueOf(root->get("t")), ZKValue(true));
    ASSERT_TRUE(file.save(path("second.json")));
    EXPECT_NE(read("second.json").find("\"n\": \"14\""), std::string::npos);
}

TEST_F(JsonFileTest, SavedAndLoadedDocumentsAreEqual)
{
    const ZKString awkward(
        u"q\"uote \\back\\slash\\ \t\n\r\x01\x1f <tag> & \u00e9\u20ac\U0001F600 end");
    JsonFile file;
    ASSERT_TRUE(file.loadFromString("[]"));
    JsonArray *root = asArray(file.getRootNode());
    root->add(ZKValue(awkward));
    root->add(ZKValue(ZKString(std::u16string(u"nul") + u'\0' + u"inside")));
    root->add(ZKValue(""));
    root->add(ZKValue(
        ZKString(std::u16string(u"half ") + char16_t(0xD800) + u" pair " + char16_t(0xDC01))));
    root->add(ZKValue(false));
    root->add(new JsonValue());
    auto *object = new JsonObject();
    object->set(awkward, ZKValue("awkward name"));
    object->set("empty", new JsonObject());
    auto *inner = new JsonArray();
    inner->add(ZKValue("a b"));
    inner->add(new JsonArray());
    object->set("inner", inner);
    root->add(object);

    ASSERT_TRUE(file.save(path("doc.json")));
    JsonFile loaded;
    ASSERT_TRUE(loaded.load(path("doc.json")));
    EXPECT_TRUE(sameTree(file.getRootNode(), loaded.getRootNode()));
    EXPECT_EQ(element(loaded, 0), awkward);

    // A second round gives the same bytes.
    ASSERT_TRUE(loaded.save(path("again.json")));
    EXPECT_EQ(read("doc.json"), read("again.json"));
}

// Members are written bucket by bucket of the object's 23 (name hash modulo 23), names
// ascending within a bucket; files written before keep their text when saved again.
TEST_F(JsonFileTest, MemberOrderIsTheOneFilesWereWrittenIn)
{
    JsonFile file;
    ASSERT_TRUE(file.loadFromString(u"{}"));
    auto *root = asObject(file.getRootNode());
    ASSERT_NE(root, nullptr);
    for (int i = 0; i < 300; ++i)
        root->set(ZKString("member") + ZKString::valueOf(i), ZKValue(ZKString::valueOf(i)));
    for (const char16_t *name : {u"", u"a", u"A", u"Zed", u"\u00e9t\u00e9", u"\u20ac", u"x y"})
        root->set(ZKString(name), ZKValue(ZKString(name)));
    auto *inner = new JsonObject();
    for (const char *name : {"id", "name", "value", "date", "kind", "count"})
        inner->set(ZKString(name), ZKValue(ZKString(name)));
    root->set(u"inner", inner);
    ASSERT_TRUE(file.save(path("order.json")));

    std::ifstream in(std::string(ZK_TEST_SOURCE_DIR) + "/pomrel/tests/data/member-order.json",
                     std::ios::binary);
    const std::string golden{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(read("order.json"), golden);

    JsonFile again;
    ASSERT_TRUE(again.load(path("order.json")));
    ASSERT_TRUE(again.save(path("again.json")));
    EXPECT_EQ(read("again.json"), golden);
}

TEST_F(JsonFileTest, LineEndsInTheFileAreKept)
{
    write("lines.json", "[\"two\r\nlines\", 12\r\n, last\n]\n");
    JsonFile file;
    ASSERT_TRUE(file.load(path("lines.json")));
    EXPECT_EQ(element(file, 0), ZKString("two\r\nlines"));
    EXPECT_EQ(element(file, 1), ZKString("12"));
    EXPECT_EQ(element(file, 2), ZKString("last"));
}

TEST_F(JsonFileTest, HostileFilesFailWithoutHarm)
{
    JsonFile file;
    write("cut.json", "{\n\"a\": [\n\t\"x\",\n\t\"y");
    EXPECT_FALSE(file.load(path("cut.json")));
    write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_FALSE(file.load(path("deep.json")));
    write("nul.json", std::string("[\"a\"", 4) + std::string(1, '\0') + "]");
    EXPECT_FALSE(file.load(path("nul.json")));
}

TEST_F(JsonFileTest, TextThatIsNotUtf8FailsToLoad)
{
    JsonFile file;
    for (const char *bad :
         {"[\"caf\xe9\"]", "[\"\xc3\"]", "[\"\xed\xa0\x80\"]", "[\"\xc0\xaf\"]", "[\"\xe2\x82"}) {
        SCOPED_TRACE(bad);
        write("bad.json", bad);
        EXPECT_FALSE(file.load(path("bad.json")));
    }
    write("good.json", "[\"caf\xc3\xa9 \xf0\x9f\x98\x80\"]");
    ASSERT_TRUE(file.load(path("good.json")));
    EXPECT_EQ(element(file, 0), ZKString("caf\xc3\xa9 \xf0\x9f\x98\x80"));
}

TEST_F(JsonFileTest, SaveFailuresAreReported)
{
    JsonFile file;
    ASSERT_TRUE(file.loadFromString("[1]"));
    EXPECT_FALSE(file.save(path("no/such/folder/x.json")));
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(file.save("/dev/full")); // a full disk
    }
}
