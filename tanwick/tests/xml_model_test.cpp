// Tests of the XML tree: look-ups, readings, attributes and copies.
#include "tanwick/XmlNode.h"
#include "tanwick/XmlString.h"

#include <gtest/gtest.h>

using xml::XmlAttr;
using xml::XmlNode;
using xml::XmlObject;
using xml::XmlString;
using zeviq::ZKString;
using zeviq::ZKValue;

TEST(XmlNode, LookupsIgnoreCaseAndFindTheFirstMatch)
{
    XmlNode root("root");
    root.addString("text");
    XmlNode *first = root.addNode("Name");
    XmlNode *second = root.addNode("NAME");
    EXPECT_EQ(root.findNode("name"), first);
    EXPECT_NE(first, second);
    EXPECT_EQ(root.findNode("text"), nullptr); // text children are skipped
    EXPECT_EQ(root.findNode("other"), nullptr);
}

TEST(XmlNode, TextIsTheDirectTextChildrenJoined)
{
    XmlNode node("n");
    node.addString("a");
    node.addNode("b")->addString("x");
    node.addString("c");
    EXPECT_EQ(node.toString(), ZKString("ac"));
}

TEST(XmlNode, NumberAndFlagReadings)
{
    struct Case {
        const char *text;
        int32_t asInt;
        double asDouble;
        bool asBool;
    } cases[] = {
        {"true", 0, 0.0, false},
        {"2", 2, 2.0, true},
        {"0", 0, 0.0, false},
        {" -17 ", -17, -17.0, true},
        {"2.5", 2, 2.5, true},
        {"99999999999999999999", INT32_MAX, 1e20, true}, // clamps, never wraps
    };
    for (const Case &c : cases) {
        XmlNode node("n");
        node.addString(c.text);
        EXPECT_EQ(node.toInt32(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(node.toDouble(), c.asDouble) << c.text;
        EXPECT_EQ(node.toBoolean(), c.asBool) << c.text;
    }
}

TEST(XmlNode, EmptyNamesAndTextsAddNothing)
{
    XmlNode node("n");
    EXPECT_EQ(node.addNode(""), nullptr);
    node.addString("");
    node.addValue(ZKValue());
    EXPECT_EQ(node.elements().count(), 0);
    node.addValue(ZKValue(42));
    EXPECT_EQ(node.toString(), ZKString("42"));
}

TEST(XmlNode, AttributesKeepTheirFirstSpelling)
{
    XmlNode node("n");
    node.setAttr("id", ZKValue("1"));
    node.setAttr("ID", ZKValue(7));
    auto it = node.attributes();
    ASSERT_EQ(it.count(), 1);
    XmlAttr *attr = it.next();
    EXPECT_EQ(attr->name(), ZKString("id"));
    EXPECT_EQ(attr->value(), ZKString("7"));
    EXPECT_EQ(node.findAttr("Id"), attr);
    EXPECT_TRUE(node.containsAttr("iD"));
    EXPECT_FALSE(node.containsAttr("other"));

    ZKValue value("untouched");
    EXPECT_FALSE(node.getAttr("other", value));
    EXPECT_EQ(value, ZKValue("untouched"));
    EXPECT_TRUE(node.getAttr("ID", value));
    EXPECT_EQ(value, ZKValue("7"));
}

TEST(XmlNode, NodeValueGetters)
{
    XmlNode node("n");
    node.addNode("Count")->addString("12");
    node.addNode("Rate")->addString("0.25");
    node.addNode("Flag")->addString("1");
    EXPECT_EQ(node.getNodeValue("count"), ZKValue("12"));
    EXPECT_TRUE(node.getNodeValue("missing").isEmpty());
    EXPECT_EQ(node.getNodeString("COUNT"), ZKString("12"));
    EXPECT_EQ(node.getNodeInt32("count"), 12);
    EXPECT_DOUBLE_EQ(node.getNodeDouble("rate"), 0.25);
    EXPECT_TRUE(node.getNodeBoolean("flag"));
    EXPECT_EQ(node.getNodeString("missing"), ZKString());
    EXPECT_EQ(node.getNodeInt32("missing"), 0);
    EXPECT_FALSE(node.getNodeBoolean("missing"));
}

TEST(XmlNode, IteratorsCopiesAndClearing)
{
    XmlNode node("n");
    node.addString("t");
    node.addNode("e");
    node.setAttr("a", ZKValue("1"));
    auto children = node.elements();
    ASSERT_EQ(children.count(), 2);
    EXPECT_EQ(children.next()->type(), XmlObject::TYPE_TEXT);
    EXPECT_EQ(children.next()->type(), XmlObject::TYPE_ELEMENT);

    XmlNode copy(node);
    EXPECT_EQ(copy.name(), ZKString("n"));
    EXPECT_EQ(copy.elements().count(), 0);
    EXPECT_EQ(copy.attributes().count(), 0);

    XmlNode target("old");
    target.addString("kept");
    target = node;
    EXPECT_EQ(target.name(), ZKString("n"));
    EXPECT_EQ(target.toString(), ZKString("kept"));

    node.clearAttributes();
    EXPECT_EQ(node.attributes().count(), 0);
    EXPECT_EQ(node.elements().count(), 2);
    node.clearElements();
    EXPECT_EQ(node.elements().count(), 0);
    node.clear();
    EXPECT_EQ(node.name(), ZKString());

    XmlString text("x");
    XmlString textCopy(text);
    EXPECT_EQ(textCopy.value(), ZKString("x"));
    XmlAttr attr("a", "b");
    XmlAttr attrCopy = attr;
    EXPECT_EQ(attrCopy.name(), ZKString("a"));
    EXPECT_EQ(attrCopy.value(), ZKString("b"));
    EXPECT_EQ(attrCopy.type(), XmlObject::TYPE_ATTRIBUTE);
}

TEST(XmlString, EntityCoding)
{
    EXPECT_EQ(XmlString::encode("a&b<c>d\"e'f"), ZKString("a&amp;b&lt;c&gt;d&quot;e'f"));
    EXPECT_EQ(XmlString::decode("&amp;amp;"), ZKString("&amp;"));
    EXPECT_EQ(XmlString::decode("&copy; &#65; &AMP; & &lt"), ZKString("&copy; &#65; &AMP; & &lt"));
    EXPECT_EQ(XmlString::decode("&lt;&gt;&quot;&apos;&amp;"), ZKString("<>\"'&"));
    const ZKString awkward(u"<a href=\"x\">&amp; \u00e9\U0001F600 '</a>");
    EXPECT_EQ(XmlString::decode(XmlString::encode(awkward)), awkward);
}
