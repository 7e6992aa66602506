// PictureLoader: the thread that decodes the current member's photo off the user-interface
// thread and then has the kiosk view repainted.
#ifndef TURNEL_PICTURELOADER_H
#define TURNEL_PICTURELOADER_H

#include "mfc/afxtypes.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKThread.h"

class CPicture;
class CWnd;

// Posted to the view once a photo is decoded.
constexpr UINT PhotoLoadedMessage = 0x8003;

class PictureLoader : public zeviq::ZKThread {
public:
    // The picture belongs to the loader while it runs; view is repainted (from this thread,
    // by a posted invalidation) when a picture was loaded. Both must outlive the thread.
    PictureLoader(CWnd *view, CPicture *picture) : m_view(view), m_picture(picture) {}
    ~PictureLoader() override;

    void setFilename(const zeviq::ZKString &name) { m_filename = name; }
    const zeviq::ZKString &filename() const { return m_filename; }

protected:
    int run() override;

private:
    CWnd *m_view;
    CPicture *m_picture;
    zeviq::ZKString m_filename;
};

#endif
