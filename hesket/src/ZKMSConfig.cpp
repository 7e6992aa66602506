// The message-server product's values, changed by the installation's product file.
#include "hesket/ZKMSConfig.h"

#include "brisco/ZKAppInfo.h"

#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKString;

ZKMSConfig theZKMSConfig;

ZKMSConfig::ZKMSConfig() { setup(defaultProductFile()); }

ZKMSConfig::ZKMSConfig(const ZKString &productFile) { setup(productFile); }

ZKMSConfig::~ZKMSConfig() = default;

ZKString ZKMSConfig::defaultProductFile()
{
    return zeviq::ZKFilename::dirname(executablePath()) + "/hesket.product";
}

void ZKMSConfig::setup(const ZKString &productFile)
{
    setProductValue("PRODUCT_NAME", "Message Server");
    setProductValue("PRODUCT_TITLE", "Halvern Message Server");
    setProductValue("PRODUCT_MAJOR_VERSION", 1);
    setProductValue("PRODUCT_MINOR_VERSION", 1);
    setProductValue("PRODUCT_REVISION", 13);
    setProductValue("PRODUCT_BUILD", 1017);
    setProductValue("PRODUCT_LPR", "MsgServer");
    setProductValue("PRODUCT_COMPANY", "Halvern");
    setProductValue("PRODUCT_COMPANY_URL", "https://www.halvern.example/");
    setProductValue("PRODUCT_SUPPORT_NAME", "Halvern Technical Support");
    setProductValue("PRODUCT_SUPPORT_URL", "https://www.halvern.example/support/");
    // The installation's own names, addresses and program key.
    if (!productFile.isEmpty() && zeviq::ZKFileInfo::isFile(productFile))
        loadProductInfo(productFile);

    setProductInfo(util::ZKAppInfo(
        0, 0, getProductString("PRODUCT_NAME"), getProductUInt32("PRODUCT_MAJOR_VERSION"),
        getProductUInt32("PRODUCT_MINOR_VERSION"), getProductUInt32("PRODUCT_REVISION"),
        getProductUInt32("PRODUCT_BUILD")));
    init(getProductString("PRODUCT_LPR"));
}
