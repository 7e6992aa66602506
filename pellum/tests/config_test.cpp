// The card library's configuration: its identity and the cards folder it makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "pellum/PellumConfig.h"

namespace {

TEST(PellumConfig, CarriesTheLibrarysIdentity)
{
    EXPECT_EQ("Embrel", thePellumConfig.product().name());
    EXPECT_EQ(1u, thePellumConfig.product().majorVersion());
    EXPECT_EQ(0u, thePellumConfig.product().minorVersion());
    EXPECT_EQ(19u, thePellumConfig.product().revision());
    EXPECT_EQ(277u, thePellumConfig.product().build());
}

TEST(PellumConfig, CardsFolderIsMadeWithTheFolderOfEachCardType)
{
    zktest::TempFolder tmp;
    const std::string cards = tmp.file("data/db/cards");
    thePellumConfig.setCardsDir(zeviq::ZKString(cards));
    EXPECT_EQ(zeviq::ZKString(cards), thePellumConfig.getCardsDir());
    for (const char *folder : {"", "/member", "/pass", "/custom"})
        EXPECT_TRUE(std::filesystem::is_directory(cards + folder)) << folder;

    // A folder in the way of a type's folder is not reported; the others are still made.
    const std::string blocked = tmp.file("blocked");
    tmp.write("blocked/pass", "a file");
    thePellumConfig.setCardsDir(zeviq::ZKString(blocked));
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/member"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/custom"));

    thePellumConfig.setCardsDir("");
    EXPECT_TRUE(thePellumConfig.getCardsDir().isEmpty());
}

} // namespace
