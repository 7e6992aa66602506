// Tests of XML documents: the reader, the writer and round trips through files.
#include "tanwick/XmlFile.h"
#include "tanwick/XmlString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using xml::XmlAttr;
using xml::XmlFile;
using xml::XmlNode;
using xml::XmlObject;
using xml::XmlString;
using zeviq::ZKString;
using zeviq::ZKValue;

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

class XmlFileTest : public ::testing::Test {
protected:
    ZKString path(const char *name) const { return ZKString(m_dir.file(name)); }
    std::string read(const char *name) const { return m_dir.read(name); }
    void write(const char *name, const std::string &bytes) const { m_dir.write(name, bytes); }

    zktest::TempFolder m_dir;
};

// Two trees are equal when their names, attributes, texts and order are.
bool sameTree(const XmlObject *a, const XmlObject *b)
{
    if (a->type() != b->type())
        return false;
    if (a->type() == XmlObject::TYPE_TEXT)
        return static_cast<const XmlString *>(a)->value() ==
               static_cast<const XmlString *>(b)->value();
    auto *x = static_cast<const XmlNode *>(a);
    auto *y = static_cast<const XmlNode *>(b);
    if (x->name() != y->name())
        return false;
    auto ax = x->attributes(), ay = y->attributes();
    if (ax.count() != ay.count())
        return false;
    while (ax.hasNext()) {
        XmlAttr *p = ax.next(), *q = ay.next();
        if (p->name() != q->name() || p->value() != q->value())
            return false;
    }
    auto cx = x->elements(), cy = y->elements();
    if (cx.count() != cy.count())
        return false;
    while (cx.hasNext())
        if (!sameTree(cx.next(), cy.next()))
            return false;
    return true;
}

XmlObject *child(const XmlNode &node, int index)
{
    auto it = node.elements();
    XmlObject *found = nullptr;
    for (int i = 0; i <= index && it.hasNext(); ++i)
        found = it.next();
    return it.count() > index ? found : nullptr;
}

} // namespace

TEST_F(XmlFileTest, BackupSetLayoutAndReload)
{
    XmlFile doc;
    XmlNode *set = doc.addNode("backupset");
    set->addNode("Name")->addValue(ZKValue("X"));
    set->addNode("Type");
    ASSERT_EQ(doc.save(path("set.xml")), ZK_STATUS_SUCCESS);
    EXPECT_EQ(read("set.xml"), kDeclaration + "<backupset><Name>X</Name><Type /></backupset>");

    XmlFile loaded(path("set.xml"));
    ASSERT_EQ(loaded.elements().count(), 2);
    auto *newline = static_cast<XmlString *>(child(loaded, 0));
    ASSERT_EQ(newline->type(), XmlObject::TYPE_TEXT);
    EXPECT_EQ(newline->value(), ZKString("\n"));
    EXPECT_TRUE(sameTree(set, child(loaded, 1)));
    EXPECT_EQ(loaded.findNode("BACKUPSET")->getNodeString("name"), ZKString("X"));
}

TEST_F(XmlFileTest, AwkwardTextAndAttributesSurviveARoundTrip)
{
    const ZKString awkward(u"a<b & c>d \"q\" 'apos' \\ \t\u00e9\u20ac\U0001F600 &amp; /");
    XmlFile doc;
    XmlNode *root = doc.addNode("root");
    root->setAttr("value", ZKValue(awkward));
    root->setAttr("path", ZKValue("C:\\Backups\\a b/"));
    root->addString(awkward);
    XmlNode *inner = root->addNode("inner");
    inner->setAttr("empty", ZKValue(""));
    inner->addString("line one\r\nline two\n");
    ASSERT_EQ(doc.save(path("awkward.xml")), ZK_STATUS_SUCCESS);
    // Nothing in the file can end a tag or a value early.
    const std::string bytes = read("awkward.xml");
    EXPECT_NE(bytes.find("value=\"a&lt;b &amp; c&gt;d &quot;q&quot;"), std::string::npos);

    XmlFile loaded;
    ASSERT_EQ(loaded.load(path("awkward.xml")), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(sameTree(root, loaded.findNode("root")));
    ZKValue value;
    ASSERT_TRUE(loaded.findNode("root")->getAttr("value", value));
    EXPECT_EQ(value.toString(), awkward);

    // A second round gives the same bytes.
    ASSERT_EQ(loaded.save(path("again.xml")), ZK_STATUS_SUCCESS);
    EXPECT_EQ(read("again.xml"), kDeclaration + "\n" + bytes.substr(kDeclaration.size()));
}

TEST(XmlReader, TextEntitiesAreDecoded)
{
    XmlFile doc;
    ASSERT_EQ(doc.loadFromString("<a>x &lt; y &amp; z &copy;</a>", false), ZK_STATUS_SUCCESS);
    EXPECT_EQ(doc.findNode("a")->toString(), ZKString("x < y & z &copy;"));
}

TEST(XmlReader, EndTags)
{
    XmlFile doc;
    EXPECT_EQ(doc.loadFromString("<Name>x</NAME>", false), ZK_STATUS_SUCCESS);
    EXPECT_EQ(doc.loadFromString("<Name>x</Name >", false), ZK_STATUS_MALFORMED);
    EXPECT_EQ(doc.loadFromString("</a>", false), ZK_STATUS_MALFORMED);
    EXPECT_EQ(doc.loadFromString("<a></b>", false), ZK_STATUS_MALFORMED);
    EXPECT_EQ(doc.loadFromString("<a/></a>", false), ZK_STATUS_MALFORMED);
}

TEST(XmlReader, StartTagsAndAttributes)
{
    XmlFile doc;
    ASSERT_EQ(doc.loadFromString("<a x=\"1\" y=2\tz=\"with blanks\"\r\n w=\"\"  q= />", false),
              ZK_STATUS_SUCCESS);
    XmlNode *a = doc.findNode("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->elements().count(), 0);
    ZKValue v;
    ASSERT_TRUE(a->getAttr("x", v));
    EXPECT_EQ(v.toString(), ZKString("1"));
    ASSERT_TRUE(a->getAttr("y", v));
    EXPECT_EQ(v.toString(), ZKString("2"));
    ASSERT_TRUE(a->getAttr("z", v));
    EXPECT_EQ(v.toString(), ZKString("with blanks"));
    ASSERT_TRUE(a->getAttr("w", v));
    EXPECT_EQ(v.toString(), ZKString(""));
    ASSERT_TRUE(a->getAttr("q", v));
    EXPECT_EQ(v.toString(), ZKString(""));

    // Single quotes are part of the value; an empty name is dropped.
    ASSERT_EQ(doc.loadFromString("<a x='1' =\"gone\"/>", false), ZK_STATUS_SUCCESS);
    a = doc.findNode("a");
    EXPECT_EQ(a->attributes().count(), 1);
    ASSERT_TRUE(a->getAttr("x", v));
    EXPECT_EQ(v.toString(), ZKString("'1'"));

    for (const char *text : {
             "<a x=\"1/>",    // no closing quote
             "<a x>",         // a word without "="
             "<a x =\"1\"/>", // a blank before "="
             "<>",            // empty tag
             "< a/>",         // no name
             "< x=\"1\"></>",
             "<a><!-- a comment --></a>",
         }) {
        EXPECT_EQ(doc.loadFromString(text, false), ZK_STATUS_MALFORMED) << text;
    }
}

TEST(XmlReader, SlashAfterAnUnquotedValueBelongsToTheValue)
{
    XmlFile doc;
    // The element stays open, so the text is cut short; what was read stays.
    EXPECT_EQ(doc.loadFromString("<a x=1/>", false), ZK_STATUS_MALFORMED);
    ZKValue v;
    ASSERT_NE(doc.findNode("a"), nullptr);
    ASSERT_TRUE(doc.findNode("a")->getAttr("x", v));
    EXPECT_EQ(v.toString(), ZKString("1/"));
    EXPECT_EQ(doc.loadFromString("<a x=1/></a>", false), ZK_STATUS_SUCCESS);
}

TEST(XmlReader, Declaration)
{
    XmlFile doc;
    EXPECT_EQ(doc.loadFromString("<a/>", false), ZK_STATUS_SUCCESS);
    EXPECT_EQ(doc.loadFromString("<a/>", true), ZK_STATUS_MALFORMED);
    EXPECT_EQ(doc.loadFromString("<?xml version=\"1.0\"?><a/>", true), ZK_STATUS_SUCCESS);
    EXPECT_EQ(doc.loadFromString("<?XML version=\"1.0\"?><a/>", true), ZK_STATUS_MALFORMED);
    EXPECT_EQ(doc.loadFromString("<?xml version=\"1.0\"", true), ZK_STATUS_MALFORMED);
    // Text after the last tag is not a child.
    ASSERT_EQ(doc.loadFromString("<a/>tail", false), ZK_STATUS_SUCCESS);
    EXPECT_EQ(doc.elements().count(), 1);
}

TEST(XmlReader, CutShortAndHostileTextsAreMalformed)
{
    XmlFile doc;
    for (const char *text : {
             "<a><b>x</b>",    // open element at the end
             "<a><b>x</b></a", // tag without ">"
             "<a><b",
             "<a x=\"never closed>",
         }) {
        EXPECT_EQ(doc.loadFromString(text, false), ZK_STATUS_MALFORMED) << text;
    }
    std::string deep;
    for (int i = 0; i < XmlFile::MAX_DEPTH; ++i)
        deep += "<e>";
    for (int i = 0; i < XmlFile::MAX_DEPTH; ++i)
        deep += "</e>";
    EXPECT_EQ(doc.loadFromString(deep, false), ZK_STATUS_SUCCESS);
    EXPECT_EQ(doc.loadFromString("<e>" + deep + "</e>", false), ZK_STATUS_MALFORMED);
    std::string deeper;
    for (int i = 0; i < 200000; ++i)
        deeper += "<e>";
    EXPECT_EQ(doc.loadFromString(deeper, false), ZK_STATUS_MALFORMED);
    // What was read stays in the document until it is cleared.
    EXPECT_NE(doc.findNode("e"), nullptr);
    doc.clear();
    EXPECT_EQ(doc.elements().count(), 0);
}

TEST_F(XmlFileTest, LoadStatuses)
{
    XmlFile doc;
    EXPECT_EQ(doc.load(path("missing.xml")), ZK_STATUS_NOT_OPEN);
    write("bare.xml", "<a/>");
    EXPECT_EQ(doc.load(path("bare.xml")), ZK_STATUS_MALFORMED);
    write("cut.xml", kDeclaration + "<jobs><job name=\"a\"><table>members</table></job><job na");
    EXPECT_EQ(doc.load(path("cut.xml")), ZK_STATUS_MALFORMED);
    write("crlf.xml", "<?xml version=\"1.0\"?>\r\n<a>\r\n<b>1</b>\r\n</a>\r\n");
    ASSERT_EQ(doc.load(path("crlf.xml")), ZK_STATUS_SUCCESS);
    EXPECT_EQ(doc.findNode("a")->getNodeInt32("b"), 1);
}

TEST_F(XmlFileTest, TextThatIsNotUtf8FailsToLoad)
{
    XmlFile doc;
    for (const char *bad :
         {"<a n=\"caf\xe9\"/>", "<a>\xff\xc3</a>", "<a>\xed\xa0\x80</a>", "<a>\xe2\x82"}) {
        SCOPED_TRACE(bad);
        write("bad.xml", kDeclaration + bad);
        EXPECT_EQ(doc.load(path("bad.xml")), ZK_STATUS_MALFORMED);
    }
    write("good.xml", kDeclaration + "<a n=\"caf\xc3\xa9\"/>");
    ASSERT_EQ(doc.load(path("good.xml")), ZK_STATUS_SUCCESS);
    ZKValue v;
    ASSERT_TRUE(doc.findNode("a")->getAttr("n", v));
    EXPECT_EQ(v.toString(), ZKString("caf\xc3\xa9"));
}

TEST_F(XmlFileTest, SaveStatuses)
{
    XmlFile doc;
    doc.addNode("a");
    EXPECT_EQ(doc.save(path("no/such/folder/x.xml")), ZK_STATUS_NOT_OPEN);
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_NE(doc.save("/dev/full"), ZK_STATUS_SUCCESS); // a full disk
    }
}
