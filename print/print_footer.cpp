// The footer line at the bottom of every sheet: what a sheet in a cabinet needs to be traced to
// its file or device, its configuration and its place in the print-out.
#include <QFontMetricsF>
#include <QPainter>

#include "print/print_canvas.h"

namespace dun7 {

void drawPageFooter(PrintCanvas& canvas, const QString& line) {
    QPainter& p = canvas.painter();
    p.save();
    p.resetTransform();
    const QFont font = canvas.footerFont();
    p.setFont(font);
    p.setPen(Qt::black);
    // Left-aligned with the header lines (print_header.cpp), in the same units.
    constexpr double kLeft = 10.0;
    const double left = kLeft * canvas.headerUnit();
    const QFontMetricsF metrics(font, p.device());
    p.drawText(QPointF(left, canvas.footerTop() + metrics.ascent()), line);
    p.restore();
}

}  // namespace dun7
