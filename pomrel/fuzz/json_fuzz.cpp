// libFuzzer target: any bytes, as UTF-8 and as raw UTF-16 units, must parse or fail
// cleanly; whatever parsed must survive a walk of the tree, and a save and a load again
// must give the same tree.
#include "pomrel/JsonFile.h"
#include "pomrel/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

namespace {

// Visits every node depth first so that a broken child pointer or text is touched. A null child
// adds 0, a container 1 plus its children, and a scalar 1 plus its text length: an array of a null
// and a two-character scalar gives 1 + 0 + 3 = 4.
size_t walk(const json::JsonNode *node)
{
    if (!node)
        return 0;
    size_t count = 1;
    if (node->type() == json::JsonNode::TYPE_ARRAY) {
        const auto *array = static_cast<const json::JsonArray *>(node);
        for (int i = 0; i < static_cast<int>(array->size()); ++i)
            count += walk(array->get(i));
    } else if (node->type() == json::JsonNode::TYPE_OBJECT) {
        const auto *object = static_cast<const json::JsonObject *>(node);
        const zeviq::ZKStringArray keys = object->keys();
        for (int i = 0; i < keys.size(); ++i)
            count += walk(object->get(keys.get(i)));
    } else {
        count += static_cast<size_t>(node->toString().length());
    }
    return count;
}

bool sameTree(const json::JsonNode *a, const json::JsonNode *b)
{
    // A null matches another null and nothing else.
    if (!a || !b)
        return a == b;
    // Equal types are settled first, because the casts below pick the class from the type of a
    // alone.
    if (a->type() != b->type())
        return false;
    if (a->type() == json::JsonNode::TYPE_VALUE)
        return static_cast<const json::JsonValue *>(a)->value() ==
               static_cast<const json::JsonValue *>(b)->value();
    if (a->type() == json::JsonNode::TYPE_ARRAY) {
        const auto *x = static_cast<const json::JsonArray *>(a);
        const auto *y = static_cast<const json::JsonArray *>(b);
        if (x->size() != y->size())
            return false;
        for (int i = 0; i < static_cast<int>(x->size()); ++i)
            if (!sameTree(x->get(i), y->get(i)))
                return false;
        return true;
    }
    const auto *x = static_cast<const json::JsonObject *>(a);
    const auto *y = static_cast<const json::JsonObject *>(b);
    // Members are matched by name, so their order does not matter.
    const zeviq::ZKStringArray keys = x->keys();
    if (keys.size() != y->keys().size())
        return false;
    for (int i = 0; i < keys.size(); ++i)
        if (!sameTree(x->get(keys.get(i)), y->get(keys.get(i))))
            return false;
    return true;
}

void checkRoundTrip(json::JsonFile &doc)
{
    // The process id keeps fuzzers running side by side from overwriting each other's file; within
    // one process each round reuses the path.
    static const zeviq::ZKString path =
        zeviq::ZKString::format("/tmp/pomrel-fuzz-%d.json", static_cast<int>(getpid()));
    // The trap kills the process, which libFuzzer reports as a crash along with the input that led
    // to it.
    if (!doc.save(path))
        __builtin_trap();
    json::JsonFile again;
    if (!again.load(path) || !sameTree(doc.getRootNode(), again.getRootNode()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built with an explicit size, so zero bytes stay part of the input.
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    json::JsonFile doc;
    if (doc.loadFromString(zeviq::ZKString::fromUtf8(bytes)))
        checkRoundTrip(doc);
    walk(doc.getRootNode());

    // An odd last byte is dropped: five bytes give two units. Each pair is read low byte first, so
    // 41 00 becomes 0x0041.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    // The same document is loaded again, so this parse also has to replace the tree or the failure
    // the first one left.
    if (doc.loadFromString(zeviq::ZKString(units)))
        checkRoundTrip(doc);
    walk(doc.getRootNode());
    return 0;
}
