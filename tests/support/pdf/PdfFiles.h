// Reading back a printed PDF file in tests (page count, text, fonts, a page as an image), and
// the folder that printing tests write into.
#ifndef ZK_TEST_SUPPORT_PDFFILES_H
#define ZK_TEST_SUPPORT_PDFFILES_H

#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "TempFolder.h"

namespace zktest {

// The folder named by ZK_TEST_OUTPUT when it is set (the files are kept there), else the
// given temporary folder.
std::string printOutputFolder(const TempFolder &fallback);

// pdfinfo's page count; -1 when the file cannot be read.
int pdfPageCount(const std::string &path);
// pdftotext's text in reading order, pages separated by form feeds.
std::string pdfText(const std::string &path);
// A word that pdftotext finds, with its page (from 1) and its box's top left in points.
struct PdfWord {
    int page;
    std::string text;
    double x;
    double y;
};
std::vector<PdfWord> pdfWords(const std::string &path);
// pdffonts' table of the fonts the file uses.
std::string pdfFonts(const std::string &path);
// One page (from 1) rendered at dpi in greyscale, or in colour; null when it cannot be
// rendered.
QImage pdfPageImage(const std::string &path, int page, int dpi);
QImage pdfPageColourImage(const std::string &path, int page, int dpi);
// A part of a page (from 1) rendered at dpi in greyscale, area in pixels of that resolution: a
// whole page at printer resolution is more than Qt reads into one picture.
QImage pdfPageArea(const std::string &path, int page, int dpi, const QRect &area);

} // namespace zktest

#endif
