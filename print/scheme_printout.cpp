#include "print/scheme_printout.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "print/print_canvas.h"

namespace dun7 {

namespace {

// Printer pixels of the bottom margin the device can still print on: the margin the page layout
// asks for beyond the least the printer needs.
double spareBottomMargin(const QPagedPaintDevice& device) {
    const QPageLayout layout = device.pageLayout();
    QPageLayout least = layout;
    least.setMode(QPageLayout::FullPageMode);  // takes any margins, the least ones included
    least.setMargins(layout.minimumMargins());
    const int dpi = device.logicalDpiY();
    return std::max(0, layout.marginsPixels(dpi).bottom() - least.marginsPixels(dpi).bottom());
}

}  // namespace

int printScheme(QPagedPaintDevice& device, const GridSurface& surface, const PrintHeader& header,
                const PrintFooter& footer, int blockCount) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    PrintCanvas canvas(painter, surface);
    canvas.placeFooter(spareBottomMargin(device));
    const int sheets = blockCount != 0 ? 2 : 1;
    const auto footerLine = [&footer, sheets](int sheet) {
        return QString::fromStdString(
            printFooterLine(footer.source, footer.moment, footer.fingerprint, sheet, sheets));
    };
    drawPageHeader(canvas, header, 1, true);
    drawInputPage(canvas);
    drawPageFooter(canvas, footerLine(1));
    int pages = 1;
    if (blockCount != 0) {
        device.newPage();
        ++pages;
        drawPageHeader(canvas, header, pages, false);
        drawBlockPage(canvas);
        drawPageFooter(canvas, footerLine(pages));
    }
    // A PDF that cannot be written shows up only here.
    return painter.end() ? pages : 0;
}

}  // namespace dun7
