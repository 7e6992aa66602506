// OptionsWizard: the back office's options sheet, "Membership Options", with its three pages:
// program, logo and location. OK saves the pages that were shown; Cancel saves nothing.
#ifndef QUORRAL_OPTIONS_OPTIONSWIZARD_H
#define QUORRAL_OPTIONS_OPTIONSWIZARD_H

#include "lintrel/CGenericPropertySheet.h"

class OptionsWizard : public CGenericPropertySheet {
public:
    static constexpr UINT CaptionId = 20164;

    OptionsWizard();
    ~OptionsWizard() override;
};

#endif
