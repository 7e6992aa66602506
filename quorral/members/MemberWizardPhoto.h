// MemberWizardPhoto: the member sheet's photo page (dialog 883): the contact's photo, replaced
// by a picture file or by a camera frame. Both need the contact in the database first. A camera
// frame lives in a private folder of the page until it is saved, replaced or the page goes.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDPHOTO_H
#define QUORRAL_MEMBERS_MEMBERWIZARDPHOTO_H

#include <functional>
#include <memory>

#include "lintrel/CPicture.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKString.h"

class QTemporaryDir;

class MemberWizardPhoto : public MemberWizardPage {
public:
    static constexpr UINT IDD = 883;
    enum Control { IDC_PICTURE = 1627, IDC_FROMFILE = 1764, IDC_FROMCAMERA = 1765 };
    static constexpr int ModulePhotos = 10013;
    static constexpr UINT NoNameString = 20264;
    static constexpr UINT CreateFirstString = 20156;
    // The largest picture file that a database holding the photos itself takes.
    static constexpr qint64 MaxStoredBytes = 30720;
    static constexpr int DisplayMode = 0x322;

    explicit MemberWizardPhoto(MemberWizard *sheet);
    ~MemberWizardPhoto() override;

    void LoadData() override;
    void SaveData() override;
    void fromFile();
    void fromCamera();
    // Takes the control values, then offers to create a contact not stored yet; false while
    // it has no id.
    bool contactFirst();

    CPictureCtrl m_picture;
    zeviq::ZKString m_path;
    bool m_temporary = false;
    bool m_changed = false;

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;

private:
    void show(const zeviq::ZKString &path);
    void dropTemporary();

    std::unique_ptr<QTemporaryDir> m_folder;
};

#endif
