// The numbers of the suite's message protocol: message ids, request codes, field numbers.
#ifndef BRISCO_ZKMSGPROTOCOL_H
#define BRISCO_ZKMSGPROTOCOL_H

// Message ids, request codes and field numbers of the suite's message protocol.

namespace util {

// Kinds: the top 4 bits of a message id.
constexpr unsigned ZK_MSG_KIND_REPLY = 1;
constexpr unsigned ZK_MSG_KIND_REQUEST = 2;
constexpr unsigned ZK_MSG_KIND_NOTIFICATION = 3;

constexpr unsigned zkMsgId(unsigned kind, unsigned code)
{
    return (kind << 28) | (code & 0x0FFFFFFFu);
}
constexpr unsigned zkMsgReplyId(unsigned code) { return zkMsgId(ZK_MSG_KIND_REPLY, code); }
constexpr unsigned zkMsgRequestId(unsigned code) { return zkMsgId(ZK_MSG_KIND_REQUEST, code); }
constexpr unsigned zkMsgNotificationId(unsigned code)
{
    return zkMsgId(ZK_MSG_KIND_NOTIFICATION, code);
}
constexpr unsigned zkMsgKind(unsigned id) { return id >> 28; }
constexpr unsigned zkMsgCode(unsigned id) { return id & 0x0FFFFFFFu; }

// Common request codes.
constexpr unsigned ZK_MSG_LOGIN_REQUIRED = 259;
constexpr unsigned ZK_MSG_LOGIN = 260;
constexpr unsigned ZK_MSG_LOGOUT = 261;
constexpr unsigned ZK_MSG_HELLO = 262;
constexpr unsigned ZK_MSG_NOTIFY = 265;
constexpr unsigned ZK_MSG_SYSMSG = 266;
constexpr unsigned ZK_MSG_SUBSCRIBE = 267;
constexpr unsigned ZK_MSG_SERVER_INFO = 268;

// Field numbers.
constexpr unsigned ZK_FIELD_STATUS = 1;
constexpr unsigned ZK_FIELD_TEXT = 2;
constexpr unsigned ZK_FIELD_NOTICE_CODE = 1;
constexpr unsigned ZK_FIELD_CLIENT_TYPE = 5;
constexpr unsigned ZK_FIELD_LOGIN_REQUIRED = 8;
constexpr unsigned ZK_FIELD_USER = 9;
constexpr unsigned ZK_FIELD_PASSWORD = 10;
constexpr unsigned ZK_FIELD_FILTER = 44;
constexpr unsigned ZK_FIELD_SYSMSG_VALUE = 47;
constexpr unsigned ZK_FIELD_LOGIN_ID = 57;

} // namespace util

#endif
