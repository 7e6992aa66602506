// The core library's exceptions and ZK_THROW.
#ifndef ZEVIQ_ZKEXCEPTION_H
#define ZEVIQ_ZKEXCEPTION_H

#include <exception>
#include <string>

#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

namespace zeviq {

// Base of the core library's exceptions. Each carries where it was raised and the
// thread's last status at that moment, so a log line says what went wrong and why.
class ZKException : public std::exception {
public:
    ZKException(const char *file, int line, const ZKString &message = ZKString());
    ZKException(const char *file, int line, const ZKString &message, zk_status_t status);
    ~ZKException() override = default;

    // The class name of the exception as thrown, e.g. "ZKIndexOutOfBoundsException".
    virtual const char *typeName() const { return "ZKException"; }

    const char *file() const { return m_file; }
    int line() const { return m_line; }
    zk_status_t status() const { return m_status; }
    const ZKString &message() const { return m_message; }

    // "<type> at <file>:<line>, status 0x<status>: <message>".
    ZKString toString() const;
    const char *what() const noexcept override;

private:
    const char *m_file;
    int m_line;
    zk_status_t m_status;
    ZKString m_message;
    mutable std::string m_what;
};

#define ZK_DECLARE_EXCEPTION(Name, Base)                                                           \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char *typeName() const override { return #Name; }                                    \
    };

ZK_DECLARE_EXCEPTION(ZKIndexOutOfBoundsException, ZKException)
ZK_DECLARE_EXCEPTION(ZKMemoryException, ZKException)
ZK_DECLARE_EXCEPTION(ZKNoSuchElementException, ZKException)
ZK_DECLARE_EXCEPTION(ZKIllegalStateException, ZKException)
ZK_DECLARE_EXCEPTION(ZKIllegalArgumentException, ZKException)
ZK_DECLARE_EXCEPTION(ZKQueueException, ZKException)

// Throws the named exception with the place of the throw: ZK_THROW(ZKNoSuchElementException, "empty").
#define ZK_THROW(Type, ...) throw Type(__FILE__, __LINE__, ##__VA_ARGS__)

} // namespace zeviq

#endif
