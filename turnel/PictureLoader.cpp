// PictureLoader: decoding the member photo on its own thread.
#include "PictureLoader.h"

#include "lintrel/CPicture.h"
#include "mfc/CWnd.h"

PictureLoader::~PictureLoader() { stop(true); }

int PictureLoader::run()
{
    m_picture->Unload();
    if (m_filename.isEmpty()) {
        return 0;
    }
    if (m_picture->Load(m_filename) && m_view) {
        // Widgets are repainted on their own thread only: the view is asked by a post.
        m_view->PostMessage(PhotoLoadedMessage);
    }
    return 0;
}
