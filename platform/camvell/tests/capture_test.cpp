// The capture's answers without a camera and with a stand-in in its place.
#include <gtest/gtest.h>

#include <QCameraDevice>
#include <QFile>
#include <QMediaDevices>

#include "TempFolder.h"
#include "camvell/VideoCapture.h"

namespace {

TEST(VideoCapture, WithoutACameraAnswersFalseAndWritesNothing)
{
    // The test machines have no video input; one that has would take a real frame.
    ASSERT_TRUE(QMediaDevices::videoInputs().isEmpty());
    zktest::TempFolder tmp;
    const std::string path = tmp.file("frame.jpg");
    VideoCapture capture;
    EXPECT_FALSE(capture.captureFrameToFile(zeviq::ZKString(path.c_str())));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST(VideoCapture, AStandInTakesTheFrameUntilTheCameraIsPutBack)
{
    zktest::TempFolder tmp;
    const std::string path = tmp.file("frame.jpg");
    std::string asked;
    VideoCapture::setSource([&asked](const zeviq::ZKString &p) {
        asked = p.toUtf8();
        return true;
    });
    {
        VideoCapture capture;
        EXPECT_TRUE(capture.captureFrameToFile(zeviq::ZKString(path.c_str())));
        EXPECT_FALSE(capture.captureFrameToFile(zeviq::ZKString()));
    }
    EXPECT_EQ(asked, path);
    VideoCapture::setSource({});
    VideoCapture capture;
    EXPECT_FALSE(capture.captureFrameToFile(zeviq::ZKString(path.c_str())));
}

} // namespace
