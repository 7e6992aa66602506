// VideoCapture: one frame of the machine's first video input, written to a picture file. Made
// on the stack for one capture; a machine without a camera, or a camera that gives no frame,
// answers false and writes nothing.
#ifndef CAMVELL_VIDEOCAPTURE_H
#define CAMVELL_VIDEOCAPTURE_H

#include <functional>

#include "zeviq/ZKString.h"

class VideoCapture {
public:
    // What takes the frame in place of the camera; tests put a stand-in here.
    using Source = std::function<bool(const zeviq::ZKString &path)>;

    VideoCapture();
    ~VideoCapture();
    VideoCapture(const VideoCapture &) = delete;
    VideoCapture &operator=(const VideoCapture &) = delete;

    bool captureFrameToFile(const zeviq::ZKString &path);

    // An empty source puts the camera back.
    static void setSource(Source source);

private:
    static bool fromCamera(const zeviq::ZKString &path);
};

#endif
