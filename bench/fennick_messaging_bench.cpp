// E-mails queued through the application base's message service to the stand-in message
// server, from the first sendTextMailTo to the last message kept by the server, beside the
// same messages sent by the message client itself, one request and reply each.

#include "AdvertNotifier.h"
#include "MessageServer.h"

#include "brisco/ZKAdvert.h"
#include "fennick/Fennick.h"
#include "hesket/ZKMSClient.h"
#include "hesket/ZKMSMessage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using zeviq::ZKString;

namespace {

constexpr int Messages = 10000;

// The stand-ins and, with messaging, the service found through its advert.
struct Stage {
    zktest::MessageServer server;
    zktest::AdvertNotifier notifier;
    bool ready = false;

    explicit Stage(bool messaging)
    {
        if (!server.start() || !notifier.start())
            return;
        if (!messaging) {
            ready = true;
            return;
        }
        setenv("ZK_ADVERT_NOTIFY_PORT", std::to_string(notifier.notifyPort()).c_str(), 1);
        theFennick.setMailSenderAddr("club@example.org");
        theFennick.listenForService(Fennick::MessagingServiceId);
        theFennick.startServiceListener();
        util::ZKAdvert advert;
        advert.uuid(zeviq::ZKUUID(ZKString(Fennick::MessagingServiceId)));
        advert.connection(ZKString("tcp:127.0.0.1:" + std::to_string(server.port())));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!theFennick.isMessagingEnabled() && std::chrono::steady_clock::now() < until) {
            if (notifier.subscriberCount() > 0)
                notifier.announce(advert);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ready = theFennick.isMessagingEnabled();
    }
    ~Stage() { theFennick.shutdown(); }

    bool waitForMessages(size_t count) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (server.messageCount() < count) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

const ZKString Body("Dear member,\nthe club house opens at nine on Saturday.\n");

void BM_QueuedThroughTheMessageService(benchmark::State &state)
{
    Stage stage(true);
    if (!stage.ready) {
        state.SkipWithError("messaging did not come on");
        return;
    }
    size_t kept = 0;
    for (auto _ : state) {
        for (int i = 0; i < Messages; ++i)
            if (!theFennick.sendTextMailTo("member" + std::to_string(i) + "@example.org",
                                           "Opening hours", Body, false)) {
                state.SkipWithError("a message was not queued");
                return;
            }
        kept += Messages;
        if (!stage.waitForMessages(kept)) {
            state.SkipWithError("the messages did not all arrive");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * Messages);
}
BENCHMARK(BM_QueuedThroughTheMessageService)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The message client's own rate: each message one send request and its reply.
void BM_SentByTheMessageClient(benchmark::State &state)
{
    Stage stage(false);
    ZKMSClient client;
    if (!stage.ready || !client.connect("127.0.0.1", stage.server.port(), 0)) {
        state.SkipWithError("no message server");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < Messages; ++i) {
            ZKMSMessage message(ZKMSMessage::EMail);
            message.state(ZKMSMessage::New);
            message.fromAddr("club@example.org");
            message.subject("Opening hours");
            message.body(Body);
            message.contentType(ZKMSClient::TextContentType);
            message.addTarget(ZKMSMessageTarget::To, "member" + std::to_string(i) + "@example.org",
                              ZKString());
            if (!client.send(message)) {
                state.SkipWithError("a send failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Messages);
}
BENCHMARK(BM_SentByTheMessageClient)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
