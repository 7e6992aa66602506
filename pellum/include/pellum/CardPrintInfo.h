// CardPrintInfo: the page layout of a card print: margins, gaps, grid cells and sides.
#ifndef PELLUM_CARDPRINTINFO_H
#define PELLUM_CARDPRINTINFO_H

struct CardPrintInfo {
    // 0 flow (cards in rows at their own size), 1 one card per page, 2 grid of cells.
    static constexpr int Flow = 0;
    static constexpr int OnePerPage = 1;
    static constexpr int Grid = 2;

    int printType = Flow;
    // Millimetres from the paper's edges.
    double marginLeft = 20, marginRight = 20, marginTop = 20, marginBottom = 20;
    // Millimetres between cells or cards.
    double gapX = 10, gapY = 10;
    // The grid's cell, in millimetres.
    double cardWidth = 86, cardHeight = 54;
    // At most this many cells per row and rows per page.
    int across = 2, down = 8;
    bool front = true, back = false;
    // For the programs' page set-up; the view does not read it.
    bool landscape = false;
};

#endif
