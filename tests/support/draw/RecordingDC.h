// A device context that paints a picture with the real fonts and keeps every line of text drawn
// on it, each with the rectangle it took: tests of where texts land.
#ifndef ZKTEST_RECORDINGDC_H
#define ZKTEST_RECORDINGDC_H

#include <vector>

#include <QImage>
#include <QPainter>
#include <QSize>

#include "mfc/CDC.h"

namespace zktest {

class RecordingDC : public CDC {
public:
    explicit RecordingDC(QSize size) : m_image(size, QImage::Format_RGB32), m_painter(&m_image)
    {
        m_image.fill(Qt::white);
        Attach(&m_painter);
        keepRecord(true);
    }
    ~RecordingDC() override { Detach(); }

    // The lines of text that show: not blank, not in an empty rectangle.
    std::vector<Drawn> texts;

protected:
    void record(const Drawn &item) override
    {
        if (item.kind == Drawn::Text && !item.text.trimmed().isEmpty() && !item.rect.IsRectEmpty())
            texts.push_back(item);
    }

private:
    QImage m_image;
    QPainter m_painter;
};

} // namespace zktest

#endif
