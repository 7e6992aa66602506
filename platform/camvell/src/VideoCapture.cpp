// The capture on Qt Multimedia: the first video input started, one still taken as JPEG into
// the file, the camera stopped again.
#include "camvell/VideoCapture.h"

#include <QCamera>
#include <QEventLoop>
#include <QFile>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>

#include "zeviq/ZKQt.h"

namespace {

// How long a camera may take to start and deliver; a camera that takes longer counts as none.
constexpr int WaitMs = 15000;

VideoCapture::Source &source()
{
    static VideoCapture::Source s;
    return s;
}

// Runs the loop until done() holds or the wait is over.
template <class Done>
bool waitFor(QEventLoop &loop, Done done)
{
    if (done())
        return true;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(WaitMs);
    while (!done() && timer.isActive())
        loop.exec();
    return done();
}

} // namespace

VideoCapture::VideoCapture() = default;

VideoCapture::~VideoCapture() = default;

void VideoCapture::setSource(Source s) { source() = std::move(s); }

bool VideoCapture::captureFrameToFile(const zeviq::ZKString &path)
{
    if (path.isEmpty())
        return false;
    if (source())
        return source()(path);
    return fromCamera(path);
}

bool VideoCapture::fromCamera(const zeviq::ZKString &path)
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return false;
    QCamera camera(inputs.first());
    QImageCapture capture;
    capture.setFileFormat(QImageCapture::JPEG);
    QMediaCaptureSession session;
    session.setCamera(&camera);
    session.setImageCapture(&capture);

    QEventLoop loop;
    bool failed = false;
    bool saved = false;
    QObject::connect(&capture, &QImageCapture::readyForCaptureChanged, &loop, &QEventLoop::quit);
    QObject::connect(&capture, &QImageCapture::imageSaved, &loop, [&] {
        saved = true;
        loop.quit();
    });
    QObject::connect(&capture, &QImageCapture::errorOccurred, &loop, [&] {
        failed = true;
        loop.quit();
    });
    QObject::connect(&camera, &QCamera::errorOccurred, &loop, [&] {
        failed = true;
        loop.quit();
    });
    camera.start();
    const QString file = zeviq::toQString(path);
    bool ok = waitFor(loop, [&] { return failed || capture.isReadyForCapture(); }) && !failed;
    if (ok) {
        capture.captureToFile(file);
        ok = waitFor(loop, [&] { return failed || saved; }) && saved && !failed;
    }
    camera.stop();
    // An empty file is no picture.
    return ok && QFile(file).size() > 0;
}
