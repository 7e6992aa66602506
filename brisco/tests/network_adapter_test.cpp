// Tests of the network adapter list, from this machine and from given system files.
#include "brisco/ZKNetworkAdapter.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using util::ZKNetworkAdapter;
using zeviq::ZKArray;
using zeviq::ZKBuffer;
using zeviq::ZKIPAddress;
using zeviq::ZKString;

namespace {

ZKNetworkAdapter::SystemInfo
withAddresses(std::initializer_list<std::pair<const char *, const char *>> pairs,
              const char *current = "")
{
    ZKNetworkAdapter::SystemInfo info;
    info.name = "eth7";
    for (const auto &[address, mask] : pairs) {
        info.addresses.add(address);
        info.masks.add(mask);
    }
    info.currentAddress = current;
    return info;
}

const ZKNetworkAdapter *findAdapter(const ZKArray<ZKNetworkAdapter> &list, const ZKString &name)
{
    for (const ZKNetworkAdapter &adapter : list)
        if (adapter.name() == name)
            return &adapter;
    return nullptr;
}

std::string trimmedFile(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

TEST(ZKNetworkAdapter, DefaultsAndAddressLists)
{
    const ZKNetworkAdapter none;
    EXPECT_EQ(none.type(), ZKNetworkAdapter::Other);
    EXPECT_EQ(none.currentIPAddressIndex(), -1);
    EXPECT_TRUE(none.currentIPAddress().isEmpty());
    EXPECT_TRUE(none.gateway().isEmpty());
    EXPECT_TRUE(none.dhcpLeaseObtained().isEmpty());
    EXPECT_EQ(none.addressAsString(), ZKString());

    // Only 0.0.0.0: no addresses at all.
    const ZKNetworkAdapter zero(withAddresses({{"0.0.0.0", "0.0.0.0"}}));
    EXPECT_EQ(zero.ipAddressCount(), 0);
    EXPECT_EQ(zero.currentIPAddressIndex(), -1);
    EXPECT_TRUE(zero.currentIPAddress().isEmpty());

    const ZKNetworkAdapter three(withAddresses({{"10.0.0.1", "255.0.0.0"},
                                                {"192.168.1.5", "255.255.255.0"},
                                                {"172.16.0.9", "255.255.0.0"}},
                                               "192.168.1.5"));
    EXPECT_EQ(three.ipAddressCount(), 3);
    EXPECT_EQ(three.currentIPAddressIndex(), 1);
    EXPECT_EQ(three.currentIPAddress().toString(), ZKString("192.168.1.5"));
    EXPECT_EQ(three.currentIPAddressMask().toString(), ZKString("255.255.255.0"));

    // No current address named: the first one stored is current; bad entries are skipped.
    const ZKNetworkAdapter two(withAddresses(
        {{"bogus", "255.0.0.0"}, {"10.1.1.1", "255.0.0.0"}, {"10.2.2.2", "255.0.0.0"}}));
    EXPECT_EQ(two.ipAddressCount(), 2);
    EXPECT_EQ(two.currentIPAddressIndex(), 0);
    EXPECT_EQ(two.ipAddress(1).toString(), ZKString("10.2.2.2"));
    EXPECT_TRUE(two.ipAddress(5).isEmpty());
    EXPECT_TRUE(two.ipAddress(-1).isEmpty());
    EXPECT_TRUE(two.ipAddressMask(2).isEmpty());
    EXPECT_TRUE(two.dnsServer(0).isEmpty());
}

TEST(ZKNetworkAdapter, RecordFromSystemInfo)
{
    ZKNetworkAdapter::SystemInfo info = withAddresses({{"192.168.1.5", "255.255.255.0"}});
    info.description = "virtio_net";
    info.index = 4;
    const uint8_t mac[] = {0x02, 0xfc, 0x00, 0xab, 0x0c, 0x01};
    info.hardwareAddress = ZKBuffer(mac, sizeof mac);
    info.interfaceType = 6;
    info.gateway = "192.168.1.1";
    info.nameServers = "10.0.0.53,\"10.0.0.54\"";
    info.primaryDomainName = "example.org";
    info.dhcpEnabled = true;
    info.dhcpServer = "192.168.1.1";
    info.leaseObtained = 1700000000;
    const ZKNetworkAdapter adapter(info);

    EXPECT_EQ(adapter.name(), ZKString("eth7"));
    EXPECT_EQ(adapter.desc(), ZKString("virtio_net"));
    EXPECT_EQ(adapter.displayName(), ZKString("unknown"));
    EXPECT_EQ(adapter.index(), 4);
    EXPECT_EQ(adapter.typeAsString(), ZKString("Ethernet"));
    EXPECT_EQ(adapter.addressAsString(), ZKString("02:fc:00:ab:0c:01"));
    EXPECT_EQ(adapter.addressAsString().length(), 17);
    EXPECT_EQ(adapter.gateway().toString(), ZKString("192.168.1.1"));
    ASSERT_EQ(adapter.dnsServerCount(), 2);
    EXPECT_EQ(adapter.dnsServer(1).toString(), ZKString("10.0.0.54"));
    EXPECT_EQ(adapter.dnsPrimaryDomainName(), ZKString("example.org"));
    EXPECT_TRUE(adapter.dhcpEnabled());
    EXPECT_EQ(adapter.dhcpServer().toString(), ZKString("192.168.1.1"));
    EXPECT_EQ(adapter.dhcpLeaseObtained().seconds(), 1700000000);
    EXPECT_TRUE(adapter.dhcpLeaseExpires().isEmpty());
    EXPECT_FALSE(adapter.winsEnabled());
    EXPECT_TRUE(adapter.winsPrimaryServer().isEmpty());

    // A copy is member by member; an adapter without gateway or name servers.
    ZKNetworkAdapter copy;
    copy = adapter;
    EXPECT_EQ(copy.currentIPAddressMask().toString(), ZKString("255.255.255.0"));
    info.gateway.clear();
    info.nameServers.clear();
    copy = info;
    EXPECT_EQ(copy.gateway().toString(), ZKString("0.0.0.0"));
    EXPECT_EQ(copy.dnsServerCount(), 0);
}

TEST(ZKNetworkAdapter, TypesAndTheirTexts)
{
    const struct {
        unsigned interfaceType;
        ZKNetworkAdapter::AdapterType type;
        const char *text;
    } cases[] = {
        {6, ZKNetworkAdapter::Ethernet, "Ethernet"},  {9, ZKNetworkAdapter::TokenRing, "TokenRing"},
        {15, ZKNetworkAdapter::FDDI, "FDDI"},         {23, ZKNetworkAdapter::PPP, "PPP"},
        {24, ZKNetworkAdapter::Loopback, "Loopback"}, {28, ZKNetworkAdapter::Slip, "Slip"},
        {71, ZKNetworkAdapter::Other, "Other"},       {1, ZKNetworkAdapter::Other, "Other"},
    };
    for (const auto &c : cases) {
        ZKNetworkAdapter::SystemInfo info;
        info.interfaceType = c.interfaceType;
        const ZKNetworkAdapter adapter(info);
        EXPECT_EQ(adapter.type(), c.type) << c.interfaceType;
        EXPECT_EQ(adapter.typeAsString(), ZKString(c.text)) << c.interfaceType;
    }
    EXPECT_EQ(ZKNetworkAdapter::typeAsString(static_cast<ZKNetworkAdapter::AdapterType>(7)),
              ZKString("Unknown"));
}

TEST(ZKNetworkAdapter, ThisMachine)
{
    ZKArray<ZKNetworkAdapter> list;
    ZKNetworkAdapter::getLocalAdapters(list);
    const ZKNetworkAdapter *lo = findAdapter(list, "lo");
    ASSERT_NE(lo, nullptr);
    EXPECT_EQ(lo->type(), ZKNetworkAdapter::Loopback);
    ASSERT_GE(lo->ipAddressCount(), 1);
    EXPECT_EQ(lo->ipAddress(0).toString(), ZKString("127.0.0.1"));
    EXPECT_EQ(lo->ipAddressMask(0).toString(), ZKString("255.0.0.0"));
    EXPECT_EQ(lo->currentIPAddressIndex(), 0);

    // Every hardware address is the one the kernel shows for the interface.
    for (const ZKNetworkAdapter &adapter : list) {
        const std::string shown =
            trimmedFile("/sys/class/net/" + adapter.name().toUtf8() + "/address");
        if (!shown.empty()) {
            EXPECT_EQ(adapter.addressAsString().toUtf8(), shown) << adapter.name();
        }
        EXPECT_GT(adapter.index(), 0) << adapter.name();
    }

    // The default route's interface has its gateway; the resolver's servers are listed.
    std::ifstream route("/proc/net/route");
    std::string line;
    std::getline(route, line);
    while (std::getline(route, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway;
        fields >> iface >> destination >> gateway;
        if (destination == "00000000" && gateway != "00000000") {
            const ZKNetworkAdapter *adapter = findAdapter(list, ZKString(iface));
            ASSERT_NE(adapter, nullptr) << iface;
            EXPECT_NE(adapter->gateway().toUInt32(), 0u) << iface;
        }
    }
    std::ifstream resolver("/etc/resolv.conf");
    int servers = 0;
    while (std::getline(resolver, line)) {
        std::istringstream fields(line);
        std::string keyword, value;
        if (fields >> keyword >> value && keyword == "nameserver" &&
            !ZKIPAddress(ZKString(value)).isEmpty())
            ++servers;
    }
    EXPECT_EQ(lo->dnsServerCount(), servers);
}

TEST(ZKNetworkAdapter, RoutesAndResolverFromGivenFiles)
{
    zktest::TempFolder folder;
    folder.write(
        "route",
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "lo\t0000FEA9\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n"
        "lo\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
        "lo\t00000000\t0201A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        "garbage line\n");
    folder.write("resolv.conf",
                 "# comment\nsearch corp.example lab.example\nnameserver 10.9.8.7\n"
                 "nameserver 2001:db8::53\nnameserver not-an-address\noptions ndots:2\n");
    ZKNetworkAdapter::Sources sources;
    sources.routeFile = folder.file("route");
    sources.resolverFile = folder.file("resolv.conf");

    ZKArray<ZKNetworkAdapter> list;
    ZKNetworkAdapter::getLocalAdapters(list, sources);
    const ZKNetworkAdapter *lo = findAdapter(list, "lo");
    ASSERT_NE(lo, nullptr);
    EXPECT_EQ(lo->gateway().toString(), ZKString("192.168.1.1"));
    ASSERT_EQ(lo->dnsServerCount(), 2);
    EXPECT_EQ(lo->dnsServer(0).toString(), ZKString("10.9.8.7"));
    EXPECT_TRUE(lo->dnsServer(1).isIPv6());
    EXPECT_EQ(lo->dnsPrimaryDomainName(), ZKString("corp.example"));

    // Missing files keep the defaults.
    sources.routeFile = folder.file("no-route");
    sources.resolverFile = folder.file("no-resolv.conf");
    ZKNetworkAdapter::getLocalAdapters(list, sources);
    lo = findAdapter(list, "lo");
    ASSERT_NE(lo, nullptr);
    EXPECT_EQ(lo->gateway().toString(), ZKString("0.0.0.0"));
    EXPECT_EQ(lo->dnsServerCount(), 0);
    EXPECT_EQ(lo->dnsPrimaryDomainName(), ZKString());
}
