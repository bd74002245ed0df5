/*
 * Draws the tool button glyphs into 24-pixel transparent pixmaps and hands each drawing to
 * deferredIcon, so nothing is painted until Qt first draws or measures the icon. letterGlyph's
 * lambda captures the letters and plate colour by value, because it runs after the call has
 * returned. acknowledgementGlyph puts four pixmaps into one icon, one for each pairing of the
 * Normal or Disabled mode with the Off or On state. Qt picks among them from the button's enabled
 * and checked state.
 */
#include "editor/glyphs.h"

#include "editor/deferred_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace dun7 {

namespace {

constexpr int kGlyphSize = 24;

QPixmap blankGlyph() {
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap ackPixmap(bool pressed, bool enabled) {
    QPixmap pixmap = blankGlyph();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = enabled ? QColor(0x40, 0x40, 0x40) : QColor(0xA0, 0xA0, 0xA0);
    // Disabled wins over pressed: a disabled lamp is grey in either state, and an enabled one is
    // green when pressed and near white when not.
    const QColor lamp = !enabled  ? QColor(0xD0, 0xD0, 0xD0)
                        : pressed ? QColor(0x20, 0xC0, 0x20)
                                  : QColor(0xF0, 0xF0, 0xF0);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(lamp);
    painter.drawEllipse(QRectF(4.5, 4.5, 15, 15));
    if (pressed) {
        painter.setPen(QPen(enabled ? Qt::white : ink, 2));
        painter.drawLine(QPointF(8, 12), QPointF(11, 15));
        painter.drawLine(QPointF(11, 15), QPointF(16, 9));
    }
    return pixmap;
}

QPixmap letterPixmap(const QString& letters, const QColor& plate) {
    QPixmap pixmap = blankGlyph();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(plate.darker(140));
    painter.setBrush(plate);
    painter.drawRoundedRect(QRectF(1.5, 1.5, kGlyphSize - 3, kGlyphSize - 3), 4, 4);
    QFont font = painter.font();
    font.setBold(true);
    // The pixel size shrinks with the letter count so the text fits the 21-pixel plate: 13 for one
    // letter, 10 for two, 8 for three or more.
    font.setPixelSize(letters.size() > 2 ? 8 : letters.size() > 1 ? 10 : 13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kGlyphSize, kGlyphSize), Qt::AlignCenter, letters);
    painter.end();
    return pixmap;
}

}  // namespace

QIcon letterGlyph(const QString& letters, const QColor& plate) {
    return deferredIcon([letters, plate] { return QIcon(letterPixmap(letters, plate)); });
}

QIcon acknowledgementGlyph() {
    return deferredIcon([] {
        QIcon icon;
        icon.addPixmap(ackPixmap(false, true), QIcon::Normal, QIcon::Off);
        icon.addPixmap(ackPixmap(true, true), QIcon::Normal, QIcon::On);
        icon.addPixmap(ackPixmap(false, false), QIcon::Disabled, QIcon::Off);
        icon.addPixmap(ackPixmap(true, false), QIcon::Disabled, QIcon::On);
        return icon;
    });
}

}  // namespace dun7
