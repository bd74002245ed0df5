/*
 * Builds and draws the page header: a bold 10-point title line with the page number and, when
 * asked, the device line followed by the external acknowledgement answer set apart from it. The
 * transform is reset, so positions are printer pixels from the top left of the printable area
 * rather than grid pixels. Positions are given for a 600-dpi printer and scaled by headerUnit.
 * save and restore leave the painter's grid state as the caller had it.
 */
#include <QPainter>
#include <algorithm>

#include "print/print_canvas.h"

namespace dun7 {

namespace {

constexpr int kHeaderPoints = 10;
// In 600-dpi pixels: at 1200 dpi headerUnit is 2, so kAckLeft lands 4000 printer pixels from the
// left.
constexpr QPoint kTitleAt(10, 10);
constexpr QPoint kDeviceLineAt(10, 200);
constexpr int kAckLeft = 2000;

}  // namespace

QString headerTitleLine(const QString& title, int page) {
    return title + QStringLiteral("   страница ") + QString::number(page);
}

QString headerDeviceLine(const PrintHeader& header) {
    return QStringLiteral("Устр. №") + QStringLiteral("  ") + header.deviceNumber +
           QStringLiteral("  ") + QStringLiteral(" Исполнение") + QStringLiteral("  ") +
           header.codePart1 + header.codePart2 + QStringLiteral("   ") +
           QStringLiteral("Вн. квит.");
}

ListLines splitOutputList(const QString& list) {
    constexpr int kEntriesPerLine = 4;
    int commas = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The fourth comma stays on the first line: "1,2,3,4,5" gives "1,2,3,4," and "5".
        if (list[i] == u',' && ++commas == kEntriesPerLine) {
            return {list.left(i + 1), list.mid(i + 1)};
        }
    }
    // Fewer than four commas: the whole list on one line, an empty second line.
    return {list, QString()};
}

void drawPageHeader(PrintCanvas& canvas, const PrintHeader& header, int page, bool withDeviceLine) {
    QPainter& p = canvas.painter();
    p.save();
    p.resetTransform();
    QFont font = p.font();
    font.setPointSize(kHeaderPoints);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    const double unit = canvas.headerUnit();
    const auto at = [unit](QPoint point) { return QPointF(point) * unit; };
    const auto text = [&p](QPointF topLeft, const QString& line) {
        // Positions name the top left corner of the text, not its base line.
        p.drawText(topLeft + QPointF(0, p.fontMetrics().ascent()), line);
    };
    text(at(kTitleAt), headerTitleLine(header.title, page));
    if (withDeviceLine) {
        const QString line = headerDeviceLine(header);
        text(at(kDeviceLineAt), line);
        // Beside "Вн. квит.", never on top of it whatever the device number's width.
        const double lineEnd = kDeviceLineAt.x() * unit +
                               p.fontMetrics().horizontalAdvance(line + QStringLiteral("  "));
        // A long device number pushes the answer right; otherwise it sits at kAckLeft.
        const double ackLeft = std::max(kAckLeft * unit, lineEnd);
        text(QPointF(ackLeft, kDeviceLineAt.y() * unit),
             header.externalAck ? QStringLiteral("есть") : QStringLiteral("нет"));
    }
    p.restore();
}

}  // namespace dun7
