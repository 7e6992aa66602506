// The library object: made when the library is loaded; splits and checks addresses and numbers.
#include "hesket/Hesket.h"

#include <dlfcn.h>

using zeviq::ZKString;

Hesket theMsgBase;

namespace {

const ZKString Blanks(" \t");

ZKString stripBlanks(const ZKString &text)
{
    ZKString copy(text);
    copy.strip(ZKString::StripBoth, Blanks);
    return copy;
}

// The library is initialised when it is loaded and ended when it is unloaded.
struct LibraryLifetime {
    LibraryLifetime() { theMsgBase.InitInstance(); }
    ~LibraryLifetime() { theMsgBase.ExitInstance(); }
} lifetime;

} // namespace

Hesket::Hesket() = default;

bool Hesket::InitInstance()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&stripBlanks), &info) != 0)
        m_instance = info.dli_fbase;
    return true;
}

int Hesket::ExitInstance() { return 0; }

bool Hesket::isPhoneNumber(const ZKString &text) const
{
    if (text.isEmpty())
        return false;
    for (int i = text[0] == u'+' ? 1 : 0; i < text.length(); ++i) {
        const char16_t c = text[i];
        if (c != u' ' && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

bool Hesket::isEMailAddress(const ZKString &text) const
{
    const int at = text.find(u'@');
    return text.length() > 2 && at > 0 && at < text.length() - 2;
}

bool Hesket::getEMailAddressAndName(const ZKString &text, ZKString &addr, ZKString &name) const
{
    ZKString copy(text);
    addr.clear();
    name.clear();

    const int open = copy.find(u'<');
    const int close = copy.findLast(u'>');
    if (open >= 0 && close > open) {
        addr = stripBlanks(copy.mid(open + 1, close - open - 1));
        copy.remove(open, close - open + 1);
    }
    const int firstQuote = copy.find(u'"');
    const int secondQuote = firstQuote >= 0 ? copy.find(u'"', firstQuote + 1) : -1;
    if (secondQuote > firstQuote) {
        name = stripBlanks(copy.mid(firstQuote + 1, secondQuote - firstQuote - 1));
        copy.remove(firstQuote, secondQuote - firstQuote + 1);
    }
    if (addr.isEmpty()) {
        addr = stripBlanks(copy);
        copy.clear();
    }
    if (!addr.isEmpty() && name.isEmpty())
        name = stripBlanks(copy);
    return isEMailAddress(addr);
}

ZKString Hesket::joinEMailAddressAndName(const ZKString &addr, const ZKString &name) const
{
    if (name.isEmpty())
        return addr;
    return name + " <" + addr + ">";
}
