// The page layout's object model: objects that measure themselves for a device context and an
// available rectangle (fit) and then draw into the rectangle their container gives them, the
// lists and lines that hold them, the boxed object and the filled rectangle.
#ifndef LINTREL_GOBJECT_H
#define LINTREL_GOBJECT_H

#include <vector>

#include "lintrel/GMargin.h"
#include "mfc/afxtypes.h"

class CDC;
class GFont;

// No colour: the owner's, or none at all.
constexpr COLORREF GCOLOR_NONE = 0xFFFFFFFF;

class GObject {
public:
    // The flags word.
    enum : unsigned {
        HAlignMask = 0x3, // 0 not set: the owner's
        AlignLeft = 1,
        AlignCentre = 2,
        AlignRight = 3,
        VAlignMask = 0xC, // 0 not set: the owner's
        AlignTop = 4,
        AlignMiddle = 8,
        AlignBottom = 12,
        BorderBottom = 0x10,
        BorderTop = 0x20,
        BorderRight = 0x40,
        BorderLeft = 0x80,
        BorderMask = 0xF0,
        FitHeight = 0x80000,
        FitWidth = 0x100000,
        NaturalSize = 0x200000,
        KeepAspect = 0x400000,
        Scale = 0x800000,
        KeepWithNext = 0x01000000,
        Shrink = 0x02000000,
        Expand = 0x04000000,
        KeepTogether = 0x08000000,
        PrecededBySpace = 0x10000000,
        LastOnLine = 0x20000000,
        FirstOnLine = 0x40000000,
        Changed = 0x80000000,
    };

    explicit GObject(GObject *owner = nullptr) : m_owner(owner) {}
    virtual ~GObject() = default;
    GObject(const GObject &) = delete;
    GObject &operator=(const GObject &) = delete;

    // Fonts, colours and alignments not set on an object come from its owner.
    virtual GFont *font();
    virtual void setCurrentFont(GFont *font);
    virtual COLORREF bgColor() const;
    // The system's window-text colour where no owner has one.
    virtual COLORREF fgColor() const;
    virtual COLORREF borderColor() const;
    // 0 when the object fits the available width, -1 when it is wider (a line starts before
    // it), positive when a line must end after it.
    virtual int fit(CDC *dc, const CRect &available) = 0;
    // Draws with the sizes of the last fit.
    virtual int draw(CDC *dc, const CRect &rect) = 0;
    virtual int drawBorders(CDC *dc, const CRect &rect);
    virtual void setVAlign(int align);
    virtual int getVAlign() const;
    virtual void setHAlign(int align);
    virtual int getHAlign() const;

    const CSize &size() const { return m_size; }
    void size(int width, int height) { m_size = CSize(width, height); }
    void size(const CSize &s) { m_size = s; }
    int width() const { return m_size.cx; }
    int height() const { return m_size.cy; }
    GObject *owner() const { return m_owner; }
    void owner(GObject *owner) { m_owner = owner; }
    unsigned flags() const { return m_flags; }
    void flags(unsigned flags) { m_flags = flags; }
    void setFlags(unsigned bits) { m_flags |= bits; }
    void setFlags(unsigned bits, bool on) { on ? setFlags(bits) : clearFlags(bits); }
    void clearFlags(unsigned bits) { m_flags &= ~bits; }
    bool isFirst() const { return m_flags & FirstOnLine; }
    bool isLast() const { return m_flags & LastOnLine; }
    bool changed() const { return m_flags & Changed; }
    bool keepTogether() const { return m_flags & KeepTogether; }
    bool keepWithNext() const { return m_flags & KeepWithNext; }
    bool shrink() const { return m_flags & Shrink; }
    bool expand() const { return m_flags & Expand; }
    unsigned border() const { return m_flags & BorderMask; }
    void setShrink(bool on) { setFlags(Shrink, on); }
    void setExpand(bool on) { setFlags(Expand, on); }
    // Marks this object and its owners up to the first that is marked already.
    void setChangedFlag();
    void clearChangedFlag() { clearFlags(Changed); }

private:
    CSize m_size;
    GObject *m_owner;
    unsigned m_flags = 0;
};

// Objects in a row; an owning list deletes them in clear() and when it goes.
class GObjectList : public GObject {
public:
    GObjectList(GObject *owner, bool ownsChildren) : GObject(owner), m_owns(ownsChildren) {}
    ~GObjectList() override;

    virtual void add(GObject *child, bool setOwner);
    virtual void clear();
    int fit(CDC *, const CRect &) override { return 0; }
    int draw(CDC *, const CRect &) override { return 0; }

    const std::vector<GObject *> &children() const { return m_children; }
    bool ownsChildren() const { return m_owns; }

private:
    std::vector<GObject *> m_children;
    bool m_owns;
};

// One laid-out line: as wide as its objects together and as high as the highest.
class GObjectLine : public GObjectList {
public:
    explicit GObjectLine(GObject *owner = nullptr, bool ownsChildren = false)
        : GObjectList(owner, ownsChildren)
    {
    }

    void add(GObject *child, bool setOwner) override;
    void clear() override;
    // Each object side by side from rect.left, as high as rect.
    int draw(CDC *dc, const CRect &rect) override;
};

class GObjectArray : public GObject {
public:
    GObjectArray(GObject *owner, bool ownsChildren) : GObject(owner), m_owns(ownsChildren) {}
    ~GObjectArray() override;

    void add(GObject *child, bool setOwner);
    void clear();
    int fit(CDC *, const CRect &) override { return 0; }
    int draw(CDC *, const CRect &) override { return 0; }

    const std::vector<GObject *> &children() const { return m_children; }

private:
    std::vector<GObject *> m_children;
    bool m_owns;
};

// A container that always owns its children, for objects that lay them out themselves.
class GBlock : public GObject {
public:
    explicit GBlock(GObject *owner = nullptr) : GObject(owner) {}
    ~GBlock() override;

    void clear();

protected:
    std::vector<GObject *> m_children;
};

// An object in a box: background, a border of some width and padding around its contents, at
// least a percentage of the available width wide.
class GBlockObject : public GObject {
public:
    GBlockObject(GObject *owner = nullptr, COLORREF background = GCOLOR_NONE,
                 COLORREF borderColour = GCOLOR_NONE, int borderWidth = 0,
                 const GPadding &padding = GPadding(2, 2, 2, 2), int hAlign = AlignCentre,
                 int vAlign = AlignMiddle);

    // The contents are fitted into the rectangle inside border and padding; -1 when the box
    // is at least as wide as the available width.
    int fit(CDC *dc, const CRect &rect) override;
    int draw(CDC *dc, const CRect &rect) override;
    virtual int drawBorder(CDC *dc, const CRect &rect);
    virtual int drawBackground(CDC *dc, const CRect &rect);
    virtual int drawContents(CDC *dc, const CRect &rect) = 0;
    // Stores the contents' size as the object's size.
    virtual int fitContents(CDC *dc, const CRect &rect) = 0;

    COLORREF getBackgroundColor() const { return m_background; }
    void setBackgroundColor(COLORREF colour) { m_background = colour; }
    COLORREF getBorderColor() const { return m_borderColour; }
    int getBorderWidth() const { return m_borderWidth; }
    void setBorder(COLORREF colour, int width);
    const GPadding &getPadding() const { return m_padding; }
    void setPadding(const GPadding &padding) { m_padding = padding; }
    void setPadding(int left, int right, int top, int bottom);
    void setWidthPercent(int percent) { m_widthPercent = percent; }
    int getWidthPercent() const { return m_widthPercent; }

protected:
    CRect inner(const CRect &rect) const;

private:
    COLORREF m_background;
    COLORREF m_borderColour;
    int m_borderWidth;
    GPadding m_padding;
    int m_widthPercent = 0;
};

// A filled rectangle of a fixed size with a border.
class GRect : public GObject {
public:
    GRect(int width, int height, COLORREF fill, COLORREF border, int borderWidth);

    int fit(CDC *dc, const CRect &rect) override;
    int draw(CDC *dc, const CRect &rect) override;

private:
    COLORREF m_fill;
    COLORREF m_border;
    int m_borderWidth;
};

#endif
