// libFuzzer target: any bytes, as UTF-8 and as raw UTF-16 units, must parse or fail
// cleanly and whatever parsed must survive a walk of the tree. A document read from UTF-8
// must also come back the same after a save and a load (raw units may hold unpaired
// surrogates, which UTF-8 cannot carry).
#include "tanwick/XmlFile.h"
#include "tanwick/XmlString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

size_t walk(const xml::XmlNode &node)
{
    size_t count = static_cast<size_t>(node.attributes().count());
    auto it = node.elements();
    while (it.hasNext()) {
        xml::XmlObject *child = it.next();
        ++count;
        if (child->type() == xml::XmlObject::TYPE_ELEMENT)
            count += walk(*static_cast<xml::XmlNode *>(child));
    }
    return count;
}

bool sameObject(const xml::XmlObject *a, const xml::XmlObject *b);

bool sameChildren(std::vector<xml::XmlObject *> x, std::vector<xml::XmlObject *> y)
{
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (!sameObject(x[i], y[i]))
            return false;
    return true;
}

bool sameObject(const xml::XmlObject *a, const xml::XmlObject *b)
{
    if (a->type() != b->type())
        return false;
    if (a->type() == xml::XmlObject::TYPE_TEXT)
        return static_cast<const xml::XmlString *>(a)->value() ==
               static_cast<const xml::XmlString *>(b)->value();
    const auto *x = static_cast<const xml::XmlNode *>(a);
    const auto *y = static_cast<const xml::XmlNode *>(b);
    if (x->name() != y->name())
        return false;
    auto ax = x->attributes(), ay = y->attributes();
    if (ax.count() != ay.count())
        return false;
    while (ax.hasNext()) {
        const xml::XmlAttr *p = ax.next(), *q = ay.next();
        if (p->name() != q->name() || p->value() != q->value())
            return false;
    }
    auto cx = x->elements(), cy = y->elements();
    std::vector<xml::XmlObject *> vx, vy;
    while (cx.hasNext())
        vx.push_back(cx.next());
    while (cy.hasNext())
        vy.push_back(cy.next());
    return sameChildren(vx, vy);
}

void checkRoundTrip(const xml::XmlFile &doc)
{
    static const zeviq::ZKString path =
        zeviq::ZKString::format("/tmp/tanwick-fuzz-%d.xml", static_cast<int>(getpid()));
    if (const_cast<xml::XmlFile &>(doc).save(path) != ZK_STATUS_SUCCESS)
        __builtin_trap();
    xml::XmlFile again;
    if (again.load(path) != ZK_STATUS_SUCCESS)
        __builtin_trap();

    std::vector<xml::XmlObject *> original, loaded;
    for (auto it = doc.elements(); it.hasNext();)
        original.push_back(it.next());
    for (auto it = again.elements(); it.hasNext();)
        loaded.push_back(it.next());
    // The line end after the written declaration comes back as a text of its own, or as
    // the start of the first text, unless nothing follows it.
    if (original.empty() && loaded.empty())
        return;
    if (loaded.empty() || loaded[0]->type() != xml::XmlObject::TYPE_TEXT)
        __builtin_trap();
    auto *first = static_cast<xml::XmlString *>(loaded[0]);
    if (!first->value().startsWith(zeviq::ZKString("\n")))
        __builtin_trap();
    first->value(first->value().mid(1));
    if (first->value().isEmpty())
        loaded.erase(loaded.begin());
    if (!sameChildren(original, loaded))
        __builtin_trap();
}

void check(xml::XmlFile &doc, const zeviq::ZKString &text, bool requireDeclaration, bool roundTrip)
{
    if (doc.loadFromString(text, requireDeclaration) == ZK_STATUS_SUCCESS && roundTrip)
        checkRoundTrip(doc);
    walk(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    xml::XmlFile doc;
    const zeviq::ZKString utf8 = zeviq::ZKString::fromUtf8(bytes);
    check(doc, utf8, false, true);
    check(doc, utf8, true, true);

    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const zeviq::ZKString text(units);
    check(doc, text, false, false);
    if (xml::XmlString::decode(xml::XmlString::encode(text)) != text)
        __builtin_trap();
    return 0;
}
