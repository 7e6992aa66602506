// The address pick list and the failure message of the data library's postcode look-up, as
// the application base's boxes show them.
#ifndef FENNICK_SRC_POSTCODECHOOSER_H
#define FENNICK_SRC_POSTCODECHOOSER_H

#include "dabrik/Dabrik.h"

namespace fennick::detail {

class PostcodeChooser : public Dabrik::PostcodeChooser {
public:
    int chooseRow(const zeviq::ZKString &title, const zeviq::ZKString &prompt,
                  const zeviq::ZKStringArray &columns,
                  const std::vector<zeviq::ZKStringArray> &rows) override;
    void showMessage(const zeviq::ZKString &text) override;
};

// The one the library's start hands the data library.
PostcodeChooser &postcodeChooser();

} // namespace fennick::detail

#endif
