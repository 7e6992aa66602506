// The second image class on QImage: files and typed resources decoded in memory, copies, and
// drawing a source part with the placement flags and an opacity.
#include "lintrel/MXImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "mfc/CDC.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

namespace {

// Holds one picture, read from a file or resource or made in memory, and draws it or a part of it
// on a CDC. Loading starts with clear and stores its result through take, which refuses a null
// image, so a failed load leaves no picture behind. m_kind records the origin and decides how
// assignment and comparison work. GetDC gives a counted context on the picture's own pixels; it
// ends with the last ReleaseDC, or earlier when clear runs. Decoding goes by the content of the
// data, not by a file name.
QImage decode(QIODevice *device)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    QImage image;
    reader.read(&image);
    return image;
}

} // namespace

MXImage::MXImage() = default;

MXImage::MXImage(unsigned resourceId) { load(resourceId); }

MXImage::MXImage(const zeviq::ZKString &file, unsigned id) { load(file, id); }

MXImage::MXImage(const MXImage &other) { *this = other; }

MXImage &MXImage::operator=(const MXImage &other)
{
    // Without this test, clear would wipe the file name or number that the load below still needs.
    if (this == &other) {
        return *this;
    }
    clear();
    switch (other.m_kind) {
    // Files and resources are loaded again from their origin, so changes painted through GetDC are
    // not carried over; only pictures of kind Memory are copied by pixel.
    case File: load(other.m_filename, other.m_id); break;
    case Resource: load(other.m_id); break;
    case Memory: copy(other); break;
    default: break;
    }
    return *this;
}

MXImage::~MXImage() { endPainting(); }

CDC *MXImage::GetDC()
{
    if (!m_loaded) {
        return nullptr;
    }
    // Only the first call makes the painter; nested calls share the same context, and each needs
    // its own ReleaseDC.
    if (m_dcCount++ == 0) {
        // A painter cannot draw on palette images.
        if (m_image.colorCount() > 0) {
            m_image = m_image.convertToFormat(QImage::Format_ARGB32);
        }
        m_painter = std::make_unique<QPainter>(&m_image);
        m_dc = std::make_unique<CDC>(m_painter.get());
    }
    return m_dc.get();
}

void MXImage::ReleaseDC()
{
    if (m_dcCount > 0 && --m_dcCount == 0) {
        endPainting();
    }
}

void MXImage::endPainting()
{
    // The context uses the painter and the painter uses m_image, so they go in this order, and
    // before the image is replaced.
    m_dc.reset();
    m_painter.reset();
    m_dcCount = 0;
}

// The members change only when there is an image.
bool MXImage::take(QImage image, int kind, unsigned id)
{
    if (image.isNull()) {
        return false;
    }
    m_image = std::move(image);
    m_loaded = true;
    m_kind = kind;
    m_id = id;
    m_size = CSize(m_image.width(), m_image.height());
    return true;
}

bool MXImage::load(const zeviq::ZKString &file, unsigned id)
{
    clear();
    QImageReader reader(zeviq::toQString(file));
    reader.setDecideFormatFromContent(true);
    if (!take(reader.read(), File, id)) {
        return false;
    }
    // Stored after the load because clear has emptied it; a failed load leaves no name.
    m_filename = file;
    return true;
}

// The type asked for is tried first, then the listed types in order, and the first data found is
// used. The bitmap resources come last, and only when no data was found: an entry that is found
// but empty ends the search with false.
bool MXImage::load(unsigned resourceId, const char16_t *type)
{
    clear();
    const QByteArray *bytes = type ? mfc::findData(resourceId, CString(type)) : nullptr;
    for (const char *t : {"IMAGE", "JPG", "JPEG", "BMP", "GIF", "PNG"}) {
        if (!bytes) {
            bytes = mfc::findData(resourceId, CString(t));
        }
    }
    if (bytes) {
        // Decoded from memory: no temporary file is ever written.
        if (bytes->isEmpty()) {
            return false;
        }
        QByteArray copy = *bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return take(decode(&buffer), Resource, resourceId);
    }
    const QImage *bitmap = mfc::findImage(resourceId);
    // copy() gives this object pixels of its own, separate from the resource's image.
    return bitmap && take(bitmap->copy(), Resource, resourceId);
}

void MXImage::clear()
{
    endPainting();
    m_image = QImage();
    m_filename.clear();
    m_loaded = false;
    m_id = 0;
    m_kind = None;
}

// A picture that already has this size keeps its pixels; another size starts fully transparent.
// Either way the kind becomes Memory, so a loaded picture no longer compares equal to its file or
// resource.
void MXImage::size(int width, int height)
{
    if (!m_image.isNull() && (m_image.width() != width || m_image.height() != height)) {
        clear();
    }
    if (m_image.isNull()) {
        m_image = QImage(width, height, QImage::Format_ARGB32);
        m_image.fill(Qt::transparent);
    }
    m_kind = Memory;
    m_loaded = true;
    m_size = CSize(width, height);
}

void MXImage::copy(const QImage &source)
{
    size(source.width(), source.height());
    QPainter painter(&m_image);
    // Source mode replaces the pixels together with their alpha. The default mode would blend with
    // the old picture, which size keeps when the dimensions match.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, source);
}

void MXImage::copy(const MXImage &source)
{
    if (this != &source) {
        copy(source.m_image);
    }
}

// Compares origins, not pixels. Two empty objects are equal, while a picture of kind Memory equals
// nothing, not even itself.
bool MXImage::operator==(const MXImage &other) const
{
    if (m_kind != other.m_kind) {
        return false;
    }
    switch (m_kind) {
    case File: return m_filename == other.m_filename;
    case Resource: return m_id == other.m_id;
    case Memory: return false;
    default: return true;
    }
}

void MXImage::draw(CDC *dc, const CRect &dest, unsigned flags, unsigned char opacity,
                   CRect *drawn) const
{
    draw(dc, dest, CRect(0, 0, m_image.width(), m_image.height()), flags, opacity, drawn);
}

void MXImage::draw(CDC *dc, const CRect &dest, const CRect &source, unsigned flags,
                   unsigned char opacity, CRect *drawn) const
{
    if (!m_loaded || m_image.isNull() || !dc) {
        return;
    }
    const int w = m_image.width();
    const int h = m_image.height();
    CRect d = dest;
    CRect s = source;
    // Without scaling, a picture 40 wide in a target 100 wide takes 40. In a target 30 wide,
    // XIMAGE_ASPECT crops it to 30, while without that flag the whole source is squeezed in.
    if (!(flags & XIMAGE_SCALE)) {
        d.right = std::min(d.right, d.left + w);
        d.bottom = std::min(d.bottom, d.top + h);
        if (flags & XIMAGE_ASPECT) {
            s = CRect(0, 0, std::min(d.Width(), w), std::min(d.Height(), h));
        }
    } else if ((flags & XIMAGE_ASPECT) && w > 0 && h > 0) {
        // The width that goes with the full target height, and the height that goes with the full
        // width. A 200 x 100 picture in a 100 x 100 target gives 200 and 50: fitting the width
        // makes the target 50 high, fitting the height shows 200 * 100 / 200 = 100 columns of the
        // source, and with neither flag the whole picture is shown 50 high.
        const int fullHeightWidth = w * d.Height() / h;
        const int fullWidthHeight = h * d.Width() / w;
        if (flags & XIMAGE_FITWIDTH) {
            if (d.Height() < fullWidthHeight) {
                s.bottom = d.Height() * h / fullWidthHeight;
            } else {
                d.bottom = d.top + fullWidthHeight;
            }
        } else if (flags & XIMAGE_FITHEIGHT) {
            if (d.Width() < fullHeightWidth) {
                s.right = w * d.Width() / fullHeightWidth;
            } else {
                d.right = d.left + fullHeightWidth;
            }
        } else if (d.Width() >= fullHeightWidth) {
            d.right = d.left + fullHeightWidth;
        } else if (d.Height() < fullWidthHeight) {
            s.bottom = d.Height() * h / fullWidthHeight;
        } else {
            d.bottom = d.top + fullWidthHeight;
        }
    }
    // Alignment moves the target where the whole image is shown across, else the part shown.
    const int horizontal = static_cast<int>(flags & 0x3);
    // 2 centres and 3 aligns right; other values stay at the left. A target 40 wide in a dest of
    // 100 moves by 30 or by 60; a source part 100 wide of 200 moves by 50 or by 100.
    if (horizontal == 2 || horizontal == 3) {
        int divisor = horizontal == 2 ? 2 : 1;
        if (s.Width() == w) {
            d.OffsetRect((dest.Width() - d.Width()) / divisor, 0);
        } else {
            s.OffsetRect((w + s.left - s.right) / divisor, 0);
        }
    }
    // The same for the next two bits: 2 is the middle and 3 the bottom.
    const int vertical = static_cast<int>((flags & 0xC) >> 2);
    if (vertical == 2 || vertical == 3) {
        int divisor = vertical == 2 ? 2 : 1;
        if (s.Height() == h) {
            d.OffsetRect(0, (dest.Height() - d.Height()) / divisor);
        } else {
            s.OffsetRect(0, (h + s.top - s.bottom) / divisor);
        }
    }
    if (QPainter *painter = dc->painter(); painter && !d.IsRectEmpty() && !s.IsRectEmpty()) {
        // The hint and the opacity would otherwise stay set on the caller's painter.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(opacity / 255.0);
        painter->drawImage(QRect(d.left, d.top, d.Width(), d.Height()), m_image,
                           QRect(s.left, s.top, s.Width(), s.Height()));
        painter->restore();
    }
    // Receives the rectangle worked out even if an empty area or a missing painter kept anything
    // from being painted; the early return above leaves it untouched.
    if (drawn) {
        *drawn = d;
    }
}

// Draws the whole picture at full opacity and returns the area it takes, which can be smaller than
// dest.
CRect MXImage::render(CDC &dc, CRect &dest, int flags) const
{
    if (!m_loaded) {
        return CRect();
    }
    CRect drawn;
    draw(&dc, dest, static_cast<unsigned>(flags), 255, &drawn);
    return drawn;
}
