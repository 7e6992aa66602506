// The network adapters read from getifaddrs, /sys/class/net, /proc/net/route and
// /etc/resolv.conf.
#include "brisco/ZKNetworkAdapter.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace zeviq;

namespace util {

namespace {

// A usable IPv4 address: a valid dotted text that is not 0.0.0.0.
bool isNonZeroIPv4(const ZKString &text)
{
    const ZKIPAddress address(text);
    return address.isIPv4() && address.toUInt32() != 0;
}

// The standard interface type number for a Linux hardware type.
unsigned interfaceTypeFromHardwareType(unsigned hatype)
{
    // The numbers must match the cases of typeFromInterfaceType, which turns them into the adapter
    // type: ARPHRD_ETHER gives 6 here and Ethernet there. The default 1 has no case there and so
    // ends as Other.
    switch (hatype) {
    case ARPHRD_ETHER: return 6;
    case ARPHRD_IEEE802:
    case ARPHRD_IEEE802_TR: return 9;
    case ARPHRD_FDDI: return 15;
    case ARPHRD_PPP: return 23;
    case ARPHRD_LOOPBACK: return 24;
    case ARPHRD_SLIP:
    case ARPHRD_CSLIP: return 28;
    default: return 1;
    }
}

std::string readFirstLine(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Gives an empty text for a null pointer or another address family, so getSystemInfo can pass
// ifa_netmask, which may be null, without a test of its own.
ZKString ipv4Text(const sockaddr *address)
{
    if (!address || address->sa_family != AF_INET)
        return ZKString();
    char text[INET_ADDRSTRLEN] = {};
    const auto *in4 = reinterpret_cast<const sockaddr_in *>(address);
    if (!inet_ntop(AF_INET, &in4->sin_addr, text, sizeof text))
        return ZKString();
    return ZKString(text);
}

// The driver named in the device's uevent file, or empty.
ZKString driverName(const ZKString &sysClassNet, const ZKString &name)
{
    std::ifstream in(sysClassNet.toUtf8() + "/" + name.toUtf8() + "/device/uevent");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("DRIVER=", 0) == 0)
            return ZKString(line.substr(7));
    return ZKString();
}

// Default gateways by interface: the first route to 0.0.0.0 through a gateway.
std::map<std::string, ZKString> readGateways(const ZKString &routeFile)
{
    std::map<std::string, ZKString> gateways;
    std::ifstream in(routeFile.toUtf8());
    std::string line;
    std::getline(in, line); // column titles
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags))
            continue;
        // Each number must be hexadecimal up to its last character, which the tests of *end check.
        // Destination 00000000 passes as the default route; 0000A8C0 is not zero and is skipped.
        char *end = nullptr;
        const unsigned long dest = std::strtoul(destination.c_str(), &end, 16);
        if (*end || dest != 0)
            continue;
        const unsigned long routeFlags = std::strtoul(flags.c_str(), &end, 16);
        if (*end || !(routeFlags & 0x2)) // RTF_GATEWAY
            continue;
        // The kernel prints the address as the number in memory, which is in network order.
        in_addr address{};
        // On a little-endian machine the text 0100000A becomes the number 0x0100000A, whose bytes
        // in memory are 0A 00 00 01; inet_ntop reads them in that order as 10, 0, 0, 1. Swapping
        // the bytes here would reverse the address.
        address.s_addr = static_cast<in_addr_t>(std::strtoul(gateway.c_str(), &end, 16));
        if (*end)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address, text, sizeof text) && !gateways.count(iface))
            gateways[iface] = ZKString(text);
    }
    return gateways;
}

struct ResolverInfo {
    ZKStringArray nameServers;
    ZKString domain;
};

// A "domain" entry beats "search" wherever the two stand in the file, since search is held apart
// until the end. Of repeated lines the last domain but the first search counts, and just the first
// name of a search line is read. A file that cannot be opened leaves the result empty.
ResolverInfo readResolver(const ZKString &resolverFile)
{
    ResolverInfo info;
    ZKString search;
    std::ifstream in(resolverFile.toUtf8());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string keyword, value;
        if (!(fields >> keyword >> value))
            continue;
        if (keyword == "nameserver")
            info.nameServers.add(ZKString(value));
        else if (keyword == "domain")
            info.domain = ZKString(value);
        else if (keyword == "search" && search.isEmpty())
            search = ZKString(value);
    }
    if (info.domain.isEmpty())
        info.domain = search;
    return info;
}

} // namespace

ZKNetworkAdapter::ZKNetworkAdapter() = default;

ZKNetworkAdapter::ZKNetworkAdapter(const SystemInfo &info) { *this = info; }

// Replaces the whole state: the lists are emptied first, because the code below appends to them.
// m_addresses and m_masks stay parallel, one mask for each kept address, and m_currentAddressIndex
// points into these filtered lists, not into info.addresses.
ZKNetworkAdapter &ZKNetworkAdapter::operator=(const SystemInfo &info)
{
    m_hardwareAddress.clear();
    m_addresses.clear();
    m_masks.clear();
    m_nameServers.clear();
    m_name = info.name;
    m_description = info.description;
    m_displayName = info.displayName.isEmpty() ? ZKString("unknown") : info.displayName;
    m_index = info.index;
    m_type = typeFromInterfaceType(info.interfaceType);
    m_hardwareAddress = info.hardwareAddress;

    m_currentAddressIndex = -1;
    for (int i = 0; i < info.addresses.size(); ++i) {
        const ZKString &text = info.addresses[i];
        if (!isNonZeroIPv4(text))
            continue;
        m_addresses.add(ZKIPAddress(text));
        // An address without a mask still gets an entry, built from an empty text; leaving it out
        // would pair later addresses with the wrong masks.
        m_masks.add(ZKIPAddress(i < info.masks.size() ? info.masks[i] : ZKString()));
        // The position is taken from the filtered list. With a zero address at 0 and the current
        // address at 1, the zero one is skipped and the index becomes 0. If the current address
        // appears twice, the later one counts.
        if (!info.currentAddress.isEmpty() && text == info.currentAddress)
            m_currentAddressIndex = m_addresses.size() - 1;
    }
    // Without a match the first kept address becomes the current one; -1 remains just when no
    // address was kept.
    if (m_currentAddressIndex < 0 && m_addresses.size() > 0)
        m_currentAddressIndex = 0;

    const ZKIPAddress gateway(info.gateway);
    m_gateway = gateway.isIPv4() ? gateway : ZKIPAddress(0u);
    m_dhcpEnabled = info.dhcpEnabled;
    m_dhcpServer = ZKIPAddress(info.dhcpServer);
    m_leaseObtained = ZKTime::fromSeconds(info.leaseObtained);
    m_leaseExpires = ZKTime::fromSeconds(info.leaseExpires);
    m_winsEnabled = info.haveWins;
    m_primaryWins = ZKIPAddress(info.primaryWinsServer);
    m_secondaryWins = ZKIPAddress(info.secondaryWinsServer);

    if (!info.nameServers.isEmpty()) {
        ZKStringArray pieces;
        pieces.convertFromString(info.nameServers, ",", "\"", u'\\', 0);
        for (const ZKString &piece : pieces) {
            // A piece that is no address (a scoped IPv6 literal, say) is left out rather
            // than listed as an empty address.
            const ZKIPAddress server(piece.stripped());
            if (!server.isEmpty())
                m_nameServers.add(server);
        }
    }
    getDnsInfo(info);
    return *this;
}

void ZKNetworkAdapter::getDnsInfo(const SystemInfo &info)
{
    m_primaryDomainName = info.primaryDomainName;
    m_registerHostName = info.registerHostName;
    m_registerAdapterName = info.registerAdapterName;
    m_adapterDomainName = info.adapterDomainName;
}

ZKNetworkAdapter::AdapterType ZKNetworkAdapter::typeFromInterfaceType(unsigned interfaceType)
{
    switch (interfaceType) {
    case 6: return Ethernet;
    case 9: return TokenRing;
    case 15: return FDDI;
    case 23: return PPP;
    case 24: return Loopback;
    case 28: return Slip;
    default: return Other;
    }
}

ZKString ZKNetworkAdapter::typeAsString(AdapterType type)
{
    switch (type) {
    case Ethernet: return "Ethernet";
    case TokenRing: return "TokenRing";
    case FDDI: return "FDDI";
    case PPP: return "PPP";
    case Loopback: return "Loopback";
    case Slip: return "Slip";
    case Other: return "Other";
    }
    return "Unknown";
}

// Two lower-case digits per byte keep the leading zero: the bytes 00 1A 2B give "00:1a:2b".
// Without a hardware address the text is empty.
ZKString ZKNetworkAdapter::addressAsString() const
{
    ZKString text;
    for (size_t i = 0; i < m_hardwareAddress.size(); ++i) {
        if (i)
            text += u':';
        text += ZKString::format("%02x", static_cast<unsigned>(m_hardwareAddress.data()[i]));
    }
    return text;
}

ZKIPAddress ZKNetworkAdapter::element(const ZKArray<ZKIPAddress> &list, int i)
{
    // An index outside the list gives an empty address, which also covers the -1 that
    // m_currentAddressIndex holds when the adapter has no address.
    if (i < 0 || i >= list.size())
        return ZKIPAddress();
    return list.get(i);
}

void ZKNetworkAdapter::getSystemInfo(ZKArray<SystemInfo> &list, const Sources &sources)
{
    list.clear();
    ifaddrs *all = nullptr;
    if (getifaddrs(&all) != 0)
        return;

    std::vector<SystemInfo> adapters;
    // getifaddrs reports an interface once per address, so entries are looked up by name and
    // created on first sight. The reference points into the vector: the next call may add an entry
    // and move the others, so it must not be kept beyond one pass of the loop below.
    auto entryFor = [&](const char *name) -> SystemInfo & {
        const ZKString text(name);
        for (auto &adapter : adapters)
            if (adapter.name == text)
                return adapter;
        SystemInfo info;
        info.name = text;
        info.displayName = text;
        info.index = static_cast<int>(if_nametoindex(name));
        // Gives a type to an interface that is seen just through AF_INET entries; an AF_PACKET
        // entry overwrites it below. Without the file the default of SystemInfo stays.
        const std::string type = readFirstLine(sources.sysClassNet.toUtf8() + "/" + name + "/type");
        if (!type.empty())
            info.interfaceType =
                interfaceTypeFromHardwareType(static_cast<unsigned>(std::atoi(type.c_str())));
        adapters.push_back(info);
        return adapters.back();
    };

    for (const ifaddrs *entry = all; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name || !entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        if (family == AF_PACKET) {
            SystemInfo &info = entryFor(entry->ifa_name);
            const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
            // sll_halen can exceed the 8 bytes of sll_addr (InfiniBand uses 20); the limit keeps
            // the read inside the field and cuts such an address short.
            const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
            info.hardwareAddress = ZKBuffer(link->sll_addr, length);
            info.interfaceType = interfaceTypeFromHardwareType(link->sll_hatype);
            info.index = link->sll_ifindex;
        } else if (family == AF_INET) {
            SystemInfo &info = entryFor(entry->ifa_name);
            info.addresses.add(ipv4Text(entry->ifa_addr));
            // Added for each address, even as an empty text, since operator= matches masks to
            // addresses by position.
            info.masks.add(ipv4Text(entry->ifa_netmask));
        }
    }
    freeifaddrs(all);

    const auto gateways = readGateways(sources.routeFile);
    const ResolverInfo resolver = readResolver(sources.resolverFile);
    // The resolver is the machine's, so every adapter reports the same name servers.
    const ZKString nameServers = resolver.nameServers.join(",");
    for (auto &info : adapters) {
        info.description = driverName(sources.sysClassNet, info.name);
        const auto gateway = gateways.find(info.name.toUtf8());
        if (gateway != gateways.end())
            info.gateway = gateway->second;
        info.nameServers = nameServers;
        info.primaryDomainName = resolver.domain;
    }
    // The sort is stable, so entries with equal indexes, such as 0 when if_nametoindex failed,
    // keep the order of getifaddrs.
    std::stable_sort(adapters.begin(), adapters.end(),
                     [](const SystemInfo &a, const SystemInfo &b) { return a.index < b.index; });
    for (const auto &info : adapters)
        list.add(info);
}

void ZKNetworkAdapter::getLocalAdapters(ZKArray<ZKNetworkAdapter> &list)
{
    getLocalAdapters(list, Sources());
}

void ZKNetworkAdapter::getLocalAdapters(ZKArray<ZKNetworkAdapter> &list, const Sources &sources)
{
    list.clear();
    ZKArray<SystemInfo> infos;
    getSystemInfo(infos, sources);
    // getSystemInfo does not fill in the current address or the DHCP and WINS values, so these
    // come from the defaults of SystemInfo.
    for (const SystemInfo &info : infos)
        list.add(ZKNetworkAdapter(info));
}

} // namespace util
