#include "print/scheme_printout.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "print/print_canvas.h"

namespace dun7 {

int printScheme(QPagedPaintDevice& device, const GridSurface& surface, const PrintHeader& header,
                int blockCount) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    PrintCanvas canvas(painter, surface);
    drawPageHeader(canvas, header, 1, true);
    drawInputPage(canvas);
    int pages = 1;
    if (blockCount != 0) {
        device.newPage();
        ++pages;
        drawPageHeader(canvas, header, pages, false);
        drawBlockPage(canvas);
    }
    // A PDF that cannot be written shows up only here.
    return painter.end() ? pages : 0;
}

}  // namespace dun7
