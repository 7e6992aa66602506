// Tests of program identities and module tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "brisco/ZKAppConfig.h"
#include "brisco/ZKAppInfo.h"
#include "brisco/ZKAppModule.h"
#include "brisco/ZKAppModuleDef.h"

using namespace util;
using zeviq::ZKMsg;
using zeviq::ZKString;

TEST(AppInfo, VersionFillsPlaceholders)
{
    const ZKAppInfo info(20001, 7, "Back Office", 4, 12, 0, 1057);
    EXPECT_EQ(info.version("%m.%n.%r.%b %t"), "4.12.0.1057 Back Office");
    EXPECT_EQ(info.version("v%m.%n (%b) %m"), "v4.12 (1057) 4");
    EXPECT_EQ(info.version("no placeholders"), "no placeholders");
    EXPECT_EQ(info.version("%M %T"), "%M %T"); // case-sensitive
    const ZKAppInfo odd(1, 2, "Tool %m%b", 9, 8, 7, 6);
    EXPECT_EQ(odd.version("%t/%m"), "Tool %m%b/9"); // the name goes in last and unchanged
}

TEST(AppInfo, CopyAndClear)
{
    ZKAppInfo a(1, 2, "Name", 3, 4, 5, 6);
    ZKAppInfo b;
    b = a;
    const ZKAppInfo c(a);
    a.clear();
    EXPECT_EQ(a.id(), 0u);
    EXPECT_TRUE(a.name().isEmpty());
    EXPECT_EQ(a.build(), 0u);
    for (const ZKAppInfo *x : {static_cast<const ZKAppInfo *>(&b), &c}) {
        EXPECT_EQ(x->id(), 1u);
        EXPECT_EQ(x->key(), 2u);
        EXPECT_EQ(x->name(), "Name");
        EXPECT_EQ(x->majorVersion(), 3u);
        EXPECT_EQ(x->minorVersion(), 4u);
        EXPECT_EQ(x->revision(), 5u);
        EXPECT_EQ(x->build(), 6u);
    }
}

TEST(AppInfo, MessageRoundTripAndFieldOrder)
{
    const ZKAppInfo info(0xC1001000u, 42, ZKString::fromUtf8("Caf\xC3\xA9 \xF0\x9F\x8E\x89"), 1, 2,
                         3, 4);
    ZKMsg msg(0x10000010);
    info.saveToMsg(msg);
    ASSERT_EQ(msg.getFieldCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(msg.getField(i).id(), 129u + static_cast<unsigned>(i));
    EXPECT_EQ(msg.getField(2).value().type(), zeviq::ZKValue::TypeText);
    EXPECT_EQ(msg.getField(0).value().type(), zeviq::ZKValue::TypeUInt32);

    // Through the byte form, as a peer would receive it.
    std::vector<uint8_t> frame;
    ASSERT_EQ(msg.encode(frame), 0u);
    ZKMsg received;
    ASSERT_EQ(ZKMsg::decode(frame.data(), frame.size(), received), 0u);
    ZKAppInfo back;
    back.loadFromMsg(received);
    EXPECT_EQ(back.id(), info.id());
    EXPECT_EQ(back.key(), 42u);
    EXPECT_EQ(back.name(), info.name());
    EXPECT_EQ(back.version("%m.%n.%r.%b"), "1.2.3.4");
}

TEST(AppInfo, TwoRecordsInOneMessage)
{
    ZKMsg msg(1);
    msg.addInt32(5, -1); // a field before the records is skipped
    ZKAppInfo(20001, 1, "Program", 1, 0, 0, 10).saveToMsg(msg);
    ZKAppInfo(10, 2, "Product", 7, 1, 0, 99).saveToMsg(msg);

    int index = 0;
    ZKAppInfo first, second;
    first.loadFromMsg(msg, index);
    EXPECT_EQ(index, 8); // on the second field 129
    EXPECT_EQ(msg.getField(index).id(), 129u);
    EXPECT_EQ(first.name(), "Program");
    EXPECT_EQ(first.build(), 10u);
    second.loadFromMsg(msg, index);
    EXPECT_EQ(index, msg.getFieldCount());
    EXPECT_EQ(second.id(), 10u);
    EXPECT_EQ(second.name(), "Product");
    EXPECT_EQ(second.majorVersion(), 7u);
}

TEST(AppInfo, MissingFieldsLeaveMembersUnchanged)
{
    ZKMsg msg(1);
    msg.addUInt32(129, 5);
    msg.addUInt32(132, 2);
    msg.add(131 + 100, zeviq::ZKValue("ignored"));
    ZKAppInfo target(1, 9, "Kept", 1, 1, 1, 1);
    target.loadFromMsg(msg);
    EXPECT_EQ(target.id(), 5u);
    EXPECT_EQ(target.key(), 9u);
    EXPECT_EQ(target.name(), "Kept");
    EXPECT_EQ(target.majorVersion(), 2u);
    EXPECT_EQ(target.minorVersion(), 1u);
    int index = 0;
    target.loadFromMsg(ZKMsg(2), index); // an empty message changes nothing
    EXPECT_EQ(index, 0);
    EXPECT_EQ(target.id(), 5u);
}

namespace {

// Counts what an entry forwards to its loadable module.
class CountingModule : public zeviq::ZKLoadableModule {
public:
    explicit CountingModule(int *closes) : m_closes(closes) {}
    unsigned open(const ZKString &path) override
    {
        lastPath = path;
        return 0x1234;
    }
    unsigned close() override
    {
        ++*m_closes;
        return 0x5678;
    }
    ZKString lastPath;

private:
    int *m_closes;
};

} // namespace

TEST(AppModule, NewEntryAndSwitch)
{
    ZKAppModule m(10001);
    EXPECT_EQ(m.id(), 10001);
    EXPECT_FALSE(m.isEnabled());
    EXPECT_EQ(m.type(), 0);
    EXPECT_EQ(m.typeAsString(), "Unknown");
    EXPECT_TRUE(m.canBeDisabled());
    EXPECT_TRUE(m.name().isEmpty());
    EXPECT_EQ(m.open("/nowhere"), 0u);
    EXPECT_EQ(m.close(), 0u);

    m.enable(true);
    m.canBeDisabled(false);
    m.enable(false);
    EXPECT_TRUE(m.isEnabled()); // cannot be switched off
    m.canBeDisabled(true);
    m.enable(false);
    EXPECT_FALSE(m.isEnabled());

    const char *types[] = {"Unknown", "Internal", "External", "Feature",
                           "Client",  "Server",   "System",   "Unknown"};
    for (int t = 0; t < 8; ++t) {
        m.type(t);
        EXPECT_EQ(m.typeAsString(), types[t]);
    }
}

TEST(AppModule, AssignmentCopiesOnlyTypeAndDisableRule)
{
    ZKAppModule source(1, "Shop", "Online shop");
    source.type(3);
    source.canBeDisabled(false);
    source.enable(true);
    ZKAppModule target(2, "Contacts", "Contacts");
    target = source;
    EXPECT_EQ(target.type(), 3);
    EXPECT_FALSE(target.canBeDisabled());
    EXPECT_EQ(target.id(), 2);
    EXPECT_EQ(target.name(), "Contacts");
    EXPECT_FALSE(target.isEnabled());
}

TEST(AppModule, LoadableModuleIsForwardedAndClosedOnDestruction)
{
    int closes = 0;
    {
        ZKAppModule m(20001);
        auto *module = new CountingModule(&closes);
        m.setLoadableModule(module);
        EXPECT_EQ(m.open("/opt/plugin.so"), 0x1234u);
        EXPECT_EQ(module->lastPath, "/opt/plugin.so");
        EXPECT_EQ(m.close(), 0x5678u);
        EXPECT_EQ(closes, 1);
    }
    EXPECT_EQ(closes, 2); // closed once more, then deleted (ASan reports a leak otherwise)
}

TEST(AppModule, DefinitionTableEndsWithIdZero)
{
    // Rows after the one with id 0 are not part of the table, whatever they hold.
    const ZKAppModuleDef rows[] = {
        {10001, "Contacts", "Contact records", 1, 1},
        {10002, "Groups", "Contact groups", 0, 0},
        {0, "End", "Ends the table", 1, 1},
        {10003, "Beyond", "Past the end", 1, 1},
    };
    ZKAppModuleDef table[std::size(rows)];
    std::copy(std::begin(rows), std::end(rows), table);
    ZKAppConfig config;
    config.updateModules(table, true);
    EXPECT_EQ(config.getModuleCount(), 2);
    ASSERT_NE(config.findModule(10002), nullptr);
    EXPECT_FALSE(config.findModule(10002)->canBeDisabled());
    EXPECT_EQ(config.findModule(0), nullptr);
    EXPECT_EQ(config.findModule(10003), nullptr);
}
