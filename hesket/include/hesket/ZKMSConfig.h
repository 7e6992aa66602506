// ZKMSConfig: the configuration of the message-server client library.
#ifndef HESKET_ZKMSCONFIG_H
#define HESKET_ZKMSCONFIG_H

#include "brisco/ZKAppConfig.h"

#include "zeviq/ZKString.h"

// The message-server client library's configuration: the product values and identity of
// the message-server product, with its settings under the company key and the program key
// PRODUCT_LPR. Installations change the values marked as settings (names, web addresses,
// program key) through a product file (see docs/adverts-and-messaging.md).
class ZKMSConfig : public util::ZKAppConfig {
public:
    ZKMSConfig();
    // The same, with the settings taken from this product file when it exists.
    explicit ZKMSConfig(const zeviq::ZKString &productFile);
    ~ZKMSConfig() override;

    // Where the installation's product file is looked for: "hesket.product" in the folder
    // of the running program.
    static zeviq::ZKString defaultProductFile();

private:
    void setup(const zeviq::ZKString &productFile);
};

extern ZKMSConfig theZKMSConfig;

#endif
