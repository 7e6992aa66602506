// A card section's properties: reading and writing them in a card file and in a stream, its
// image file, its copies, its drawing, and the designer's handles and moves.
#include "pellum/CardSection.h"

#include <cmath>
#include <cstring>

#include <algorithm>

#include "lintrel/Barcode.h"
#include "lintrel/Colors.h"
#include "lintrel/GFont.h"
#include "lintrel/XImage.h"
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "pellum/Card.h"
#include "pellum/CardLayout.h"
#include "pellum/CardTemplate.h"
#include "pellum/PellumConfig.h"
#include "src/FieldMarkers.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKConfigKey.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKTempFile.h"

using zeviq::ZKString;

namespace {

// Describes one element of a card side in millimetres and points, and reads, writes, draws and
// edits it. Values from card files and streams are brought into range as they come in, so the
// drawing code can rely on them. A picture is either a file that belongs to someone else or a
// temporary copy the section owns and deletes; m_ownsImageFile tells which, and copies of a
// section get their own temporary file. Drawing records the pixel rectangle in m_lastRect, on
// which the designer's handles and moves depend, so render must come before them.
double millimetres(double value)
{
    if (std::isnan(value) || value < 0)
        return 0;
    return value > CardSection::MaxMillimetres ? CardSection::MaxMillimetres : value;
}

int points(int value)
{
    if (value < CardSection::MinPoints)
        return CardSection::MinPoints;
    return value > CardSection::MaxPoints ? CardSection::MaxPoints : value;
}

// The values 0, 1 and 2 are near edge, centre and far edge. Anything else becomes centre.
int alignment(int value) { return value >= 0 && value <= 2 ? value : 1; }

// The extension a temporary copy of an image gets: the image name's own when it is 1 to 8
// letters or digits, so that no name can steer the file's name.
ZKString tempExtension(const ZKString &imageName)
{
    const ZKString ext = zeviq::ZKFilename::extension(imageName);
    const std::u16string &e = ext.u16();
    // Accepts the extension with or without its dot. An empty one leaves n at 0 and falls to "img"
    // below.
    size_t start = !e.empty() && e[0] == u'.' ? 1 : 0;
    const size_t n = e.size() - start;
    if (n < 1 || n > 8)
        return "img";
    for (size_t i = start; i < e.size(); ++i) {
        const char16_t c = e[i];
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return "img";
    }
    return ext.mid(static_cast<int>(start));
}

// Creates the configured folder when needed. An empty setting creates nothing and is handed on as
// it is.
ZKString tempFolder()
{
    const ZKString folder = thePellumConfig.getTempDir();
    if (!folder.isEmpty())
        zeviq::ZKFolder::create(folder, true);
    return folder;
}

// A new temporary file of the card library's own, holding the bytes; empty on failure.
ZKString writeTemp(const ZKString &prefix, const ZKString &ext, std::string_view bytes)
{
    const ZKString path = zeviq::ZKTempFile::getTempFileName(prefix, ext, tempFolder());
    if (path.isEmpty())
        return path;
    zeviq::ZKFile file;
    if (file.open(path, zeviq::ZKFile::Write | zeviq::ZKFile::Truncate) != 0 ||
        file.write(bytes) != 0) {
        // Removes a file that was written in part, so a failure leaves nothing behind.
        zeviq::ZKFile::remove(path);
        return ZKString();
    }
    return path;
}

// The mask drops the top byte of the colour, leaving the three colour bytes.
ZKString colourText(COLORREF colour) { return GetColorName(colour & 0xFFFFFF, true); }

// The stream form: integers big-endian, text as a byte length and UTF-8.
void putU32(std::ostream &out, uint32_t v)
{
    // Shifting instead of copying memory gives the same bytes on any machine: 0x01020304 is
    // written as 1, 2, 3, 4.
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
    out.write(b, 4);
}

void putText(std::ostream &out, const ZKString &text)
{
    // The length counts bytes, not characters, so it is taken after the conversion to UTF-8.
    const std::string utf8 = text.toUtf8();
    putU32(out, static_cast<uint32_t>(utf8.size()));
    out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
}

// Writes the bit pattern, high half first, so the value comes back exactly. 1.0 is written as
// 3FF00000 and then 00000000.
void putDouble(std::ostream &out, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putU32(out, static_cast<uint32_t>(bits >> 32));
    putU32(out, static_cast<uint32_t>(bits));
}

bool getU32(std::istream &in, uint32_t &v)
{
    // The bytes are unsigned, since a signed byte above 127 would spread its sign over the higher
    // bits when widened.
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char *>(b), 4))
        return false;
    v = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return true;
}

// Texts of a section are short; a length beyond this is a damaged stream.
constexpr uint32_t MaxStreamText = 16u * 1024 * 1024;

// The length is checked before the buffer is allocated, so a damaged one cannot claim gigabytes.
// The caller's text changes only when the whole text has been read and is valid UTF-8.
bool getText(std::istream &in, ZKString &text)
{
    uint32_t n;
    if (!getU32(in, n) || n > MaxStreamText)
        return false;
    std::string utf8(n, '\0');
    if (n && !in.read(utf8.data(), n))
        return false;
    if (!ZKString::isValidUtf8(utf8))
        return false;
    text = ZKString::fromUtf8(utf8);
    return true;
}

bool getDouble(std::istream &in, double &v)
{
    uint32_t hi, lo;
    if (!getU32(in, hi) || !getU32(in, lo))
        return false;
    const uint64_t bits = (uint64_t(hi) << 32) | lo;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

} // namespace

CardSection::CardSection(CardLayout *layout) : m_layout(layout), m_flags(1 | (1 << 2)) {}

// The copy also takes over the other's layout pointer, so whoever puts it on another layout must
// set that pointer.
CardSection::CardSection(const CardSection &other) : m_layout(nullptr), m_flags(0)
{
    *this = other;
}

// Deletes the temporary picture file, if the section owns one.
CardSection::~CardSection() { clearImageFile(); }

// Copies each value as it is, then deals with the picture separately because its file may have an
// owner. The test for self-assignment keeps clearImageFile from deleting the file that is about to
// be read.
CardSection &CardSection::operator=(const CardSection &other)
{
    if (this == &other)
        return *this;
    m_layout = other.m_layout;
    m_name = other.m_name;
    m_flags = other.m_flags;
    m_font = other.m_font;
    m_fgColor = other.m_fgColor;
    m_bgColor = other.m_bgColor;
    m_bdColor = other.m_bdColor;
    m_style = other.m_style;
    m_size = other.m_size;
    m_width = other.m_width;
    m_height = other.m_height;
    m_xpos = other.m_xpos;
    m_ypos = other.m_ypos;
    m_angle = other.m_angle;
    m_text = other.m_text;
    m_imageName = other.m_imageName;
    m_lastRect = other.m_lastRect;
    takeImageFile(other);
    return *this;
}

// An owned temporary file is duplicated, since two sections sharing it would each delete it. A
// file that is not owned is shared by its path. If the copy cannot be read or written, the section
// is left without a picture.
void CardSection::takeImageFile(const CardSection &other)
{
    clearImageFile();
    if (other.m_ownsImageFile) {
        std::string bytes;
        if (zeviq::ZKFile::readFile(other.m_imageFile, bytes) == 0) {
            m_imageFile = writeTemp("tmp", tempExtension(other.m_imageFile), bytes);
            m_ownsImageFile = !m_imageFile.isEmpty();
        }
    } else {
        m_imageFile = other.m_imageFile;
    }
    if (!m_imageFile.isEmpty())
        loadImage();
}

// The caller must call clearImageFile first, because the old path is overwritten here, and must
// set m_imageName first, because the extension comes from it.
bool CardSection::writeImageData(const std::string &bytes)
{
    m_imageFile = writeTemp("tmp", tempExtension(m_imageName), bytes);
    m_ownsImageFile = !m_imageFile.isEmpty();
    return m_ownsImageFile;
}

// Values the key lacks keep what the section has, so a key may be loaded over defaults or an
// earlier load. The kind is the exception: it is worked out anew each time.
void CardSection::loadFromKey(const zeviq::ZKConfigKey &key, const ZKString &folder)
{
    static const std::pair<const char *, uint32_t> booleans[] = {
        {"opaque", Opaque},     {"fill", Fill},       {"proportional", Proportional},
        {"shadow", Shadow},     {"overlay", Overlay}, {"outline", Outline},
        {"wraptext", WrapText}, {"border", Border}};
    for (const auto &[name, bit] : booleans)
        if (key.valueExists(name))
            setFlags(bit, key.getBoolean(name));
    if (key.valueExists("halign"))
        hAlign(alignment(key.getInteger("halign")));
    if (key.valueExists("valign"))
        vAlign(alignment(key.getInteger("valign")));
    if (key.valueExists("width"))
        m_width = millimetres(key.getDouble("width"));
    if (key.valueExists("height"))
        m_height = millimetres(key.getDouble("height"));
    if (key.valueExists("xpos"))
        m_xpos = millimetres(key.getDouble("xpos"));
    if (key.valueExists("ypos"))
        m_ypos = millimetres(key.getDouble("ypos"));
    if (key.valueExists("text"))
        m_text = key.getString("text");
    if (key.valueExists("font"))
        m_font = key.getString("font");
    if (key.valueExists("size"))
        m_size = points(key.getInteger("size"));
    if (key.valueExists("angle")) {
        const int a = key.getInteger("angle");
        // Drawing handles quarter turns, so another angle, such as 45, becomes 0.
        m_angle = (a == 90 || a == 180 || a == 270) ? a : 0;
    }
    // One of the two is enough to rewrite the whole style: bit 1 for bold, bit 2 for italic, 3 for
    // both.
    const bool hasBold = key.valueExists("bold"), hasItalic = key.valueExists("italic");
    if (hasBold || hasItalic)
        m_style = (key.getBoolean("bold") ? 1 : 0) | (key.getBoolean("italic") ? 2 : 0);
    if (key.valueExists("fgcolor"))
        m_fgColor = GetColorByName(key.getString("fgcolor"), 0);
    if (key.valueExists("bgcolor"))
        m_bgColor = GetColorByName(key.getString("bgcolor"), 0);
    if (key.valueExists("bdcolor"))
        m_bdColor = GetColorByName(key.getString("bdcolor"), 0);
    // Read after "fgcolor", so it wins when a key has both.
    if (key.valueExists("color"))
        m_fgColor = GetColorByName(key.getString("color"), 0);

    // A side keeps its kind even with an image, which then serves as its background.
    const bool side = key.name() == "card" || key.name() == "back";
    int kind = side ? Side : Text;
    if (key.valueExists("image")) {
        const ZKString image = key.getString("image");
        // The placeholder names no file; render takes the picture from the card.
        if (image == "${PHOTO}") {
            if (!side)
                kind = Photo;
            m_imageName = image;
        } else {
            if (!side)
                kind = Image;
            // Must come before the new name and path are stored, or the old temporary file would
            // be lost track of and remain on disk.
            clearImageFile();
            m_imageName = image;
            // Embedded bytes come first, then the name as a path, then the same name in the given
            // folder, and last in the folder of the template's own file. The embedded bytes become
            // a temporary file the section owns; a file found on disk is not owned and is not
            // deleted.
            const zeviq::ZKValue data = key.getValue("imagedata");
            if (data.type() == zeviq::ZKValue::TypeBuffer) {
                const zeviq::ZKBuffer bytes = data.toBuffer();
                writeImageData(
                    std::string(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
            } else if (zeviq::ZKFileInfo::isFile(image)) {
                m_imageFile = image;
            } else if (!image.isEmpty() && !zeviq::ZKFilename::isAbsolute(image)) {
                ZKString candidate = zeviq::ZKFilename::concatPaths(folder, image);
                if (!zeviq::ZKFileInfo::isFile(candidate) && m_layout && m_layout->owner() &&
                    !m_layout->owner()->filename().isEmpty())
                    candidate = zeviq::ZKFilename::concatPaths(
                        zeviq::ZKFilename::dirname(m_layout->owner()->filename()), image);
                if (zeviq::ZKFileInfo::isFile(candidate))
                    m_imageFile = candidate;
            }
            // Also called when no file was found; it then drops the picture.
            loadImage();
        }
    }
    // Read last, so it overrides the kind an image has set. The text is what gets encoded, so an
    // empty one receives a default.
    if (key.valueExists("barcode") && key.getBoolean("barcode")) {
        kind = Barcode;
        if (m_text.isEmpty())
            m_text = "${id:5}";
    }
    type(kind);
}

// Writes the same value names that loadFromKey reads. The kind has no value of its own: it is
// carried by "barcode" or "image", and a section with neither loads as text.
unsigned CardSection::saveToKey(zeviq::ZKConfigKey &parent) const
{
    zeviq::ZKConfigKey *key = parent.findOrCreateKey(m_name);
    if (!key)
        return 0;
    key->setValue("opaque", opaque());
    key->setValue("fill", fill());
    key->setValue("proportional", proportional());
    key->setValue("shadow", shadow());
    key->setValue("overlay", overlay());
    key->setValue("outline", outline());
    key->setValue("wraptext", wraptext());
    key->setValue("border", border());
    key->setValue("halign", hAlign());
    key->setValue("valign", vAlign());
    key->setValue("width", m_width);
    key->setValue("height", m_height);
    key->setValue("xpos", m_xpos);
    key->setValue("ypos", m_ypos);
    key->setValue("text", m_text);
    key->setValue("font", m_font);
    key->setValue("size", m_size);
    key->setValue("angle", m_angle);
    key->setValue("bold", (m_style & 1) != 0);
    key->setValue("italic", (m_style & 2) != 0);
    key->setValue("fgcolor", colourText(m_fgColor));
    key->setValue("bgcolor", colourText(m_bgColor));
    key->setValue("bdcolor", colourText(m_bdColor));
    switch (type()) {
    case Barcode: key->setValue("barcode", true); break;
    case Photo: key->setValue("image", ZKString("${PHOTO}")); break;
    case Image:
    case Side: {
        // Only a picture that loaded is embedded: a design in the shared database names any
        // file it likes, and no other file's bytes may reach the database.
        std::string bytes;
        if (m_image && m_image->isLoaded() && !m_imageFile.isEmpty() &&
            zeviq::ZKFile::readFile(m_imageFile, bytes) == 0) {
            // The folder part of the name is left out. Loading does not need it, because the
            // embedded bytes are tried before the name.
            key->setValue("image", zeviq::ZKFilename::basename(m_imageName));
            key->setValue("imagedata", zeviq::ZKBuffer(bytes.data(), bytes.size()));
        }
        break;
    }
    default: break;
    }
    return 0;
}

// The order and widths here must match readFromStream exactly, as the stream has no field names or
// version. The image name is written, but neither the picture's bytes nor the path of its file. A
// failed stream ignores further writes, so one test at the end covers them all.
unsigned CardSection::writeToStream(std::ostream &out) const
{
    putText(out, m_name);
    putU32(out, m_flags);
    putText(out, m_text);
    putText(out, m_imageName);
    putText(out, m_font);
    putU32(out, m_fgColor);
    putU32(out, m_bgColor);
    putU32(out, m_bdColor);
    putU32(out, static_cast<uint32_t>(m_style));
    putU32(out, static_cast<uint32_t>(m_size));
    putDouble(out, m_width);
    putDouble(out, m_height);
    putDouble(out, m_xpos);
    putDouble(out, m_ypos);
    putU32(out, static_cast<uint32_t>(m_angle));
    return out ? 0 : ZK_STATUS_CLOSED;
}

unsigned CardSection::readFromStream(std::istream &in)
{
    // Read into a copy of the values, so that a stream cut short changes nothing.
    ZKString name, text, imageName, font;
    uint32_t flags, fg, bg, bd, style, size, angle;
    double width, height, xpos, ypos;
    // Evaluation stops at the first value that cannot be read, and no member has been touched by
    // then.
    if (!getText(in, name) || !getU32(in, flags) || !getText(in, text) || !getText(in, imageName) ||
        !getText(in, font) || !getU32(in, fg) || !getU32(in, bg) || !getU32(in, bd) ||
        !getU32(in, style) || !getU32(in, size) || !getDouble(in, width) ||
        !getDouble(in, height) || !getDouble(in, xpos) || !getDouble(in, ypos) ||
        !getU32(in, angle))
        return ZK_STATUS_MALFORMED;
    m_name = name;
    m_flags = flags;
    // The alignments are packed into m_flags, so they can be checked only after the raw flags have
    // been stored.
    hAlign(alignment(hAlign()));
    vAlign(alignment(vAlign()));
    m_text = text;
    m_imageName = imageName;
    m_font = font;
    m_fgColor = fg;
    m_bgColor = bg;
    m_bdColor = bd;
    // Keeps the bold and italic bits and drops the rest.
    m_style = static_cast<int>(style & 3);
    m_size = points(static_cast<int>(size));
    m_width = millimetres(width);
    m_height = millimetres(height);
    m_xpos = millimetres(xpos);
    m_ypos = millimetres(ypos);
    const int a = static_cast<int>(angle);
    m_angle = (a == 90 || a == 180 || a == 270) ? a : 0;
    return 0;
}

// Reuses the image object when there is one. The result of the load is not kept, so users of
// m_image ask isLoaded. An empty path or a file that is gone drops the picture.
void CardSection::loadImage()
{
    if (!m_imageFile.isEmpty() && zeviq::ZKFileInfo::isFile(m_imageFile)) {
        if (!m_image)
            m_image = std::make_unique<XImage>();
        m_image->load(m_imageFile);
    } else {
        m_image.reset();
    }
}

// The path stays the caller's: the section does not delete that file. The picture itself is not
// read here; that takes a call to loadImage.
void CardSection::setImageFile(const ZKString &path)
{
    clearImageFile();
    m_imageName = path;
    m_imageFile = path;
}

// Deletes the file if the section owns it and forgets it either way, so calling this twice does no
// harm.
void CardSection::clearImageFile()
{
    if (m_ownsImageFile && !m_imageFile.isEmpty())
        zeviq::ZKFile::remove(m_imageFile);
    m_imageFile.clear();
    m_ownsImageFile = false;
    m_image.reset();
}

ZKString CardSection::fieldValue(const ZKString &spec, const zeviq::ZKDataObject *record)
{
    return pellum::detail::fieldValue(spec, record);
}

ZKString CardSection::expandFields(const ZKString &text, const zeviq::ZKDataObject *record)
{
    return pellum::detail::expandFields(text, record);
}

namespace {

// The largest bitmap a barcode is drawn into off the screen, either way.
constexpr int MaxBarcodeBitmap = 16384;
constexpr int BarcodeBitmapRows = 16;

// Cuts off the fraction, like CardLayout::GetSize, so a section as large as its side ends on the
// side's edge.
int toPixels(double dpi, double scale, double mm)
{
    return static_cast<int>(dpi * scale * mm / 25.4);
}

} // namespace

// Measures with the font now selected into the device context, so the caller selects it first.
// Lines break at newlines alone: "a\n\nb" counts three lines, and "a\n" counts one.
CSize CardSection::GetTextExtent(CDC &dc, const ZKString &text)
{
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    int widest = 0, lines = 0;
    const std::u16string &s = text.u16();
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(u'\n', start);
        if (end == std::u16string::npos)
            end = s.size();
        // An empty line counts only when more text follows it.
        if (end > start || end < s.size()) {
            ++lines;
            if (end > start)
                widest = std::max(
                    widest,
                    static_cast<int>(
                        dc.GetTextExtent(s.c_str() + start, static_cast<int>(end - start)).cx));
        }
        // Steps over the newline. After the last line this is one past the size, which ends the
        // loop.
        start = end + 1;
    }
    return CSize(widest, lineHeight * lines);
}

// Left and top need no bit, since their DrawText flags are 0.
unsigned CardSection::calcDtFlags(int hAlign, int vAlign)
{
    unsigned flags = DT_WORDBREAK | DT_NOPREFIX;
    if (hAlign == 1)
        flags |= DT_CENTER;
    else if (hAlign == 2)
        flags |= DT_RIGHT;
    if (vAlign == 1)
        flags |= DT_VCENTER;
    else if (vAlign == 2)
        flags |= DT_BOTTOM;
    return flags;
}

// The far edges are converted from the sum of position and size, not by adding a rounded width, so
// neighbours meet. At 96 dpi and scale 1, a section at 10 mm and 10 mm wide runs from 37 to 75,
// and one at 20 mm starts at 75; a separately rounded width of 37 would end at 74 and leave a gap.
CRect CardSection::box(CDC &dc, const CRect &card, double scale) const
{
    const double dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    return CRect(card.left + toPixels(dpiX, scale, m_xpos),
                 card.top + toPixels(dpiY, scale, m_ypos),
                 card.left + toPixels(dpiX, scale, m_xpos + m_width),
                 card.top + toPixels(dpiY, scale, m_ypos + m_height));
}

// Without the proportional flag the picture is stretched over the box. With it, the largest size
// of the same shape that fits is used and placed by the alignments.
void CardSection::drawImage(CDC &dc, const XImage &image, const CRect &box) const
{
    CRect drawn = box;
    if (proportional()) {
        const CSize size = image.getImageSize();
        // The products below are taken in 64 bits, because width times height of a large picture
        // can exceed an int.
        const long long iw = size.cx, ih = size.cy, bw = box.Width(), bh = box.Height();
        if (iw <= 0 || ih <= 0)
            return;
        // w1 is the width when the height fills the box, h1 the height when the width does. A
        // picture of 200 by 100 in a box of 100 by 100 gives w1 = 200 and h1 = 50. As 200 is too
        // wide, it is drawn 100 by 50, and centred vertically it starts 25 down.
        const long long w1 = iw * bh / ih, h1 = ih * bw / iw;
        long long w = w1, h = h1;
        if (bw < w1) {
            w = bw;
            h = h1;
        } else if (bh < h1) {
            w = w1;
            h = bh;
        }
        long long x = box.left, y = box.top;
        if (hAlign() == 1)
            x += (bw - w) / 2;
        else if (hAlign() == 2)
            x += bw - w;
        if (vAlign() == 1)
            y += (bh - h) / 2;
        else if (vAlign() == 2)
            y += bh - h;
        drawn = CRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w),
                      static_cast<int>(y + h));
    }
    image.draw(&dc, drawn, XIMAGE_SCALE, 255);
}

// Text the encoding cannot take, or a box without area, draws nothing.
void CardSection::drawBarcode(CDC &dc, const ZKString &text, const CRect &box) const
{
    Barcode39 code;
    if (!code.Encode(text))
        return;
    // The pattern's width at one pixel a module. If it is 120 and the box is 500 wide, n becomes
    // 499 / 120 = 4.
    const int w1 = code.GetWidth(1);
    const int bw = box.Width(), bh = box.Height();
    if (w1 <= 0 || bw <= 0 || bh <= 0)
        return;
    // The widest module whose pattern is narrower than the box, at least 1.
    const int n = w1 < bw ? std::max(1, (bw - 1) / w1) : 1;
    // On paper the bars are drawn directly at a whole number of pixels a module and centred, so
    // their widths stay exact. A pattern that is not narrower than the box goes through the bitmap
    // and is squeezed to fit.
    if (dc.IsPrinting() && w1 < bw) {
        const int x = box.left + (bw - code.GetWidth(n)) / 2;
        code.Draw(&dc, x, box.top, box.bottom, box.bottom, RGB(0, 0, 0), RGB(255, 255, 255), n);
        return;
    }
    // Off the screen: the pattern at its module width, never larger than the box nor than the
    // bitmap limit, stretched over the box without smoothing. The bars run top to bottom, so a
    // few rows of them stretch to any height: a tall box costs no memory.
    const int width = std::min(code.GetWidth(n), MaxBarcodeBitmap);
    const int height = std::min(bh, BarcodeBitmapRows);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    CBitmap *old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(CRect(0, 0, width, height), RGB(255, 255, 255));
    code.Draw(&memory, 0, 0, height, height, RGB(0, 0, 0), RGB(255, 255, 255), n);
    dc.StretchBlt(box.left, box.top, bw, bh, &memory, 0, 0, width, height, SRCCOPY);
    // Windows does not delete a bitmap that is still selected into a device context, so the old
    // one goes back before the bitmap is destroyed.
    memory.SelectObject(old);
}

// Draws the text once, or twice with a shadow. Each pass selects its own font, measures the text
// and works out where it starts for the section's angle and alignments.
void CardSection::drawText(CDC &dc, const ZKString &text, const CRect &box, double scale) const
{
    dc.SetBkMode(opaque() ? OPAQUE : TRANSPARENT);
    dc.SetBkColor(m_bgColor);
    UINT flags = DT_NOPREFIX;
    // Text with a shadow is not wrapped and breaks at its own newlines alone.
    if (wraptext() && !shadow())
        flags |= DT_WORDBREAK;
    struct Pass {
        COLORREF colour;
        int dx, dy;
    };
    Pass passes[2];
    int count = 0;
    // The shadow comes first, so that the text covers it. On paper it is shifted by a quarter of a
    // millimetre, which at 600 dpi is 5.9 and becomes 5 pixels; on the screen it is shifted by the
    // scale, so below a scale of 1 it lies exactly under the text.
    if (shadow()) {
        int dx, dy;
        if (dc.IsPrinting()) {
            dx = static_cast<int>(dc.GetDeviceCaps(LOGPIXELSX) * 0.25 / 25.4);
            dy = static_cast<int>(dc.GetDeviceCaps(LOGPIXELSY) * 0.25 / 25.4);
        } else {
            dx = dy = static_cast<int>(scale);
        }
        passes[count++] = {RGB(0, 0, 0), dx, dy};
    }
    passes[count++] = {m_fgColor, 0, 0};
    const int saved = dc.SaveDC();
    // The clip is the box without the shift, so the shadow of turned text is cut at the section's
    // edge too.
    const CRect clip = box;
    for (int p = 0; p < count; ++p) {
        CRect b = box;
        b.OffsetRect(passes[p].dx, passes[p].dy);
        GFont font(m_font, m_size * scale, m_style, passes[p].colour);
        // Escapement is given in tenths of a degree, so 90 becomes 900.
        font.escapement(m_angle * 10);
        CFont *old = font.select(&dc);
        const CSize extent = GetTextExtent(dc, text);
        const int cx = extent.cx, cy = extent.cy;
        CRect r;
        UINT extra = 0;
        // For turned text, the left and top of r are the point the text starts from, not the
        // corner of the area it covers. hAlign therefore moves the start along the reading
        // direction and vAlign moves it across. At 90 degrees, in a box from 100 down to 200 with
        // text 60 long, centring gives 200 - (200 - 60 - 100) / 2 = 180; the text runs up to 120,
        // leaving 20 at both ends.
        switch (m_angle) {
        case 90:
            // Runs upwards from the bottom left corner.
            r = CRect(b.left, b.bottom, b.left + b.Height(), b.bottom + b.Width());
            if (hAlign() == 1)
                r.top = b.bottom - (b.bottom - cx - b.top) / 2;
            else if (hAlign() == 2)
                r.top = b.top + cx;
            if (vAlign() == 1)
                r.left = b.left + (b.right - cy - b.left) / 2;
            else if (vAlign() == 2)
                r.left = b.right - cy;
            break;
        case 180:
            // Upside down, the text starts at the bottom right corner and runs to the left.
            r = CRect(b.right, b.bottom, b.right + b.Width(), b.bottom + b.Height());
            if (hAlign() == 1)
                r.left = b.right - (b.right - cx - b.left) / 2;
            else if (hAlign() == 2)
                r.left = b.left + cx;
            if (vAlign() == 1)
                r.top = b.bottom - (b.bottom - cy - b.top) / 2;
            else if (vAlign() == 2)
                r.top = b.top + cy;
            break;
        case 270:
            // Runs downwards from the top right corner, so the alignments mirror the 90 degree
            // case.
            r = CRect(b.right, b.top, b.right + b.Height(), b.top + b.Width());
            if (hAlign() == 1)
                r.top = b.top + (b.bottom - cx - b.top) / 2;
            else if (hAlign() == 2)
                r.top = b.bottom - cx;
            if (vAlign() == 1)
                r.left = b.right - (b.right - cy - b.left) / 2;
            else if (vAlign() == 2)
                r.left = b.left + cy;
            break;
        default:
            r = b;
            if (hAlign() == 1)
                extra = DT_CENTER;
            else if (hAlign() == 2)
                extra = DT_RIGHT;
            // Placed by hand, because DrawText honours its vertical alignment flags for single
            // lines only.
            if (vAlign() == 1)
                r.top = b.top + (b.bottom - cy - b.top) / 2;
            else if (vAlign() == 2)
                r.top = b.bottom - cy;
            break;
        }
        if (m_angle == 0) {
            dc.DrawText(text, &r, flags | extra);
        } else {
            // A turned text lays out along the box's side it runs on, from the start point the
            // table gives, and is clipped to the box.
            const int along = (m_angle == 180) ? b.Width() : b.Height();
            const int across = (m_angle == 180) ? b.Height() : b.Width();
            CRect laid(r.left, r.top, r.left + along, r.top + across);
            dc.IntersectClipRect(&clip);
            // DrawText would otherwise clip to laid, which does not turn with the text and would
            // cut off most of it. The clip region set above limits it instead.
            dc.DrawText(text, &laid, flags | DT_NOCLIP);
        }
        // The font is deselected before the GFont of this pass goes out of scope.
        dc.SelectObject(old);
    }
    dc.RestoreDC(saved);
}

// Paints in layers: fill, picture, barcode, text, border. Each covers the one before, so the
// border stays visible over a picture that fills the box.
void CardSection::render(Card *card, CDC &dc, const CRect &cardRect, double scale)
{
    const CRect b = box(dc, cardRect, scale);
    const ZKString shown =
        m_text.isEmpty() ? ZKString()
                         : (card ? card->expandFields(m_text) : expandFields(m_text, nullptr));
    if (fill())
        dc.FillSolidRect(b, m_bgColor);
    const int kind = type();
    const XImage *picture = nullptr;
    // A photo belongs to the card, so without a card, as for a bare template, no picture is drawn.
    if (kind == Image || kind == Side)
        picture = m_image.get();
    else if (kind == Photo && card)
        picture = &card->getPhoto();
    if (picture && picture->isLoaded())
        drawImage(dc, *picture, b);
    if (kind == Barcode && !shown.isEmpty())
        drawBarcode(dc, shown, b);
    // A barcode's text is readable as such only with the overlay flag, and is then drawn over the
    // bars.
    if (!shown.isEmpty() && (kind != Barcode || overlay()))
        drawText(dc, shown, b, scale);
    if (border()) {
        CBrush brush(m_bdColor);
        dc.FrameRect(&b, &brush);
    }
    // Kept in device pixels for the handles and for moveTo, which measure from where the section
    // was last drawn.
    m_lastRect = b;
}

// Draws a square of 6 by 6 pixels at the corners and the middles of the edges; the centre has
// none. The size does not follow the scale.
void CardSection::renderSelectionHandles(CDC &dc) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (r == 1 && c == 1)
                continue;
            const CPoint p = handlePoint(c, r);
            dc.FillSolidRect(CRect(p.x - 3, p.y - 3, p.x + 3, p.y + 3), RGB(0, 0, 0));
        }
}

// Column and row run from 0 to 2, for near edge, middle and far edge. The product is formed before
// the halving, so column 2 lands exactly on the right edge.
CPoint CardSection::handlePoint(int column, int row) const
{
    return CPoint(m_lastRect.left + (m_lastRect.right - m_lastRect.left) * column / 2,
                  m_lastRect.top + (m_lastRect.bottom - m_lastRect.top) * row / 2);
}

// Returns column + 3 * row: the top right handle is 2, the bottom middle one is 7, and 4, the
// centre, is not returned. -1 means no handle was hit. Where a small section's handles overlap,
// the leftmost column wins, and within it the upper one.
int CardSection::getSelectedHandle(const CPoint &point) const
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            if (r == 1 && c == 1)
                continue;
            const CPoint p = handlePoint(c, r);
            // The right and bottom limits are excluded, which matches the squares
            // renderSelectionHandles fills.
            if (point.x >= p.x - 3 && point.x < p.x + 3 && point.y >= p.y - 3 && point.y < p.y + 3)
                return c + 3 * r;
        }
    return -1;
}

// Takes the point as the new top left corner and keeps the section within the side. The side must
// have been drawn at the same scale, because its last rectangle is the origin.
void CardSection::moveTo(CDC &dc, const CPoint &point, double scale)
{
    if (!m_layout)
        return;
    const CardSection &side = m_layout->getMainSection();
    const double dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    // Turns pixels back into millimetres: 100 pixels at 254 dpi and scale 1 are 10 mm.
    double x = (point.x - side.lastRect().left) * 25.4 / (dpiX * scale);
    double y = (point.y - side.lastRect().top) * 25.4 / (dpiY * scale);
    // A section wider than its side makes the upper limit negative; the outer maximum then puts it
    // at 0.
    x = std::max(0.0, std::min(x, side.width() - m_width));
    y = std::max(0.0, std::min(y, side.height() - m_height));
    m_xpos = std::max(0.0, x);
    m_ypos = std::max(0.0, y);
}

// Resizes the section by the handle number getSelectedHandle returns. The point is first held
// within the side, so no edge can be dragged off the card.
void CardSection::moveHandleTo(CDC &dc, int handle, const CPoint &point, double scale)
{
    if (!m_layout || handle < 0 || handle > 8)
        return;
    const CardSection &side = m_layout->getMainSection();
    const double dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    const double x =
        std::clamp((point.x - side.lastRect().left) * 25.4 / (dpiX * scale), 0.0, side.width());
    const double y =
        std::clamp((point.y - side.lastRect().top) * 25.4 / (dpiY * scale), 0.0, side.height());
    // Undoes column + 3 * row: handle 5 is column 2, row 1, which changes the width and leaves the
    // height alone. A middle column or row matches no branch below.
    const int column = handle % 3, row = handle / 3;
    if (column == 0) {
        // The right edge stays where it is. With a position of 10 and a width of 20, dragging to
        // 25 gives position 25 and width 5; dragging to 40 stops at the right edge, with position
        // 30 and width 0.
        const double right = m_xpos + m_width;
        m_xpos = std::min(x, right);
        m_width = right - m_xpos;
    } else if (column == 2 && x >= m_xpos) {
        // Here the left edge is fixed. A point to the left of it is ignored and the width stays as
        // it was, so it cannot turn negative.
        m_width = x - m_xpos;
    }
    if (row == 0) {
        // The rows follow the same rule: the top handles keep the bottom edge in place, the bottom
        // ones the top edge.
        const double bottom = m_ypos + m_height;
        m_ypos = std::min(y, bottom);
        m_height = bottom - m_ypos;
    } else if (row == 2 && y >= m_ypos) {
        m_height = y - m_ypos;
    }
}
