// The card library's configuration: its product identity and the cards folder.
#include "pellum/PellumConfig.h"

#include "brisco/ZKAppInfo.h"
#include "zeviq/ZKFolder.h"

using zeviq::ZKString;

PellumConfig thePellumConfig;

PellumConfig::PellumConfig()
{
    setProductInfo(util::ZKAppInfo(0, 0, ConfigName, 1, 0, 19, 277));
    init(ConfigName);
}

PellumConfig::~PellumConfig() = default;

void PellumConfig::setCardsDir(const ZKString &folder)
{
    m_cardsDir = folder;
    if (folder.isEmpty())
        return;
    zeviq::ZKFolder::create(folder, true, zeviq::ZKFolder::PrivateMode);
    for (const char *type : {"member", "pass", "custom"})
        zeviq::ZKFolder::create(folder + "/" + type, true, zeviq::ZKFolder::PrivateMode);
}
