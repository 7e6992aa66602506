// The stand-in message server: its listener, client threads and the requests it answers.
#include "MessageServer.h"

#include "brisco/ZKAppInfo.h"
#include "brisco/ZKMsgClientListener.h"
#include "brisco/ZKMsgClientThread.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKLog.h"

#include "trevik/zk_status.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

using namespace zeviq;
using namespace util;

namespace zktest {

namespace {

// Field numbers of the message server's requests and replies.
enum Field : unsigned {
    FieldId = 11,
    // The feature query reuses 17 for the module id, which answer() reads as an integer.
    FieldType = 17, // content type (text) in a send, message type (int) in a reply
    FieldAnswer = 14,
    FieldTo = 105,
    FieldFrom = 108,
    FieldFromAddr = 109,
    FieldFromName = 110,
    FieldSubject = 111,
    FieldBody = 112,
    FieldContentType = 113,
    FieldCc = 114,
    FieldBcc = 115,
    FieldNumber = 116,
    FieldOption = 170,
    FieldState = 174,
    FieldSmsFrom = 176,
    FieldDeleted = 178,
    FieldSent = 179,
};

// "name <address>" or a bare address.
void splitSender(const ZKString &text, ZKString &addr, ZKString &name)
{
    // For the text "Ann" <a@b>, quotes included, open is 6 and close is 10, so the address is the
    // 3 characters from 7 on, a@b, and the name is what stands before 6. A '>' that comes before
    // the '<' sends the whole text to the else branch.
    const int open = text.find(u'<');
    const int close = text.findLast(u'>');
    if (open >= 0 && close > open) {
        addr = text.mid(open + 1, close - open - 1).stripped();
        name = text.left(open).stripped();
        // The length test keeps a lone quote, which both starts and ends the name, from being cut
        // to length -1.
        if (name.length() >= 2 && name.startsWith("\"") && name.endsWith("\""))
            name = name.mid(1, name.length() - 2);
    } else {
        addr = text.stripped();
        name.clear();
    }
}

} // namespace

struct MessageServer::Impl {
    class Thread : public ZKMsgClientThread {
    public:
        explicit Thread(Impl &owner) : m_owner(owner) {}
        // Stopped here because m_owner and processMessage() belong to this class and are gone by
        // the time the base destructor runs.
        ~Thread() override { stop(true); }

    protected:
        void processMessage(ZKMsg &msg) override
        {
            // Each request is recorded once: by takeDrop() when it is to be dropped, otherwise by
            // answer(). Both lock the mutex themselves, so it must not be held here.
            if (m_owner.takeDrop(msg)) {
                msgSocket().close();
                return;
            }
            ZKMsg reply = m_owner.answer(msg);
            sendMsg(reply);
        }

    private:
        Impl &m_owner;
    };

    class Listener : public ZKMsgClientListener {
    public:
        Listener(Impl &owner, int port, ZKLog *log) : ZKMsgClientListener(port, log), m_owner(owner)
        {
            setListenAddress("127.0.0.1");
        }
        // As in Thread, the stop has to come before this part of the object goes, since
        // createClientThread() is overridden here.
        ~Listener() override { stop(true); }

    protected:
        ZKMsgClientThread *createClientThread(ZKTcpSocket *) override
        {
            // Every client thread gets the same Impl, so all connections see one set of messages,
            // records and switches.
            return new Thread(m_owner);
        }

    private:
        Impl &m_owner;
    };

    explicit Impl(ZKLog *l) : log(l) {}

    // The caller holds the mutex and keeps it while using the result: the pointer leads into the
    // messages vector, and adding or erasing a message can invalidate it.
    Message *find(int id)
    {
        for (Message &message : messages)
            if (message.id == id)
                return &message;
        return nullptr;
    }

    // Writes one message as a run of fields that begins with its id. The list form puts the sender
    // into one text, "name <address>" or the bare address when there is no name; the single form
    // sends address and name as two fields.
    static void addMessageFields(ZKMsg &reply, const Message &message, bool listForm)
    {
        reply.addInt32(FieldId, message.id);
        reply.addInt32(FieldType, message.type);
        if (listForm) {
            reply.addString(FieldFrom, message.fromName.isEmpty()
                                           ? message.fromAddr
                                           : message.fromName + " <" + message.fromAddr + ">");
        } else {
            reply.addString(FieldFromAddr, message.fromAddr);
            reply.addString(FieldFromName, message.fromName);
        }
        reply.addString(FieldSubject, message.subject);
        reply.addString(FieldBody, message.body);
        reply.addString(FieldContentType, message.contentType);
        reply.addInt32(FieldState, message.state);
        reply.addBool(FieldDeleted, message.deleted);
        // A message that was never marked as sent has no time, and its reply then lacks this field
        // altogether.
        if (!message.sent.isEmpty())
            reply.add(FieldSent, ZKValue(message.sent));
        // One field per recipient, in the order kept. Phone numbers from an SMS request are in the
        // same list and so go out under FieldTo as well.
        for (const ZKString &to : message.to)
            reply.addString(FieldTo, to);
        for (const ZKString &cc : message.cc)
            reply.addString(FieldCc, cc);
        for (const ZKString &bcc : message.bcc)
            reply.addString(FieldBcc, bcc);
    }

    Message fromSendRequest(const ZKMsg &msg)
    {
        Message message;
        // A phone number or an SMS sender makes it type 2; a request with neither is type 1,
        // whatever else it holds.
        message.type = msg.hasField(FieldNumber) || msg.hasField(FieldSmsFrom) ? 2 : 1;
        // Goes through the fields by position since recipient fields may repeat. For a field that
        // sets a single value the last one wins, which also holds between FieldFrom and
        // FieldSmsFrom, as both set fromAddr. Absent fields leave the defaults of Message, such as
        // state 1.
        for (int i = 0; i < msg.getFieldCount(); ++i) {
            const ZKMsgField &field = msg.getField(i);
            const ZKValue &value = field.value();
            switch (field.id()) {
            case FieldType: message.contentType = value.toString(); break;
            case FieldFrom:
                splitSender(value.toString(), message.fromAddr, message.fromName);
                break;
            case FieldSmsFrom: message.fromAddr = value.toString(); break;
            case FieldSubject: message.subject = value.toString(); break;
            case FieldBody: message.body = value.toString(); break;
            case FieldState: message.state = value.toInt32(); break;
            case FieldOption: message.option = value.toInt32(); break;
            case FieldTo:
            case FieldNumber: message.to.push_back(value.toString()); break;
            case FieldCc: message.cc.push_back(value.toString()); break;
            case FieldBcc: message.bcc.push_back(value.toString()); break;
            default: break;
            }
        }
        return message;
    }

    // Whether this request is one of those to be dropped with its connection; it is
    // recorded as received, never kept.
    bool takeDrop(const ZKMsg &msg)
    {
        std::lock_guard<std::mutex> guard(mutex);
        // With a count of 2, the first two requests of this code bring it to 1 and then 0; the
        // third finds 0 and is answered normally.
        const auto drop = dropConnection.find(msg.code());
        if (drop == dropConnection.end() || drop->second <= 0)
            return false;
        --drop->second;
        received.push_back(msg);
        changed.notify_all();
        return true;
    }

    // Records the request, carries it out and builds the reply, all under one lock, so requests
    // from several connections take effect one after another.
    ZKMsg answer(const ZKMsg &msg)
    {
        const unsigned code = msg.code();
        ZKMsg reply(zkMsgReplyId(code));
        int status = 0;
        std::unique_lock<std::mutex> lock(mutex);
        received.push_back(msg);
        changed.notify_all();

        const ZKMsgField *idField = msg.findField(FieldId);
        // A request without an id looks for 0. Ids start at 1, so it finds no message and gets the
        // invalid argument status.
        const int id = idField ? idField->value().toInt32() : 0;
        switch (code) {
        case ZK_MSG_HELLO: break;
        case ZK_MSG_LOGIN_REQUIRED: reply.addBool(ZK_FIELD_LOGIN_REQUIRED, false); break;
        case ZK_MSG_SERVER_INFO:
            ZKAppInfo(20010, 0, "Message server", 1, 1, 13, 1017).saveToMsg(reply);
            break;
        case Send: {
            Message message = fromSendRequest(msg);
            message.id = nextId++;
            messages.push_back(message);
            ZKLog::log(log, ZKLog::Info, "MessageServer kept message %d", message.id);
            break;
        }
        case IsEnabled: {
            const ZKMsgField *module = msg.findField(FieldType);
            // Only modules that were switched off are in the set, so an id never mentioned to
            // setFeature() counts as enabled. A query without a module is answered false.
            reply.addBool(FieldAnswer, module && disabled.count(module->value().toInt32()) == 0);
            break;
        }
        case GetMessageState:
            if (const Message *message = find(id))
                reply.addInt32(FieldState, message->state);
            else
                status = static_cast<int>(ZK_STATUS_INVALID_ARGUMENT);
            break;
        case GetMessageList: {
            const ZKMsgField *state = msg.findField(FieldState);
            // State 0, or no state field, lists every message. The messages follow one another in
            // a single reply, and a list with no match is still a success.
            const int wanted = state ? state->value().toInt32() : 0;
            for (const Message &message : messages)
                if (wanted == 0 || message.state == wanted)
                    addMessageFields(reply, message, true);
            break;
        }
        case GetMessage:
            if (const Message *message = find(id))
                addMessageFields(reply, *message, false);
            else
                status = static_cast<int>(ZK_STATUS_INVALID_ARGUMENT);
            break;
        case SetMessageState:
            if (Message *message = find(id)) {
                const ZKMsgField *state = msg.findField(FieldState);
                // Without a state field the message keeps the state it has.
                message->state = state ? state->value().toInt32() : message->state;
                // State 4 is the one that stamps the message with the present time, which later
                // replies carry in FieldSent.
                if (message->state == 4)
                    message->sent = ZKTime::now();
            } else {
                status = static_cast<int>(ZK_STATUS_INVALID_ARGUMENT);
            }
            break;
        case DeleteMessage: {
            // The size before and after tells whether the id was there. The message is erased
            // outright; its deleted flag plays no part.
            const auto before = messages.size();
            std::erase_if(messages, [id](const Message &message) { return message.id == id; });
            if (messages.size() == before)
                status = static_cast<int>(ZK_STATUS_INVALID_ARGUMENT);
            break;
        }
        default: status = static_cast<int>(ZK_STATUS_INVALID_ARGUMENT); break;
        }

        // A forced status replaces the outcome only after the request has been carried out: a Send
        // that is told to fail has still added its message.
        const auto forced = replyStatus.find(code);
        if (forced != replyStatus.end())
            status = forced->second;
        // The replies to these two requests carry no status field, so a status forced for them has
        // no effect.
        if (code != ZK_MSG_LOGIN_REQUIRED && code != ZK_MSG_SERVER_INFO &&
            !omitStatus.count(code)) {
            // Field 1 leads, as in every reply of the protocol.
            ZKMsg ordered(reply.id());
            // The status is known only now, after the other fields were added, so the reply is
            // built anew with the status first and the rest in their order.
            ordered.addInt32(ZK_FIELD_STATUS, status);
            for (int i = 0; i < reply.getFieldCount(); ++i)
                ordered.add(reply.getField(i));
            reply = ordered;
        }
        return reply;
    }

    bool waitForRequests(unsigned code, int count, int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Counts afresh at each wake-up, including requests that came before the call. After ms
        // milliseconds without enough of them the result is false.
        return changed.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            int n = 0;
            for (const ZKMsg &msg : received)
                n += msg.code() == code;
            return n >= count;
        });
    }

    ZKLog *log;
    // Used without the mutex by start(), stop() and port(), so these calls belong to one thread.
    // It is declared before the members its threads use and would be destroyed after them, which
    // is why the destructor of MessageServer stops it first.
    std::unique_ptr<Listener> listener;
    // Guards all the members below it.
    mutable std::mutex mutex;
    // Signalled whenever received grows; messages put in with addMessage() do not signal it.
    std::condition_variable changed;
    std::vector<ZKMsg> received;
    std::vector<Message> messages;
    int nextId = 1;
    std::set<int> disabled;
    std::map<unsigned, int> replyStatus;
    std::set<unsigned> omitStatus;
    std::map<unsigned, int> dropConnection;
};

MessageServer::MessageServer(ZKLog *log) : m(std::make_unique<Impl>(log)) {}

MessageServer::~MessageServer() { stop(); }

bool MessageServer::start(int port)
{
    // Starting again replaces a running listener. Messages, recorded requests and switches live in
    // Impl and carry over.
    stop();
    m->listener = std::make_unique<Impl::Listener>(*m, port, m->log);
    if (!m->listener->start() || !m->listener->waitUntilListening(10000)) {
        // Drops the listener that failed, so that port() goes back to 0.
        stop();
        return false;
    }
    return true;
}

void MessageServer::stop()
{
    if (m->listener)
        m->listener->stop(true);
    m->listener.reset();
}

int MessageServer::port() const { return m->listener ? m->listener->port() : 0; }

std::vector<ZKMsg> MessageServer::requests() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    return m->received;
}

std::vector<ZKMsg> MessageServer::requests(unsigned code) const
{
    std::vector<ZKMsg> list;
    // The copy from requests() is filtered without the lock; taking it around this call would
    // deadlock, as the mutex is not recursive.
    for (const ZKMsg &msg : requests())
        if (msg.code() == code)
            list.push_back(msg);
    return list;
}

bool MessageServer::waitForRequests(unsigned code, int count, int ms) const
{
    return m->waitForRequests(code, count, ms);
}

std::vector<MessageServer::Message> MessageServer::messages() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    return m->messages;
}

size_t MessageServer::messageCount() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    return m->messages.size();
}

int MessageServer::addMessage(const Message &message)
{
    std::lock_guard<std::mutex> guard(m->mutex);
    // Any id the caller set is overwritten with the next one from the counter that Send also uses,
    // so ids stay unique.
    Message kept = message;
    kept.id = m->nextId++;
    m->messages.push_back(kept);
    return kept.id;
}

void MessageServer::setFeature(int moduleId, bool enabled)
{
    std::lock_guard<std::mutex> guard(m->mutex);
    if (enabled)
        m->disabled.erase(moduleId);
    else
        m->disabled.insert(moduleId);
}

void MessageServer::setReplyStatus(unsigned code, int status)
{
    std::lock_guard<std::mutex> guard(m->mutex);
    // Zero removes the entry, which gives the request its real outcome back instead of forcing
    // success.
    if (status == 0)
        m->replyStatus.erase(code);
    else
        m->replyStatus[code] = status;
}

void MessageServer::setOmitStatus(unsigned code, bool omit)
{
    std::lock_guard<std::mutex> guard(m->mutex);
    if (omit)
        m->omitStatus.insert(code);
    else
        m->omitStatus.erase(code);
}

void MessageServer::setDropConnection(unsigned code, int count)
{
    std::lock_guard<std::mutex> guard(m->mutex);
    // Replaces what was left of an earlier count; 0 ends the dropping.
    m->dropConnection[code] = count;
}

} // namespace zktest
