// The postcode look-up database: reads the address file once when opened and answers
// look-ups from an index by postcode.
#include "pellock/PLDatabase.h"

#include <cerrno>
#include <string>
#include <unordered_map>
#include <vector>

#include "brisco/ZKAppConfig.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKString;

namespace Pellock {

// The addresses of one file by normalised postcode, each list in the order of the file.
// Never changed once built, so look-ups share it without a lock.
struct PLDatabase::Index {
    // Both parse and lookup must make their keys with normalisePostcode, or an address would be
    // stored under a key that no search forms.
    std::unordered_map<ZKString, std::vector<PLAddress>> byPostcode;
};

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
           c == u'\u00A0';
}

// The lines of the file as addresses; false when a line that is not empty or a comment
// does not hold exactly six fields.
bool parse(const std::string &bytes, PLDatabase::Index &index)
{
    std::string_view text(bytes);
    // Drops a UTF-8 byte order mark, which would otherwise join the first field or hide a # that
    // opens the file.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed takes all the remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<ZKString> fields = ZKString::fromUtf8(line).split(u'\t');
        // A line of spaces alone is not skipped above, so it fails here and with it the whole
        // file.
        if (fields.size() != 6)
            return false;
        std::vector<ZKString> f;
        for (const ZKString &field : fields)
            f.push_back(field.stripped());
        const ZKString key = PLDatabase::normalisePostcode(f[5]);
        if (key.isEmpty())
            return false;
        // The address keeps the postcode as written, apart from blanks at its ends; only the key
        // is normalised.
        index.byPostcode[key].emplace_back(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    return true;
}

} // namespace

PLDatabase::PLDatabase() = default;
PLDatabase::~PLDatabase() = default;

ZKString PLDatabase::configuredFile()
{
    util::ZKAppConfig config;
    config.setProductInfo(util::ZKAppInfo(0, 0, ConfigKey));
    config.init(ConfigKey);
    const ZKString fallback = zeviq::ZKFilename::concatPaths(config.getDataDir(), DefaultFileName);
    return config.getRegistryString(ZKString(), FileSetting, fallback,
                                    zeviq::ZKRegistryLocalMachine);
}

zk_status_t PLDatabase::open(int type, const ZKString &params)
{
    // Comes before the type check, so even an unsupported type closes an open database.
    close();
    if (type != TypeAddressFile)
        return ZK_STATUS_INVALID_ARGUMENT;
    const ZKString path = params.isEmpty() ? configuredFile() : params;
    std::string bytes;
    if (path.isEmpty())
        return ENOENT;
    if (const zk_status_t status = zeviq::ZKFile::readFile(path, bytes); status != 0)
        return status;
    // Checked on the whole file before parse turns its lines into strings.
    if (!ZKString::isValidUtf8(bytes))
        return ZK_STATUS_MALFORMED;
    auto index = std::make_shared<Index>();
    if (!parse(bytes, *index))
        return ZK_STATUS_MALFORMED;
    // The index is built before the lock is taken, so reading a long file does not hold up other
    // calls. Until this point look-ups find the database closed.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_index = std::move(index);
    return 0;
}

void PLDatabase::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_index.reset();
}

bool PLDatabase::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_index != nullptr;
}

ZKString PLDatabase::normalisePostcode(const ZKString &postcode)
{
    ZKString key;
    // Blanks inside the postcode go too, so "ab1 2cd" and "AB12CD" both become "AB12CD".
    for (int i = 0; i < postcode.length(); ++i)
        if (!isBlank(postcode.charAt(i)))
            key += postcode.charAt(i);
    return key.upper();
}

zk_status_t PLDatabase::lookup(int kind, const ZKString &key, zeviq::ZKArray<PLAddress> &addresses)
{
    addresses.clear();
    std::shared_ptr<const Index> index;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Takes a share of the index under the lock and searches without it. If another thread
        // closes or reopens the database meanwhile, this look-up finishes on the index it holds.
        index = m_index;
    }
    if (!index)
        return ZK_STATUS_NOT_OPEN;
    const ZKString postcode = normalisePostcode(key);
    // Tested after the open check, so a closed database reports that first, even for a wrong kind.
    if (kind != LookupPostcode || postcode.isEmpty())
        return ZK_STATUS_INVALID_ARGUMENT;
    const auto found = index->byPostcode.find(postcode);
    if (found == index->byPostcode.end())
        return ENOENT;
    addresses.ensureCapacity(static_cast<int>(found->second.size()));
    for (const PLAddress &address : found->second)
        addresses.add(address);
    return 0;
}

} // namespace Pellock
