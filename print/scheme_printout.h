#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <string>

#include "model/grid_state.h"
#include "model/print_footer.h"

class QPainter;
class QPagedPaintDevice;

namespace dun7 {

// The grid as the window shows it: where each element lies in the grid's scroll area (scrolled
// to the top, in screen pixels), whether it is shown, and how the window paints it. The
// print-out reproduces what is shown, so it asks the window rather than the scheme.
struct GridSurface {
    const GridState& grid;
    std::function<QRect(GridArray, int)> rectOf;
    std::function<bool(GridArray, int)> isShown;
    std::function<void(QPainter&, const GridElement&, const QRect&)> paint;
    QFont font;  // the grid's own font, sized in screen pixels
    int dpiX = 96;
    int dpiY = 96;
};

// What the page header reads from the controls above the grid, as they stand.
struct PrintHeader {
    QString title;         // the window title
    QString deviceNumber;  // "Устр. №" box
    QString codePart1;     // Edit1
    QString codePart2;     // Edit2
    bool externalAck = false;
};

// What the footer line of every sheet names besides the sheet (printFooterLine).
struct PrintFooter {
    std::string source;  // schemeSourceName: the file or the device, empty when neither
    PrintMoment moment;
    std::string fingerprint;  // of the image as a save or a write would send it
};

// First header line: the title and the page number.
QString headerTitleLine(const QString& title, int page);
// Second header line, without the "есть"/"нет" that stands apart from it.
QString headerDeviceLine(const PrintHeader& header);

// An output list of a cell as printed: up to four entries on one line, more wrap after the
// fourth (its first eight characters).
struct ListLines {
    QString first;
    QString second;
};
ListLines splitOutputList(const QString& list);

// Prints the scheme: page 1 with the input rows and the output column, page 2 with the function
// blocks when `blockCount` is not 0, each with the footer line at its bottom. Returns the number
// of pages, 0 when the device could not be opened for drawing.
int printScheme(QPagedPaintDevice& device, const GridSurface& surface, const PrintHeader& header,
                const PrintFooter& footer, int blockCount);

}  // namespace dun7
