// The settings store's string cipher.
#ifndef ZEVIQ_ZKCRYPT_H
#define ZEVIQ_ZKCRYPT_H

#include "zeviq/ZKString.h"

namespace zeviq {

// The string cipher of the settings store: libsodium's crypto_secretbox (XSalsa20-Poly1305)
// under a key of this installation, kept in the file "cipher.key" in the local machine
// hive's root folder (ZK_CRYPT_KEY_FILE names another file). The key file is made on first
// use, 32 random bytes with mode 0600; no key is built into the code. The stored form is
// "zkc1:" and the base64 of a random nonce followed by the sealed text.
// Empty text stays empty. On failure (no key file can be read or made; a stored form
// that is damaged or was sealed under another key) the result is empty text and the last
// status says why.
ZKString zk_crypt_encryptString(const ZKString &text);
ZKString zk_crypt_decryptString(const ZKString &stored);
ZKString zk_crypt_getKeyFile();

// Stored passwords: libsodium's crypto_pwhash_str (Argon2id, interactive limits), a text of
// the form "$argon2id$...". The hash is empty when it could not be made (the last status
// says why); verifying against a text that is not such a hash is false.
ZKString zk_crypt_hashPassword(const ZKString &password);
bool zk_crypt_verifyPassword(const ZKString &hash, const ZKString &password);
// Whether a stored text is an Argon2id hash rather than something else.
bool zk_crypt_isPasswordHash(const ZKString &stored);

} // namespace zeviq

#endif
