// PellumConfig: the card library's configuration, with the cards folder.
#ifndef PELLUM_PELLUMCONFIG_H
#define PELLUM_PELLUMCONFIG_H

#include "brisco/ZKAppConfig.h"
#include "zeviq/ZKString.h"

// The card library's configuration: the product identity it shows and the folder of the card
// design files.
class PellumConfig : public util::ZKAppConfig {
public:
    // The name the library's settings and identity go under.
    static constexpr const char *ConfigName = "Embrel";

    PellumConfig();
    ~PellumConfig() override;

    // Keeps the folder and creates it with its parents, and below it the folders of the member,
    // pass and custom designs. Folders that cannot be made are not reported: later look-ups
    // there find nothing.
    void setCardsDir(const zeviq::ZKString &folder);
    zeviq::ZKString getCardsDir() const { return m_cardsDir; }

private:
    zeviq::ZKString m_cardsDir;
};

extern PellumConfig thePellumConfig;

#endif
