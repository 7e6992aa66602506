// libFuzzer target: any bytes, as UTF-8, drawn and measured on one line and wrapped by the
// HTML label's renderer on the fixed-metrics device; a wrapped measurement is never wider than
// asked, since every character of that device is narrower than the width given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <QGuiApplication>

#include "FixedMetricsDC.h"
#include "lintrel/CHtmlStatic.h"

// The device paints into a picture, which needs the application's fonts.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const zeviq::ZKString text =
        zeviq::ZKString::fromUtf8(std::string_view(reinterpret_cast<const char *>(data), size));
    LOGFONT font;
    font.lfHeight = -13;
    zktest::FixedMetricsDC dc(96, false, CSize(320, 200));
    CHtmlStatic label;
    CRect rect(0, 0, 320, 200);
    label.paintText(dc, rect, font, text);
    for (auto mode : {CHtmlStatic::MeasureLine, CHtmlStatic::MeasureWrapped}) {
        CSize measured(200, 0);
        int lines = 0;
        label.measureText(dc, font, text, measured, lines, mode);
        if (lines < 1 || measured.cx < 0 || measured.cy < 0) {
            std::abort();
        }
        // The largest font (48 points) is 32 wide here, well inside 200.
        if (mode == CHtmlStatic::MeasureWrapped && measured.cx > 200) {
            std::abort();
        }
    }
    return 0;
}
