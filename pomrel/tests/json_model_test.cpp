// Tests of the JSON tree: arrays, objects and who deletes which node.
#include "pomrel/JsonArray.h"
#include "pomrel/JsonObject.h"
#include "pomrel/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using json::JsonArray;
using json::JsonNode;
using json::JsonObject;
using json::JsonValue;
using zeviq::ZKString;
using zeviq::ZKValue;

namespace {

// A value node that counts its own destruction, to see who deletes what.
struct CountedValue : JsonValue {
    explicit CountedValue(int &deaths) : JsonValue(ZKValue("counted")), m_deaths(deaths) {}
    ~CountedValue() override { ++m_deaths; }
    int &m_deaths;
};

ZKString textOf(const JsonNode *node) { return node ? node->toString() : ZKString("<null>"); }

} // namespace

TEST(JsonArray, OutOfRangeReadsGiveNullAndRemovesChangeNothing)
{
    JsonArray array;
    EXPECT_EQ(array.get(-1), nullptr);
    EXPECT_EQ(array.get(0), nullptr);
    EXPECT_EQ(array.get(5), nullptr);
    array.add(ZKValue("a"));
    array.remove(-1);
    array.remove(1);
    EXPECT_EQ(array.size(), 1u);
    EXPECT_EQ(array.get(1), nullptr);
}

TEST(JsonArray, SetPastTheEndPadsWithNull)
{
    JsonArray array;
    auto *node = new JsonValue(ZKValue("x"));
    array.set(2, node);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array.get(0), nullptr);
    EXPECT_EQ(array.get(1), nullptr);
    EXPECT_EQ(array.get(2), node);
    array.set(static_cast<int>(array.size()), ZKValue("appended"));
    EXPECT_EQ(array.size(), 4u);
    EXPECT_EQ(textOf(array.get(3)), ZKString("appended"));
}

TEST(JsonArray, SetReplacesAndDeletesTheOldNode)
{
    int deaths = 0;
    JsonArray array;
    array.add(new CountedValue(deaths));
    auto *other = new JsonValue(ZKValue("other"));
    array.set(0, other);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(array.get(0), other);
}

TEST(JsonArray, NegativeSetTakesNothing)
{
    int deaths = 0;
    JsonArray array;
    array.add(ZKValue("a"));
    CountedValue node(deaths); // stays the caller's
    array.set(-1, &node);
    array.set(-1, ZKValue("b"));
    EXPECT_EQ(array.size(), 1u);
    EXPECT_EQ(deaths, 0);
}

TEST(JsonArray, StoringTheNodeAlreadyThereKeepsIt)
{
    int deaths = 0;
    JsonArray array;
    array.add(new CountedValue(deaths));
    array.set(0, array.get(0));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(textOf(array.get(0)), ZKString("counted"));
}

TEST(JsonArray, RemoveClosesTheGapAndDestructionDeletesTheSubtree)
{
    int deaths = 0;
    {
        JsonArray array;
        array.add(ZKValue("a"));
        array.add(new CountedValue(deaths));
        array.add(nullptr);
        auto *inner = new JsonArray();
        inner->add(new CountedValue(deaths));
        array.add(inner);
        array.remove(0);
        ASSERT_EQ(array.size(), 3u);
        EXPECT_EQ(textOf(array.get(0)), ZKString("counted"));
        EXPECT_EQ(array.get(1), nullptr);
        EXPECT_EQ(array.get(2), inner);
        array.remove(0);
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(JsonObject, SettingANameTwiceKeepsOneMemberAndDeletesTheFirstNode)
{
    int deaths = 0;
    JsonObject object;
    object.set("a", new CountedValue(deaths));
    object.set("a", ZKValue("second"));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(object.keys().size(), 1);
    EXPECT_EQ(textOf(object.get("a")), ZKString("second"));
}

TEST(JsonObject, StoringTheNodeAlreadyThereKeepsIt)
{
    int deaths = 0;
    JsonObject object;
    object.set("a", new CountedValue(deaths));
    object.set("a", object.get("a"));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(textOf(object.get("a")), ZKString("counted"));
}

TEST(JsonObject, NamesCompareExactly)
{
    JsonObject object;
    object.set("a", ZKValue("lower"));
    EXPECT_EQ(object.get("A"), nullptr);
    object.set("A", ZKValue("upper"));
    EXPECT_EQ(object.keys().size(), 2);
    EXPECT_EQ(textOf(object.get("a")), ZKString("lower"));
    EXPECT_EQ(textOf(object.get("A")), ZKString("upper"));
}

TEST(JsonObject, NullMembersAndRemove)
{
    int deaths = 0;
    JsonObject object;
    object.set("n", static_cast<JsonNode *>(nullptr));
    object.set("c", new CountedValue(deaths));
    EXPECT_EQ(object.get("n"), nullptr);
    EXPECT_EQ(object.keys().size(), 2);
    object.remove("missing");
    object.remove("c");
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(object.keys().size(), 1);
    object.clear();
    EXPECT_EQ(object.keys().size(), 0);
}

TEST(JsonObject, MembersComeBucketByBucketThenByName)
{
    JsonObject object;
    std::vector<ZKString> names;
    for (int i = 0; i < 60; ++i)
        names.push_back(ZKString::format("m%d", i));
    names.push_back("b");
    names.push_back("a");
    for (const ZKString &name : names)
        object.set(name, ZKValue(name));

    std::vector<ZKString> expected = names;
    std::sort(expected.begin(), expected.end(), [](const ZKString &x, const ZKString &y) {
        const unsigned bx = x.hash() % 23, by = y.hash() % 23;
        return bx != by ? bx < by : x.compareTo(y) < 0;
    });
    const zeviq::ZKStringArray keys = object.keys();
    ASSERT_EQ(keys.size(), static_cast<int>(expected.size()));
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys.get(i), expected[static_cast<size_t>(i)]) << i;

    // Replacing a member's node does not move it.
    object.set(expected[5], ZKValue("again"));
    EXPECT_EQ(object.keys().get(5), expected[5]);
}

TEST(JsonContainers, CopiesAreEmptyAndAssignmentEmptiesTheTarget)
{
    JsonObject source;
    source.set("a", ZKValue("1"));
    JsonObject copy(source);
    EXPECT_EQ(copy.keys().size(), 0);
    EXPECT_EQ(copy.type(), JsonNode::TYPE_OBJECT);

    int deaths = 0;
    JsonObject target;
    target.set("t", new CountedValue(deaths));
    target = source;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(target.keys().size(), 0);
    EXPECT_EQ(source.keys().size(), 1);

    JsonArray array;
    array.add(ZKValue("x"));
    JsonArray arrayCopy(array);
    EXPECT_EQ(arrayCopy.size(), 0u);
    JsonArray arrayTarget;
    arrayTarget.add(new CountedValue(deaths));
    arrayTarget = array;
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(arrayTarget.size(), 0u);
    EXPECT_EQ(array.size(), 1u);
}

TEST(JsonValue, DefaultIsEmptyAndContainersHaveNoText)
{
    JsonValue value;
    EXPECT_EQ(value.type(), JsonNode::TYPE_VALUE);
    EXPECT_TRUE(value.value().isEmpty());
    EXPECT_EQ(value.toString(), ZKString());
    value.set(ZKValue(12));
    EXPECT_EQ(value.toString(), ZKString("12"));
    value = ZKValue("t");
    EXPECT_EQ(value.toString(), ZKString("t"));
    value.clear();
    EXPECT_TRUE(value.value().isEmpty());

    JsonArray array;
    array.add(ZKValue("x"));
    JsonObject object;
    object.set("a", ZKValue("x"));
    EXPECT_EQ(array.toString(), ZKString());
    EXPECT_EQ(object.toString(), ZKString());
    EXPECT_EQ(array.type(), JsonNode::TYPE_ARRAY);
}
