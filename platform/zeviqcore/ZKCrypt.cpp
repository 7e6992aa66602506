// The settings store's string cipher on libsodium, and its per-installation key file.
#include "zeviq/ZKCrypt.h"

#include "zeviq/ZKFile.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKRegistry.h"

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zeviq {

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;
const std::string Prefix = "zkc1:";

zk_status_t systemError(int err)
{
    return zk_status_setLastError(zk_status_getSystemErrorStatusForCode(err));
}

std::optional<Key> readKey(const std::string &path)
{
    std::string bytes;
    if (ZKFile::readFile(ZKString(path), bytes) != ZK_STATUS_SUCCESS)
        return std::nullopt;
    if (bytes.size() != crypto_secretbox_KEYBYTES) {
        zk_status_setLastError(ZK_STATUS_MALFORMED);
        return std::nullopt;
    }
    Key key;
    std::copy(bytes.begin(), bytes.end(), key.begin());
    sodium_memzero(bytes.data(), bytes.size());
    return key;
}

// A new key is written to a private file of its own and linked into place, so that of two
// processes making the key at the same time one wins and both use its key.
std::optional<Key> makeKey(const std::string &path)
{
    ZKString folder = ZKFilename::dirname(ZKString(path));
    if (!folder.isEmpty() && ZKFolder::create(folder, true) != ZK_STATUS_SUCCESS)
        return std::nullopt;
    Key key;
    randombytes_buf(key.data(), key.size());
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) {
        systemError(errno);
        return std::nullopt;
    }
    bool written =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    int linked = written ? ::link(tmp.c_str(), path.c_str()) : -1;
    int err = errno;
    ::unlink(tmp.c_str());
    if (linked == 0)
        return key;
    if (written && err == EEXIST)
        return readKey(path);
    systemError(written ? err : EIO);
    return std::nullopt;
}

std::optional<Key> installationKey()
{
    static std::mutex mutex;
    static std::map<std::string, Key> keys;
    if (sodium_init() < 0) {
        zk_status_setLastError(ZK_STATUS_NOT_STARTED);
        return std::nullopt;
    }
    const std::string path = zk_crypt_getKeyFile().toUtf8();
    if (path.empty()) {
        zk_status_setLastError(ZK_STATUS_NOT_OPEN);
        return std::nullopt;
    }
    std::lock_guard<std::mutex> g(mutex);
    if (auto it = keys.find(path); it != keys.end())
        return it->second;
    std::optional<Key> key = ::access(path.c_str(), F_OK) == 0 ? readKey(path) : makeKey(path);
    if (key)
        keys[path] = *key;
    return key;
}

} // namespace

ZKString zk_crypt_getKeyFile()
{
    if (const char *file = std::getenv("ZK_CRYPT_KEY_FILE"); file && *file)
        return ZKString(file);
    ZKString root = zk_registry_getRootFolder(ZKRegistryLocalMachine);
    return root.isEmpty() ? root : ZKFilename::concatPaths(root, "cipher.key");
}

ZKString zk_crypt_encryptString(const ZKString &text)
{
    if (text.isEmpty())
        return text;
    std::optional<Key> key = installationKey();
    if (!key)
        return ZKString();
    std::string plain = text.toUtf8();
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                       '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.data()), plain.size(),
                          nonce, key->data());
    sodium_memzero(plain.data(), plain.size());
    std::string b64(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), nonce, sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    b64.resize(std::char_traits<char>::length(b64.c_str()));
    return ZKString(Prefix + b64);
}

ZKString zk_crypt_decryptString(const ZKString &stored)
{
    if (stored.isEmpty())
        return stored;
    std::string text = stored.toUtf8();
    if (text.compare(0, Prefix.size(), Prefix) != 0) {
        zk_status_setLastError(ZK_STATUS_MALFORMED);
        return ZKString();
    }
    std::string sealed(text.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char *>(sealed.data()), sealed.size(),
                          text.data() + Prefix.size(), text.size() - Prefix.size(), nullptr,
                          &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        zk_status_setLastError(ZK_STATUS_MALFORMED);
        return ZKString();
    }
    std::optional<Key> key = installationKey();
    if (!key)
        return ZKString();
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.data());
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, nonce, key->data()) != 0) {
        zk_status_setLastError(ZK_STATUS_MALFORMED);
        return ZKString();
    }
    ZKString result = ZKString::fromUtf8(plain);
    sodium_memzero(plain.data(), plain.size());
    return result;
}

ZKString zk_crypt_hashPassword(const ZKString &password)
{
    if (sodium_init() < 0) {
        zk_status_setLastError(ZK_STATUS_NOT_STARTED);
        return ZKString();
    }
    std::string plain = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const int made =
        crypto_pwhash_str_alg(hash, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(plain.data(), plain.size());
    if (made != 0) {
        zk_status_setLastError(ZK_STATUS_OUT_OF_MEMORY);
        return ZKString();
    }
    return ZKString(hash);
}

bool zk_crypt_isPasswordHash(const ZKString &stored)
{
    return stored.startsWith(crypto_pwhash_argon2id_STRPREFIX) &&
           stored.length() < static_cast<int>(crypto_pwhash_STRBYTES);
}

bool zk_crypt_verifyPassword(const ZKString &hash, const ZKString &password)
{
    if (!zk_crypt_isPasswordHash(hash) || sodium_init() < 0)
        return false;
    const std::string stored = hash.toUtf8();
    std::string plain = password.toUtf8();
    const bool same = crypto_pwhash_str_verify(stored.c_str(), plain.data(), plain.size()) == 0;
    sodium_memzero(plain.data(), plain.size());
    return same;
}

} // namespace zeviq
