// SelfRegistrationHandler: the member form with the registration fields the options switch
// on; saving it stores the new member with its type's expiry and logs the first entry.
#ifndef TURNEL_SELFREGISTRATIONHANDLER_H
#define TURNEL_SELFREGISTRATIONHANDLER_H

#include "screens/EditMemberHandler.h"

class SelfRegistrationHandler : public EditMemberHandler {
public:
    // The parameter of a review of details copied from a pre-registration.
    static constexpr int Review = 99;

    SelfRegistrationHandler(CChildView *view, int index);

    bool activate(int param) override;
    zeviq::ZKString getTitle() override;
    zeviq::ZKString getButtonText(int n) override;
    void buildFields() override;
    void onSaved() override;
    void onNotSaved() override;

    // The pre-registration whose details the next review shows; it is used up by the
    // registration it leads to. 0: none.
    void setPreRegistration(int id) { m_preRegistration = id; }
    int preRegistration() const { return m_preRegistration; }
    int registrationMemberType() const { return m_registrationMemberType; }

private:
    // Stores the member and uses up its pre-registration, both or neither; text says why not.
    bool storeMember(zeviq::ZKString &text);

    int m_registrationMemberType = 0;
    int m_preRegistration = 0;
};

#endif
