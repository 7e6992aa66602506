// KVRClient and KVRClientThread: the membership server's client, which asks it for the
// database, and the thread that keeps that client connected.
#ifndef FENNICK_KVRCLIENT_H
#define FENNICK_KVRCLIENT_H

#include "brisco/ZKMsgClient.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKThread.h"

#include <atomic>
#include <mutex>

// The client of the membership server: every connect says hello with the program id and
// takes the server's answer as its status (5: the program is not enabled on the server).
class KVRClient : public util::ZKMsgClient {
public:
    static constexpr unsigned RequestDatabaseConnection = 1792;
    enum Field : unsigned { FieldDatabaseType = 151, FieldDatabaseParameters = 152 };
    // The hello status of a program the server does not serve.
    static constexpr unsigned StatusNotEnabled = 5;
    static constexpr int DefaultPort = 10201;

    KVRClient();
    ~KVRClient() override;

    // The database type and parameter string the server gives; true when its status is 0.
    // Type -1 and empty parameters when it gave none.
    bool getDatabaseConnection(int &type, zeviq::ZKString &parameters);
};

// Connects its client whenever it is not connected, about once a second, while it runs.
class KVRClientThread : public zeviq::ZKThread {
public:
    // The status before the first connect has been tried.
    static constexpr unsigned NotYetConnected = 0xFFFFFFFFu;

    explicit KVRClientThread(KVRClient *client);
    ~KVRClientThread() override;

    void setConnectionParameters(const zeviq::ZKString &host, int port, int programId);
    bool isConnected() const { return m_lastStatus == 0; }
    zeviq::ZKString hostname() const;
    int port() const;
    // 0 connected, NotYetConnected, or the client's status after its last connect.
    unsigned lastStatus() const { return m_lastStatus; }
    // Stops the thread and waits until it has ended; a connect in progress ends at once.
    void shutdown();

protected:
    int run() override;

private:
    KVRClient *m_client;
    mutable std::mutex m_lock;
    zeviq::ZKString m_host;
    int m_port = 0;
    int m_programId = 0;
    std::atomic<unsigned> m_lastStatus{NotYetConnected};
};

#endif
