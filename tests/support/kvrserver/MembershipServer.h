// zktest::MembershipServer: a stand-in for the membership server.
#ifndef ZK_TEST_SUPPORT_MEMBERSHIPSERVER_H
#define ZK_TEST_SUPPORT_MEMBERSHIPSERVER_H

// A stand-in for the membership server: a server of the suite's message protocol on
// 127.0.0.1 that answers hello (262, with a settable status), the login query (259), server
// information and the database request (1792: status, database type and parameter string,
// each of which can be left out), and that can answer the database request wrongly: as
// another request, not at all, or with bytes that are no message.

#include "brisco/ZKAppInfo.h"

#include "zeviq/ZKString.h"

#include <memory>
#include <vector>

namespace zktest {

class MembershipServer {
public:
    static constexpr unsigned DatabaseRequest = 1792;
    enum Fault { NoFault, OtherReplyId, Silent, Garbage };

    MembershipServer();
    ~MembershipServer();
    MembershipServer(const MembershipServer &) = delete;
    MembershipServer &operator=(const MembershipServer &) = delete;

    // Port 0 lets the system pick; port() reports it. A server started again on its old
    // port takes it back.
    bool start(int port = 0);
    void stop();
    int port() const;

    void setHelloStatus(int status);
    void setServerInfo(const util::ZKAppInfo &info);
    // The database reply's fields; a negative status leaves field 1 out, a negative type
    // field 151, and withoutParameters field 152.
    void setDatabase(int status, int type, const zeviq::ZKString &parameters,
                     bool withoutParameters = false);
    void setFault(Fault fault);

    // The program ids the hellos carried (field 5), in order of arrival.
    std::vector<int> hellos() const;
    int databaseRequests() const;
    int connections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace zktest

#endif
