// Hesket: the message-server client library's object and its address helpers.
#ifndef HESKET_HESKET_H
#define HESKET_HESKET_H

#include "zeviq/ZKString.h"

// The message-server client library's object: it is initialised when the library is
// loaded and holds the address helpers that the messages and the client use.
class Hesket {
public:
    Hesket();
    Hesket(const Hesket &) = delete;
    Hesket &operator=(const Hesket &) = delete;

    // Remembers where the library is loaded; true.
    bool InitInstance();
    int ExitInstance();
    // The load address of the library, once initialised.
    void *instanceHandle() const { return m_instance; }

    // An optional "+" and then digits and blanks only; an empty text is not a number.
    bool isPhoneNumber(const zeviq::ZKString &text) const;
    // At least one character before the first "@" and at least two after it.
    bool isEMailAddress(const zeviq::ZKString &text) const;
    // Splits `"Name" <address>`, `Name <address>` or a bare address; true when the address
    // found passes isEMailAddress. `addr` is filled even when it does not.
    bool getEMailAddressAndName(const zeviq::ZKString &text, zeviq::ZKString &addr,
                                zeviq::ZKString &name) const;
    // "name <addr>", or `addr` alone when `name` is empty.
    zeviq::ZKString joinEMailAddressAndName(const zeviq::ZKString &addr,
                                            const zeviq::ZKString &name) const;

private:
    void *m_instance = nullptr;
};

extern Hesket theMsgBase;

#endif
