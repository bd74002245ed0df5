#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QSize>

#include "print/scheme_printout.h"

namespace dun7 {

// One page of the print-out: the header band on top, the grid below it. Grid elements are
// drawn in screen pixels; the painter maps them onto the page, each screen pixel becoming
// sx × sy printer pixels (the integer quotients of the resolutions), shrunk further only when
// the grid would not fit on the page (above the footer band, when the footer is on the page).
class PrintCanvas {
public:
    PrintCanvas(QPainter& painter, const GridSurface& surface);

    QPainter& painter() { return painter_; }
    const GridSurface& surface() const { return surface_; }
    const GridState& grid() const { return surface_.grid; }

    // Printer pixels per pixel of a 600-dpi printer: the unit of the header positions.
    double headerUnit() const;
    // The header band above the grid, in printer pixels.
    double headerBand() const;

    // Where the footer line goes: into the bottom margin when the printer can print
    // `spareMarginPixels` of it and the line fits there, else onto the page's bottom, which the
    // grid's fit then leaves free. Called once, before the first page is drawn.
    void placeFooter(double spareMarginPixels);
    // The footer's top edge in printer pixels from the top of the printable area, and its font.
    double footerTop() const { return footerTop_; }
    QFont footerFont() const;

    // Maps the grid area that starts `screenTop` pixels down the scroll area and spans
    // `content` onto the page below the header band.
    void beginGrid(int screenTop, QSize content);
    void endGrid();

    void fill(const QRect& screenRect, QColor colour);
    // Each shown element of the array with first <= index < last, as the window paints it.
    void elements(GridArray array, int first, int last);
    // Texts inside cells and boxes, in a font of `points` (a screen's points).
    void texts(GridArray array, int first, int last, int points, bool bold);
    // Output lists, wrapped after their fourth entry.
    void outputLists(GridArray array, int first, int last, int points);
    // Contact pictures: normally open, normally closed, or blank for an input out of processing.
    void contacts(int first, int last);
    void heading(Heading h);

    bool shown(GridArray array, int index) const { return surface_.isShown(array, index); }
    QRect rect(GridArray array, int index) const { return surface_.rectOf(array, index); }
    const GridElement& element(GridArray array, int index) const;

private:
    QFont screenFont(int points, bool bold) const;
    template <class Draw>
    void eachShown(GridArray array, int first, int last, Draw&& draw);

    QPainter& painter_;
    const GridSurface& surface_;
    double footerBand_ = 0.0;  // taken from the height the grid may fill
    double footerTop_ = 0.0;
};

void drawPageHeader(PrintCanvas& canvas, const PrintHeader& header, int page, bool withDeviceLine);
void drawPageFooter(PrintCanvas& canvas, const QString& line);
void drawInputPage(PrintCanvas& canvas);
// The signalling, delay and output cells of rows first..last-1 with their texts.
void drawCellsOfRows(PrintCanvas& canvas, int first, int last);
void drawBlockPage(PrintCanvas& canvas);

}  // namespace dun7
