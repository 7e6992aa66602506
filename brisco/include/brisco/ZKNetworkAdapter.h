// util::ZKNetworkAdapter: one network adapter of this machine and the list of them all.
#ifndef BRISCO_ZKNETWORKADAPTER_H
#define BRISCO_ZKNETWORKADAPTER_H

#include "zeviq/ZKArray.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKIPAddress.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"
#include "zeviq/ZKTime.h"

#include <cstdint>
#include <ctime>

namespace util {

// One network adapter of the local machine: names, type, hardware address, IPv4 addresses
// and masks, gateway, DHCP and WINS settings, name servers and DNS registration settings.
// Values the system has no source for keep their defaults.
class ZKNetworkAdapter {
public:
    enum AdapterType {
        Ethernet = 0,
        TokenRing = 1,
        FDDI = 2,
        PPP = 3,
        Loopback = 4,
        Slip = 5,
        Other = 6
    };

    // One adapter as the system reports it, before it becomes a record. Interface types are
    // the standard interface type numbers (6 Ethernet, 9 token ring, 15 FDDI, 23 PPP,
    // 24 loopback, 28 SLIP, 1 any other); addresses are texts as the system gives them.
    struct SystemInfo {
        zeviq::ZKString name;
        zeviq::ZKString description;
        zeviq::ZKString displayName;
        int index = 0;
        unsigned interfaceType = 1;
        zeviq::ZKBuffer hardwareAddress;
        zeviq::ZKStringArray addresses; // IPv4 addresses and, at the same positions, their masks
        zeviq::ZKStringArray masks;
        zeviq::ZKString currentAddress; // empty: the system marks none
        zeviq::ZKString gateway;
        bool dhcpEnabled = false;
        zeviq::ZKString dhcpServer;
        std::time_t leaseObtained = 0;
        std::time_t leaseExpires = 0;
        bool haveWins = false;
        zeviq::ZKString primaryWinsServer;
        zeviq::ZKString secondaryWinsServer;
        // Name servers separated by ",", as a resolver list is stored.
        zeviq::ZKString nameServers;
        zeviq::ZKString primaryDomainName;
        zeviq::ZKString adapterDomainName;
        bool registerHostName = false;
        bool registerAdapterName = false;
    };

    // Where the adapter information is read besides the system's interface list. Tests point
    // these at files of their own.
    struct Sources {
        zeviq::ZKString sysClassNet = "/sys/class/net";
        zeviq::ZKString routeFile = "/proc/net/route";
        zeviq::ZKString resolverFile = "/etc/resolv.conf";
    };

    ZKNetworkAdapter();
    ZKNetworkAdapter(const ZKNetworkAdapter &) = default;
    ZKNetworkAdapter &operator=(const ZKNetworkAdapter &) = default;
    explicit ZKNetworkAdapter(const SystemInfo &info);
    ZKNetworkAdapter &operator=(const SystemInfo &info);

    // One record per adapter of this machine, in interface index order; an empty list when
    // the system's interface list cannot be read.
    static void getLocalAdapters(zeviq::ZKArray<ZKNetworkAdapter> &list);
    static void getLocalAdapters(zeviq::ZKArray<ZKNetworkAdapter> &list, const Sources &sources);
    // The system's view of the adapters, one entry per interface.
    static void getSystemInfo(zeviq::ZKArray<SystemInfo> &list, const Sources &sources);

    const zeviq::ZKString &name() const { return m_name; }
    const zeviq::ZKString &displayName() const { return m_displayName; }
    const zeviq::ZKString &desc() const { return m_description; }
    AdapterType type() const { return m_type; }
    static zeviq::ZKString typeAsString(AdapterType type);
    zeviq::ZKString typeAsString() const { return typeAsString(m_type); }
    zeviq::ZKBuffer address() const { return m_hardwareAddress; }
    // The hardware address as lower-case hex pairs joined by ":".
    zeviq::ZKString addressAsString() const;
    int index() const { return m_index; }
    int currentIPAddressIndex() const { return m_currentAddressIndex; }
    zeviq::ZKIPAddress currentIPAddress() const { return ipAddress(m_currentAddressIndex); }
    zeviq::ZKIPAddress currentIPAddressMask() const { return ipAddressMask(m_currentAddressIndex); }
    int ipAddressCount() const { return m_addresses.size(); }
    // An empty address outside 0 .. count - 1.
    zeviq::ZKIPAddress ipAddress(int i) const { return element(m_addresses, i); }
    zeviq::ZKIPAddress ipAddressMask(int i) const { return element(m_masks, i); }
    zeviq::ZKIPAddress gateway() const { return m_gateway; }
    int dnsServerCount() const { return m_nameServers.size(); }
    zeviq::ZKIPAddress dnsServer(int i) const { return element(m_nameServers, i); }
    bool dnsRegisterHostName() const { return m_registerHostName; }
    bool dnsRegisterAdapterHostName() const { return m_registerAdapterName; }
    zeviq::ZKString dnsPrimaryDomainName() const { return m_primaryDomainName; }
    zeviq::ZKString dnsAdapterDomainName() const { return m_adapterDomainName; }
    bool dhcpEnabled() const { return m_dhcpEnabled; }
    zeviq::ZKIPAddress dhcpServer() const { return m_dhcpServer; }
    zeviq::ZKTime dhcpLeaseObtained() const { return m_leaseObtained; }
    zeviq::ZKTime dhcpLeaseExpires() const { return m_leaseExpires; }
    bool winsEnabled() const { return m_winsEnabled; }
    zeviq::ZKIPAddress winsPrimaryServer() const { return m_primaryWins; }
    zeviq::ZKIPAddress winsSecondaryServer() const { return m_secondaryWins; }

    // The adapter type for a standard interface type number.
    static AdapterType typeFromInterfaceType(unsigned interfaceType);

protected:
    void getDnsInfo(const SystemInfo &info);

private:
    static zeviq::ZKIPAddress element(const zeviq::ZKArray<zeviq::ZKIPAddress> &list, int i);

    zeviq::ZKString m_name;
    zeviq::ZKString m_description;
    zeviq::ZKString m_displayName;
    zeviq::ZKBuffer m_hardwareAddress;
    int m_index = 0;
    AdapterType m_type = Other;
    int m_currentAddressIndex = -1;
    zeviq::ZKArray<zeviq::ZKIPAddress> m_addresses;
    zeviq::ZKArray<zeviq::ZKIPAddress> m_masks;
    zeviq::ZKIPAddress m_gateway;
    zeviq::ZKArray<zeviq::ZKIPAddress> m_nameServers;
    bool m_registerAdapterName = false;
    bool m_registerHostName = false;
    zeviq::ZKString m_adapterDomainName;
    zeviq::ZKString m_primaryDomainName;
    bool m_dhcpEnabled = false;
    zeviq::ZKIPAddress m_dhcpServer;
    zeviq::ZKTime m_leaseObtained{false};
    zeviq::ZKTime m_leaseExpires{false};
    bool m_winsEnabled = false;
    zeviq::ZKIPAddress m_primaryWins;
    zeviq::ZKIPAddress m_secondaryWins;
};

} // namespace util

#endif
