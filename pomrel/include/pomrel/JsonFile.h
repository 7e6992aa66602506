// json::JsonFile: one JSON document, read from and written to a text file.
#ifndef POMREL_JSONFILE_H
#define POMREL_JSONFILE_H

#include "pomrel/JsonArray.h"
#include "pomrel/JsonNode.h"
#include "pomrel/JsonObject.h"
#include "zeviq/ZKString.h"

namespace json {

// One JSON document: owns its root (an array or an object, or none) and moves it
// between the tree and text files.
class JsonFile {
public:
    // Containers nested deeper than this make a parse fail instead of exhausting the stack.
    static constexpr int MAX_DEPTH = 256;

    explicit JsonFile(const zeviq::ZKString &path = zeviq::ZKString());
    // A copy would leave two owners of one tree.
    JsonFile(const JsonFile &) = delete;
    JsonFile &operator=(const JsonFile &) = delete;
    virtual ~JsonFile();

    virtual void clear();

    JsonNode *getRootNode() const { return m_root; }

    bool load(const zeviq::ZKString &path);
    bool loadFromString(const zeviq::ZKString &text);
    bool save(const zeviq::ZKString &path);

protected:
    bool processLine(const zeviq::ZKString &text);
    bool processValue(const char16_t *&p, JsonNode *&node);
    bool processArray(const char16_t *&p, JsonArray *array);
    bool processObject(const char16_t *&p, JsonObject *object);

private:
    JsonNode *m_root = nullptr;
    int m_depth = 0;
};

} // namespace json

#endif
