// OptionsWizard: the visit logger's options sheet, with the pages the module switches allow.
// It is opened by constructing it, loading its pages, running it and, after OK, saving every
// page once more.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARD_H
#define TURNEL_OPTIONS_OPTIONSWIZARD_H

#include "lintrel/CGenericPropertySheet.h"

class OptionsWizard : public CGenericPropertySheet {
public:
    // The sheet's caption.
    static constexpr UINT CaptionId = 20001;

    OptionsWizard();
    ~OptionsWizard() override;
};

#endif
