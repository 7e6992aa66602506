// Tests of the settings store's string cipher and its key file.
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKRegistry.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zeviq;

namespace {

class Crypt : public ::testing::Test {
protected:
    // Must stay above `moved`, which is built from it. Members are destroyed in reverse order, so
    // the folder also outlives the registry setting that uses it.
    zktest::TempFolder tmp;
    zktest::MovedRegistry moved{tmp};
};

} // namespace

TEST_F(Crypt, EncipheredTextReadsBackAndStoredFormHoldsNoPlainText)
{
    const char *texts[] = {"s3cret-Passw0rd", "Caf\xC3\xA9 \xF0\x9F\x98\x80", "x!",
                           "with spaces, commas; and \"quotes\""};
    for (const char *t : texts) {
        ZKString stored = zk_crypt_encryptString(t);
        ASSERT_TRUE(stored.startsWith("zkc1:")) << stored;
        EXPECT_EQ(zk_crypt_decryptString(stored), t);
        EXPECT_NE(zk_crypt_encryptString(t), stored); // a fresh nonce each time
        ASSERT_EQ(zk_registry_setString(ZKRegistryLocalMachine, "Software/Halvern/Test", "password",
                                        stored),
                  0u);
        // Searches the bytes of the registry file itself, not the value read back, so plain text
        // written anywhere in it would be found.
        EXPECT_EQ(tmp.read("machine/registry.ini").find(t), std::string::npos);
        EXPECT_EQ(zk_crypt_decryptString(zk_registry_getString(
                      ZKRegistryLocalMachine, "Software/Halvern/Test", "password")),
                  t);
    }
    std::string longText(5000, 'x');
    EXPECT_EQ(zk_crypt_decryptString(zk_crypt_encryptString(ZKString(longText))),
              ZKString(longText));
    // Empty text stays empty in both directions and gets no "zkc1:" prefix.
    EXPECT_EQ(zk_crypt_encryptString(""), "");
    EXPECT_EQ(zk_crypt_decryptString(""), "");
}

TEST_F(Crypt, KeyFileIsMadeOnFirstUseAndPrivate)
{
    const std::string keyFile = moved.machineDir() + "/cipher.key";
    EXPECT_EQ(zk_crypt_getKeyFile(), keyFile);
    struct stat st;
    // Asking for the path has not created the file; only the first encryption below does.
    ASSERT_NE(::stat(keyFile.c_str(), &st), 0);
    ZKString stored = zk_crypt_encryptString("x");
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: reading and writing for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // Another installation has another key and cannot read this one's values.
    zktest::TempFolder other;
    ::setenv("ZK_CRYPT_KEY_FILE", other.file("k").c_str(), 1);
    // Cleared first, so the malformed status below must come from this decryption with the other
    // key.
    zk_status_setLastError(0);
    EXPECT_EQ(zk_crypt_decryptString(stored), "");
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_MALFORMED);
    EXPECT_NE(tmp.read("machine/cipher.key"), other.read("k"));
    ::unsetenv("ZK_CRYPT_KEY_FILE");
    // With the variable gone, the first key file applies again, so the key of the other file must
    // not have been kept in its place.
    EXPECT_EQ(zk_crypt_decryptString(stored), "x");
}

TEST_F(Crypt, DamagedStoredFormsGiveEmptyText)
{
    ZKString stored = zk_crypt_encryptString("value");
    ZKString flipped = stored;
    // Index 10 lies behind the five characters of "zkc1:", so the change hits the enciphered part.
    // Choosing between A and B makes sure the character differs and is still a base64 letter.
    flipped.u16()[10] = flipped[10] == u'A' ? u'B' : u'A';
    // In turn: no prefix, a prefix with nothing behind it, text that is not base64, one changed
    // character, and a value cut short by six characters.
    for (const ZKString &bad : {ZKString("value"), ZKString("zkc1:"), ZKString("zkc1:!!!notbase64"),
                                flipped, stored.left(stored.length() - 6)}) {
        // Reset for each value, so a status left by the one before cannot satisfy the check.
        zk_status_setLastError(0);
        EXPECT_EQ(zk_crypt_decryptString(bad), "") << bad;
        EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_MALFORMED) << bad;
    }
}

TEST_F(Crypt, PasswordHashesVerifyOnlyTheSameTextAndNeverHoldIt)
{
    struct Case {
        const char *password;
        const char *other;
    };
    const Case cases[] = {
        {"s3cret", "S3CRET"}, {"", " "}, {"Caf\xC3\xA9", "Cafe"}, {"a b", "a  b"}};
    for (const Case &c : cases) {
        const ZKString hash = zk_crypt_hashPassword(c.password);
        ASSERT_TRUE(zk_crypt_isPasswordHash(hash)) << hash;
        EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash;
        // Every text contains the empty one, so the search makes sense only for a password with
        // characters in it.
        if (*c.password) {
            EXPECT_FALSE(hash.contains(c.password)) << hash;
        }
        EXPECT_NE(zk_crypt_hashPassword(c.password), hash) << "a fresh salt each time";
        EXPECT_TRUE(zk_crypt_verifyPassword(hash, c.password));
        EXPECT_FALSE(zk_crypt_verifyPassword(hash, c.other));
    }
    // Texts that are not hashes verify nothing, also the text itself.
    for (const char *stored : {"", "secret", "$argon2i$v=19$m=4096,t=3,p=1$c2FsdA$aGFzaA"}) {
        EXPECT_FALSE(zk_crypt_isPasswordHash(stored)) << stored;
        // The same text serves as stored value and as password, so falling back to a plain
        // comparison would wrongly accept it.
        EXPECT_FALSE(zk_crypt_verifyPassword(stored, stored)) << stored;
    }
}
