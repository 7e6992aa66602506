// Tests of the library object's address helpers and of its configuration.
#include "hesket/Hesket.h"
#include "hesket/ZKMSConfig.h"

#include "TempFolder.h"

#include "zeviq/ZKBinaryConfigFile.h"

#include <gtest/gtest.h>

using zeviq::ZKString;

TEST(Hesket, LibraryObjectIsInitialisedAtLoad) { EXPECT_NE(theMsgBase.instanceHandle(), nullptr); }

TEST(Hesket, PhoneNumbersAndMailAddresses)
{
    const struct {
        const char *text;
        bool phone;
        bool mail;
    } cases[] = {
        {"", false, false},
        {"+", true, false},
        {"+44 7700 900123", true, false},
        {" 0800 123 ", true, false},
        {"0800-123", false, false},
        {"0800 12a", false, false},
        {"44+1", false, false},
        {"a@b", false, false},
        {"a@bc", false, true},
        {"@bc", false, false},
        {"ab@", false, false},
        {"ab@c", false, false},
        {"a@b@c", false, true},
        {"anna@example.org", false, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(theMsgBase.isPhoneNumber(c.text), c.phone) << c.text;
        EXPECT_EQ(theMsgBase.isEMailAddress(c.text), c.mail) << c.text;
    }
}

TEST(Hesket, SplitAndJoinNameAndAddress)
{
    const struct {
        const char *text;
        bool ok;
        const char *addr, *name;
    } cases[] = {
        {"\"Anna Berg\" <anna@example.org>", true, "anna@example.org", "Anna Berg"},
        {"Anna Berg <anna@example.org>", true, "anna@example.org", "Anna Berg"},
        {"\"Berg, Anna\"\t< anna@example.org >", true, "anna@example.org", "Berg, Anna"},
        {"anna@example.org", true, "anna@example.org", ""},
        {"  <anna@example.org>\t", true, "anna@example.org", ""},
        {"\"Anna\" anna@example.org", true, "anna@example.org", "Anna"},
        {"Anna Berg", false, "Anna Berg", ""},
        {"Anna <ab>", false, "ab", "Anna"},
        {"> backwards <", false, "> backwards <", ""},
        {"", false, "", ""},
    };
    for (const auto &c : cases) {
        ZKString addr = "old", name = "old";
        EXPECT_EQ(theMsgBase.getEMailAddressAndName(c.text, addr, name), c.ok) << c.text;
        EXPECT_EQ(addr, ZKString(c.addr)) << c.text;
        EXPECT_EQ(name, ZKString(c.name)) << c.text;
    }

    EXPECT_EQ(theMsgBase.joinEMailAddressAndName("anna@example.org", ""),
              ZKString("anna@example.org"));
    const ZKString joined = theMsgBase.joinEMailAddressAndName("anna@example.org", "Anna Berg");
    EXPECT_EQ(joined, ZKString("Anna Berg <anna@example.org>"));
    ZKString addr, name;
    ASSERT_TRUE(theMsgBase.getEMailAddressAndName(joined, addr, name));
    EXPECT_EQ(addr, ZKString("anna@example.org"));
    EXPECT_EQ(name, ZKString("Anna Berg"));
}

TEST(Hesket, ConfigurationOfTheMessageServerProduct)
{
    zktest::TempFolder tmp;
    zktest::MovedRegistry moved{tmp};

    const ZKMSConfig defaults(tmp.file("no-such.product"));
    EXPECT_EQ(defaults.getRegistryKey(), ZKString("Software/Halvern/MsgServer"));
    EXPECT_EQ(defaults.getCompanyName(), ZKString("Halvern"));
    EXPECT_EQ(defaults.getProductString("PRODUCT_SUPPORT_NAME"),
              ZKString("Halvern Technical Support"));
    EXPECT_EQ(defaults.getProductInteger("PRODUCT_REVISION"), 13);
    EXPECT_EQ(defaults.product().name(), ZKString("Message Server"));
    EXPECT_EQ(defaults.product().majorVersion(), 1u);
    EXPECT_EQ(defaults.product().minorVersion(), 1u);
    EXPECT_EQ(defaults.product().revision(), 13u);
    EXPECT_EQ(defaults.product().build(), 1017u);

    // The installation names its own product and program key.
    zeviq::ZKBinaryConfigFile product;
    product.setValue("PRODUCT_NAME", "Mail Relay");
    product.setValue("PRODUCT_LPR", "MailRelay");
    product.setValue("PRODUCT_COMPANY_URL", "https://club.example/");
    ASSERT_EQ(product.writeToFile(tmp.file("hesket.product")), 0u);
    const ZKMSConfig installed(tmp.file("hesket.product"));
    EXPECT_EQ(installed.getRegistryKey(), ZKString("Software/Halvern/MailRelay"));
    EXPECT_EQ(installed.product().name(), ZKString("Mail Relay"));
    EXPECT_EQ(installed.getCompanyURL(), ZKString("https://club.example/"));
    EXPECT_EQ(installed.product().build(), 1017u);

    EXPECT_EQ(theZKMSConfig.getProductString("PRODUCT_COMPANY"), ZKString("Halvern"));
    EXPECT_FALSE(theZKMSConfig.getDateFormat(util::ZKAppConfig::FormatStrftime).isEmpty());
}
