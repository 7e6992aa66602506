// The start page's picture grid: CStartPageImage (a picture button), CSimpleImage (a picture
// with an enabled state), CStartPageImageRow (a grid row) and CStartPageLayout, which arranges,
// sizes, draws and hit-tests the buttons; kiosks use the layout on its own.
#ifndef LINTREL_STARTPAGE_H
#define LINTREL_STARTPAGE_H

#include <vector>

#include "lintrel/XImage.h"
#include "lintrel/XImageFileCache.h"

class CDC;

class CStartPageImage {
public:
    explicit CStartPageImage(unsigned id = 0);

    XImage &image() { return m_image; }
    const XImage &image() const { return m_image; }
    bool mouseover() const { return m_mouseover; }
    void mouseover(bool over) { m_mouseover = over; }
    bool enabled() const { return m_enabled; }
    void enabled(bool on) { m_enabled = on; }
    void getImageRect(CRect &rect) const { rect = m_rect; }
    void setImageRect(const CRect &rect) { m_rect = rect; }
    // Scaled into rect keeping its proportions; a disabled one faded over light grey.
    void draw(CDC *dc, CRect &rect) const;

private:
    XImage m_image;
    CRect m_rect;
    bool m_mouseover = false;
    bool m_enabled = true;
};

class CSimpleImage {
public:
    explicit CSimpleImage(unsigned id = 0);

    XImage &image() { return m_image; }
    bool loaded() const { return m_image.isLoaded(); }
    bool enabled() const { return m_enabled; }
    void enabled(bool on) { m_enabled = on; }
    void getImageRect(CRect &rect) const { rect = m_rect; }
    void setImageRect(const CRect &rect) { m_rect = rect; }
    // Stretched into rect, which it keeps as its rectangle; a disabled one faded over grey.
    void draw(CDC *dc, CRect &rect);

private:
    XImage m_image;
    CRect m_rect;
    bool m_enabled = true;
};

// One grid row: the cells in column order, null for an empty one; it owns no picture.
class CStartPageImageRow {
public:
    std::vector<CStartPageImage *> cells;
};

class CStartPageLayout {
public:
    CStartPageLayout(int columns, int rows);
    virtual ~CStartPageLayout();
    CStartPageLayout(const CStartPageLayout &) = delete;
    CStartPageLayout &operator=(const CStartPageLayout &) = delete;

    // A button with the file's picture; a file that cannot be read adds nothing. Button id 0
    // is a row break.
    void addPicture(const zeviq::ZKString &file, unsigned buttonId, bool enabled);
    // A button with that id whose picture file is named by the string resource of the id.
    void addPicture(unsigned id, bool enabled);
    void removeAllPictures();
    // Arranges the pictures into the grid: rows split at breaks and centred, else a shape by
    // their number in which every picture has a cell.
    void loadImages();
    // Sizes the pictures by the first one's proportions and centres the grid in client.
    void calculate(const CRect &client);
    void render(CDC *dc, const CRect &client) const;
    // True when a hover state changed; nothing hovers while the view has no focus.
    bool onMouseMove(unsigned flags, CPoint point, bool hasFocus);
    virtual void onButtonClicked(unsigned) {}

    CStartPageImage *getImageAt(CPoint point) const;
    CStartPageImage *getImageUnderMouse() const;
    bool isMouseOverAnyImage() const { return getImageUnderMouse() != nullptr; }
    CStartPageImage *getImage(int index) const;
    CStartPageImage *getImage(int column, int row) const;
    int getImageCount() const { return static_cast<int>(m_pictures.size()); }
    int getImageRowCount() const { return m_rows; }
    int getImageColumnCount() const { return m_columns; }
    void setLayout(int columns, int rows);
    CSize size() const { return m_size; }
    // The pictures decoded for this page, kept across its rebuilds.
    XImageFileCache &pictureFiles() { return m_files; }

private:
    XImageFileCache m_files;
    std::vector<CStartPageImage *> m_pictures;
    std::vector<CStartPageImageRow> m_grid;
    int m_columns;
    int m_rows;
    CSize m_size;
};

#endif
