// The configuration's accessors: the product values and identity, the template and receipt
// printer folders, where photos are kept and the report footer.
#include "FennickTestSupport.h"

#include <filesystem>

#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKRegistry.h"

using fennicktest::Installation;
namespace fs = std::filesystem;

namespace {

// Starts the configuration on an installation of the case's own and compares its accessors with
// the settings, files and database options the case puts in place. theAppConfig is one object
// shared by the cases, so TearDown closes the database and restores the product title. A case
// calls init before it asks for anything. Several cases ask an accessor before and after a change,
// which shows that the answer follows the current state and is not fixed by init.
class AppConfigTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        theAppConfig.closeDatabase();
        // The product values live as long as the library: a case that sets one puts it back.
        theAppConfig.setProductValue("PRODUCT_TITLE", m_title);
    }
    Installation install;

private:
    // Read when the fixture object is built, before the case's body can change the title;
    // googletest builds a new fixture for each case.
    const zeviq::ZKString m_title = theAppConfig.getProductString("PRODUCT_TITLE");
};

TEST_F(AppConfigTest, TheProductIsTheSuitesAndEveryProgramRunsLocally)
{
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));
    EXPECT_EQ("Kavera Suite", theAppConfig.product().name().toUtf8());
    EXPECT_EQ(2u, theAppConfig.product().majorVersion());
    EXPECT_EQ("Software/Halvern/KVR", theAppConfig.getRegistryKey().toUtf8());
    EXPECT_EQ(AppConfig::RunLocal, theAppConfig.getRunMode());
    EXPECT_EQ(20011u, theAppConfig.program().id());
    EXPECT_EQ("BackOffice", theAppConfig.program().name().toUtf8());
    EXPECT_TRUE(theAppConfig.isLocalDatabase());
    EXPECT_TRUE(theAppConfig.getPrintersDir().isEmpty());
    // A product value set by the installation is not reset by a start.
    theAppConfig.setProductValue("PRODUCT_TITLE", "Our Club");
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));
    EXPECT_EQ("Our Club", theAppConfig.getProductString("PRODUCT_TITLE").toUtf8());
}

TEST_F(AppConfigTest, TemplatesAreTheUsersOwnBeforeTheInstallations)
{
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));
    EXPECT_EQ(install.templatesDir(), theAppConfig.getUserTemplatesDir().toUtf8());
    // The file written to the user's folder is found first; default-pass.card is not written
    // there, so its path falls back to the resource folder.
    install.folder().write("templates/default-member.card", "mine");
    EXPECT_EQ(install.templatesDir() + "/default-member.card",
              theAppConfig.getTemplateFile("default-member.card").toUtf8());
    EXPECT_EQ(std::string(ZK_RESOURCE_DIR) + "/default-pass.card",
              theAppConfig.getTemplateFile("default-pass.card").toUtf8());
}

TEST_F(AppConfigTest, ReceiptPrintersAreInstalledWhereTheirKeySays)
{
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));
    EXPECT_TRUE(theAppConfig.getReceiptPrintersDir().isEmpty());
    EXPECT_FALSE(theAppConfig.isReceiptPrintersInstalled());
    const std::string root = install.folder().file("printers");
    zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, "Software/Halvern/Receipt Printer",
                                 "InstallDir", root);
    EXPECT_EQ(root + "/PrinterDefs", theAppConfig.getReceiptPrintersDir().toUtf8());
    // The path follows from the key alone, while being installed also needs the folder to exist,
    // so the answer changes only after create_directories.
    EXPECT_FALSE(theAppConfig.isReceiptPrintersInstalled());
    fs::create_directories(root + "/PrinterDefs");
    EXPECT_TRUE(theAppConfig.isReceiptPrintersInstalled());
}

TEST_F(AppConfigTest, PhotosAndTheFooterFollowTheDatabasesOptions)
{
    // The options are kept in the database, so this case passes true as the last argument and can
    // write them without a separate open.
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, true));
    EXPECT_FALSE(theAppConfig.storePhotosInDatabase());
    // The option speaks of files, the accessor of the database: 0 means not in files and so turns
    // the answer to true.
    ASSERT_EQ(0u, theAppDB.setOptionInteger("options", "StorePhotosInFiles", 0));
    EXPECT_TRUE(theAppConfig.storePhotosInDatabase());
    EXPECT_EQ("Halvern Kavera Suite - www.halvern.example",
              theAppConfig.getReportFooterText().toUtf8());
    ASSERT_EQ(0u, theAppDB.setOptionString("options", "ReportFooterText", "Our club"));
    EXPECT_EQ("Our club", theAppConfig.getReportFooterText().toUtf8());
    theAppConfig.shutdown();
    EXPECT_FALSE(theAppDB.isOpen());
}

} // namespace
