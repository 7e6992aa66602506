// CardSection: one element of a card side (a text, an image, the holder's photo, a barcode, or
// the side itself), its properties and how it reads and writes them.
#ifndef PELLUM_CARDSECTION_H
#define PELLUM_CARDSECTION_H

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "mfc/afxtypes.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

namespace zeviq {
class ZKConfigKey;
class ZKDataObject;
} // namespace zeviq
namespace db {
class DBDataObject;
}
class CDC;
class Card;
class CardLayout;
class XImage;

class CardSection {
public:
    // Bits of the flags word.
    static constexpr uint32_t HAlignMask = 0x3;
    static constexpr uint32_t VAlignMask = 0xC;
    static constexpr uint32_t TypeMask = 0xF0;
    static constexpr uint32_t Opaque = 0x100;
    static constexpr uint32_t Fill = 0x200;
    static constexpr uint32_t Border = 0x400;
    static constexpr uint32_t Proportional = 0x800;
    static constexpr uint32_t Shadow = 0x1000;
    static constexpr uint32_t Outline = 0x2000;
    static constexpr uint32_t Overlay = 0x4000;
    static constexpr uint32_t WrapText = 0x8000;
    static constexpr uint32_t MouseOver = 0x4000000;
    static constexpr uint32_t Selected = 0x8000000;

    // Section types.
    static constexpr int Text = 1;
    static constexpr int Image = 2;
    static constexpr int Barcode = 3;
    static constexpr int Photo = 4;
    static constexpr int Side = 5;

    // What a card file may say is brought within these bounds on reading.
    static constexpr double MaxMillimetres = 1000.0;
    static constexpr int MinPoints = 1;
    static constexpr int MaxPoints = 1000;

    explicit CardSection(CardLayout *layout = nullptr);
    CardSection(const CardSection &other);
    // Copies every property; a temporary image file of the source is copied to one of this
    // section's own.
    CardSection &operator=(const CardSection &other);
    virtual ~CardSection();

    bool operator==(const CardSection &other) const { return m_name == other.m_name; }

    CardLayout *layout() const { return m_layout; }
    void layout(CardLayout *value) { m_layout = value; }
    const zeviq::ZKString &name() const { return m_name; }
    void name(const zeviq::ZKString &value) { m_name = value; }

    uint32_t flags() const { return m_flags; }
    void flags(uint32_t value) { m_flags = value; }
    void setFlags(uint32_t mask, bool on) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); }
    int hAlign() const { return static_cast<int>(m_flags & HAlignMask); }
    // The three small fields store what they are given, shifted into place, unmasked.
    void hAlign(int value) { m_flags = (m_flags & ~HAlignMask) | static_cast<uint32_t>(value); }
    int vAlign() const { return static_cast<int>((m_flags & VAlignMask) >> 2); }
    void vAlign(int value)
    {
        m_flags = (m_flags & ~VAlignMask) | (static_cast<uint32_t>(value) << 2);
    }
    int type() const { return static_cast<int>((m_flags & TypeMask) >> 4); }
    void type(int value) { m_flags = (m_flags & ~TypeMask) | (static_cast<uint32_t>(value) << 4); }
    bool opaque() const { return m_flags & Opaque; }
    void opaque(bool on) { setFlags(Opaque, on); }
    bool fill() const { return m_flags & Fill; }
    void fill(bool on) { setFlags(Fill, on); }
    bool border() const { return m_flags & Border; }
    void border(bool on) { setFlags(Border, on); }
    bool proportional() const { return m_flags & Proportional; }
    void proportional(bool on) { setFlags(Proportional, on); }
    bool shadow() const { return m_flags & Shadow; }
    void shadow(bool on) { setFlags(Shadow, on); }
    bool outline() const { return m_flags & Outline; }
    void outline(bool on) { setFlags(Outline, on); }
    bool overlay() const { return m_flags & Overlay; }
    void overlay(bool on) { setFlags(Overlay, on); }
    bool wraptext() const { return m_flags & WrapText; }
    void wraptext(bool on) { setFlags(WrapText, on); }
    bool mouseover() const { return m_flags & MouseOver; }
    void mouseover(bool on) { setFlags(MouseOver, on); }
    bool selected() const { return m_flags & Selected; }
    void selected(bool on) { setFlags(Selected, on); }

    const zeviq::ZKString &text() const { return m_text; }
    void text(const zeviq::ZKString &value) { m_text = value; }
    const zeviq::ZKString &imageName() const { return m_imageName; }
    void imageName(const zeviq::ZKString &value) { m_imageName = value; }
    const zeviq::ZKString &font() const { return m_font; }
    void font(const zeviq::ZKString &value) { m_font = value; }
    COLORREF fgColor() const { return m_fgColor; }
    void fgColor(COLORREF value) { m_fgColor = value; }
    COLORREF bgColor() const { return m_bgColor; }
    void bgColor(COLORREF value) { m_bgColor = value; }
    COLORREF bdColor() const { return m_bdColor; }
    void bdColor(COLORREF value) { m_bdColor = value; }
    int style() const { return m_style; }
    void style(int value) { m_style = value; }
    int size() const { return m_size; }
    void size(int value) { m_size = value; }
    double width() const { return m_width; }
    void width(double value) { m_width = value; }
    double height() const { return m_height; }
    void height(double value) { m_height = value; }
    double xpos() const { return m_xpos; }
    void xpos(double value) { m_xpos = value; }
    double ypos() const { return m_ypos; }
    void ypos(double value) { m_ypos = value; }
    int angle() const { return m_angle; }
    void angle(int value) { m_angle = value; }
    // The rectangle of the last drawing, in device pixels.
    const CRect &lastRect() const { return m_lastRect; }
    void lastRect(const CRect &value) { m_lastRect = value; }

    // The loaded image, null when none; the file it came from and whether it is this
    // section's own temporary file.
    XImage *image() const { return m_image.get(); }
    const zeviq::ZKString &imageFile() const { return m_imageFile; }
    bool ownsImageFile() const { return m_ownsImageFile; }

    // Reads the values of a card file's section key; `folder` is the card file's folder, for
    // relative image names.
    void loadFromKey(const zeviq::ZKConfigKey &key, const zeviq::ZKString &folder);
    // Writes the section into the key of its name below `parent` (made when missing).
    unsigned saveToKey(zeviq::ZKConfigKey &parent) const;
    // The properties in a fixed order, as length-prefixed values.
    virtual unsigned readFromStream(std::istream &in);
    virtual unsigned writeToStream(std::ostream &out) const;

    // Loads the image file when it exists, else drops the image.
    void loadImage();
    // The path becomes image name and image file, not owned; loaded by the next loadImage.
    void setImageFile(const zeviq::ZKString &path);
    // Deletes an owned image file and the image.
    void clearImageFile();

    // Draws the section for the card on dc: cardRect's corner is the card's, scale multiplies
    // the real size. Remembers the box it drew in.
    void render(Card *card, CDC &dc, const CRect &cardRect, double scale);
    // The extent of a text in the selected font: the widest of its lines (split at line
    // feeds) by the line height times their number.
    static CSize GetTextExtent(CDC &dc, const zeviq::ZKString &text);
    static unsigned calcDtFlags(int hAlign, int vAlign);
    // The eight handles of the last drawn box: 0 top left, 1 top, 2 top right, 3 left,
    // 5 right, 6 bottom left, 7 bottom, 8 bottom right.
    void renderSelectionHandles(CDC &dc) const;
    // The handle under the point, columns first; -1 for none.
    int getSelectedHandle(const CPoint &point) const;
    // Moves the section's corner to the point, kept on the side.
    void moveTo(CDC &dc, const CPoint &point, double scale);
    // Moves the edges of a handle to the point, kept on the side; edges never cross.
    void moveHandleTo(CDC &dc, int handle, const CPoint &point, double scale);

    // The marker operations of a card on the given record.
    static zeviq::ZKString fieldValue(const zeviq::ZKString &spec,
                                      const zeviq::ZKDataObject *record);
    static zeviq::ZKString expandFields(const zeviq::ZKString &text,
                                        const zeviq::ZKDataObject *record);

private:
    CRect box(CDC &dc, const CRect &cardRect, double scale) const;
    CPoint handlePoint(int column, int row) const;
    void drawImage(CDC &dc, const XImage &image, const CRect &box) const;
    void drawBarcode(CDC &dc, const zeviq::ZKString &text, const CRect &box) const;
    void drawText(CDC &dc, const zeviq::ZKString &text, const CRect &box, double scale) const;
    void takeImageFile(const CardSection &other);
    // Takes bytes of an embedded image into a new temporary file of this section's own.
    bool writeImageData(const std::string &bytes);

    CardLayout *m_layout;
    zeviq::ZKString m_name;
    uint32_t m_flags;
    zeviq::ZKString m_text;
    zeviq::ZKString m_imageName;
    zeviq::ZKString m_font = "Arial";
    COLORREF m_fgColor = 0;
    COLORREF m_bgColor = 0xFFFFFF;
    COLORREF m_bdColor = 0;
    int m_style = 0;
    int m_size = 8;
    double m_width = 0;
    double m_height = 0;
    double m_xpos = 0;
    double m_ypos = 0;
    int m_angle = 0;
    CRect m_lastRect;
    std::unique_ptr<XImage> m_image;
    zeviq::ZKString m_imageFile;
    bool m_ownsImageFile = false;
};

#endif
