// GTextBox, a boxed block of word-wrapped text in its own font with an inner padding, and
// GPicture, a picture file at its natural size or scaled to a requested size; both layout
// objects of the page model.
#ifndef LINTREL_GTEXTBOX_H
#define LINTREL_GTEXTBOX_H

#include "lintrel/CPicture.h"
#include "lintrel/GFont.h"
#include "lintrel/GObject.h"
#include "zeviq/ZKString.h"

class GTextBox : public GBlockObject {
public:
    GTextBox();
    GTextBox(const zeviq::ZKString &text, const GFont &font, const GPadding &padding);
    GTextBox(GObject *owner, const zeviq::ZKString &text, const GFont &font,
             const GPadding &padding);
    GTextBox(const GTextBox &other);
    GTextBox &operator=(const GTextBox &other);

    // In screen pixels, scaled to the device.
    const GPadding &padding() const { return m_inner; }
    void setPadding(const GPadding &padding) { m_inner = padding; }
    void setPadding(int left, int right, int top, int bottom);
    const zeviq::ZKString &text() const { return m_text; }

    int fitContents(CDC *dc, const CRect &rect) override;
    int drawContents(CDC *dc, const CRect &rect) override;

private:
    UINT format() const;
    CRect inside(CDC *dc, const CRect &rect) const;

    zeviq::ZKString m_text;
    GFont m_font;
    GPadding m_inner;
};

class GPicture : public GObject {
public:
    // The picture is read once, here; one that does not load fits to 0 x 0 and draws nothing.
    GPicture(const zeviq::ZKString &file, int width, int height);

    // The natural size (NaturalSize), else the requested size in screen pixels, fitted to its
    // width or height with Scale and KeepAspect; scaled up on a printer.
    int fit(CDC *dc, const CRect &rect) override;
    // Stretched into a rectangle of the fitted size placed by the alignment.
    int draw(CDC *dc, const CRect &rect) override;
    // Where the picture would show inside bounds, and which part of it.
    void GetDisplayRect(const CRect &bounds, CRect &display, CRect &source) const;

    const CPicture &picture() const { return m_picture; }
    const zeviq::ZKString &file() const { return m_file; }

private:
    CPicture m_picture;
    zeviq::ZKString m_file;
    int m_width;
    int m_height;
};

#endif
