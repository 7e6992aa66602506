/*
 * Shows a contact's photo and replaces it with a picture file or a camera frame. Both ways first
 * call contactFirst(), then check the picture, drop an earlier camera frame, and set m_path and
 * m_changed. SaveData() hands the file to the contact only if m_changed is set. m_temporary tells
 * whether the file at m_path belongs to the page and has to be deleted by it.
 */
#include "members/MemberWizardPhoto.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QPushButton>
#include <QTemporaryDir>

#include "camvell/VideoCapture.h"
#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKTempFile.h"

using zeviq::ZKString;

namespace {

using P = MemberWizardPhoto;

// Qt's dialog parts a filter's patterns at blanks: one joined by ";" would list nothing.
constexpr const char *Filter = "Picture Files (*.gif *.jpg *.bmp)";
constexpr const char *TooBig =
    "The image you have selected is too big to store in the database. Max size = 30K";
constexpr const char *NoPicture = "The file you have selected is not a picture.";

void build(QWidget *page, QGridLayout *grid)
{
    auto *picture = new QWidget(page);
    picture->setMinimumSize(160, 160);
    P::place(grid, picture, P::IDC_PICTURE, 0, 0, 2);
    grid->setRowStretch(0, 1);
    P::place(grid, new QPushButton("Get Photo From File", page), P::IDC_FROMFILE, 1, 0);
    P::place(grid, new QPushButton("Take Photo using Camera", page), P::IDC_FROMCAMERA, 1, 1);
}

bool isPicture(const QString &path)
{
    // The content decides, not the extension: a text file renamed to .jpg is refused, and so is an
    // empty file.
    QImageReader reader(path);
    return QFileInfo(path).size() > 0 && reader.canRead();
}

} // namespace

MemberWizardPhoto::MemberWizardPhoto(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Photo", build)
{
}

MemberWizardPhoto::~MemberWizardPhoto() { dropTemporary(); }

void MemberWizardPhoto::dropTemporary()
{
    // Only a camera frame is deleted; a file the user chose, or the contact's stored photo, stays.
    // Call this before m_path gets a new value, or the wrong file would be removed.
    if (m_temporary && !m_path.isEmpty())
        QFile::remove(zeviq::toQString(m_path));
    m_temporary = false;
}

void MemberWizardPhoto::LoadData() { m_path = contact().getPhotoFilename(); }

void MemberWizardPhoto::exchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_PICTURE, m_picture);
    // Loads the stored photo only while no picture is shown, so a later UpdateData(FALSE) does not
    // load it over one already there. A path that is not a file leaves the picture empty.
    if (!dx->m_bSaveAndValidate && !m_picture.GetPicture()->IsLoaded() &&
        zeviq::ZKFileInfo(m_path).isFile())
        show(m_path);
}

void MemberWizardPhoto::show(const ZKString &path)
{
    m_picture.LoadImageW(path);
    m_picture.SetDisplayMode(DisplayMode);
    m_picture.Invalidate(TRUE);
}

void MemberWizardPhoto::onClicked(int id)
{
    if (id == IDC_FROMFILE)
        fromFile();
    else if (id == IDC_FROMCAMERA)
        fromCamera();
}

bool MemberWizardPhoto::contactFirst()
{
    UpdateData(TRUE);
    if (contact().id() != 0)
        return true;
    // Without a name the contact is not offered for creation; the user is only told.
    if (!wizard()->hasMemberName()) {
        Fennick::messageBox(memberString(NoNameString), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (Fennick::messageBox(memberString(CreateFirstString), MB_YESNO | MB_ICONINFORMATION) ==
        IDYES)
        wizard()->PressButton(ID_APPLY_NOW);
    // The id decides, not the answer, because Apply may have failed to store the contact.
    return contact().id() != 0;
}

void MemberWizardPhoto::fromFile()
{
    if (!contactFirst())
        return;
    QFileDialog dialog(m_hWnd, QString(), QString(), QString::fromUtf8(Filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().first();
    const QFileInfo info(chosen);
    // The limit counts only for a local database that holds the photos itself. A file of exactly
    // 30720 bytes passes and one of 30721 is refused.
    if (info.size() > MaxStoredBytes && theAppConfig.isLocalDatabase() &&
        theAppConfig.storePhotosInDatabase()) {
        Fennick::messageBox(TooBig, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!isPicture(chosen)) {
        Fennick::messageBox(NoPicture, MB_OK | MB_ICONWARNING);
        return;
    }
    // Reached only after all checks, so a cancelled or refused choice leaves the current picture
    // and its file as they were.
    dropTemporary();
    m_path = zeviq::fromQString(chosen);
    m_changed = true;
    show(m_path);
    SetModified(true);
}

void MemberWizardPhoto::fromCamera()
{
    if (!contactFirst())
        return;
    // A person's picture: kept where only this user can read it, never in the shared folder
    // itself.
    if (!m_folder || !m_folder->isValid())
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zk-photo-XXXXXX");
    if (!m_folder->isValid())
        return;
    const ZKString file =
        zeviq::ZKTempFile::getTempFileName("tmp", ".jpg", zeviq::fromQString(m_folder->path()));
    if (file.isEmpty())
        return;
    bool taken = false;
    {
        // The inner block ends the capture object before the file is kept or removed.
        VideoCapture capture;
        taken = capture.captureFrameToFile(file) && isPicture(zeviq::toQString(file));
    }
    if (!taken) {
        QFile::remove(zeviq::toQString(file));
        return;
    }
    // The old frame goes while m_path still names it. This call clears m_temporary, so the flag
    // for the new frame must be set after it.
    dropTemporary();
    m_path = file;
    m_temporary = true;
    m_changed = true;
    show(m_path);
    SetModified(true);
}

void MemberWizardPhoto::SaveData()
{
    // No id test is needed: m_changed is set only after contactFirst() has found an id.
    if (!m_changed)
        return;
    contact().setPhoto(m_path);
    // The frame must exist until setPhoto() has been given its path; after that the page shows the
    // contact's own photo file again.
    dropTemporary();
    m_path = contact().getPhotoFilename();
    m_changed = false;
}
