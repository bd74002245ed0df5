/*
 * Draws one grid element with a QPainter, in the look of the control its kind names: bevelled
 * panels, buttons and fields, plain texts and bars, outlined circles, symbol pictures, or a
 * contact glyph on a toggle button that has no caption. paintGridElement chooses the drawing by
 * kind and leaves the parts to the helpers. Helpers that turn on antialiasing or set a brush reset
 * them before returning. The font and pen set for captions stay on the painter, and the grid
 * widget's save and restore around each element keeps them from reaching the next one.
 */
#include "editor/grid_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace dun7 {

namespace {

QColor qColour(Rgb rgb) {
    return QColor::fromRgb(rgb);
}

// Light top and left edges with dark bottom and right edges make the rectangle look raised, and
// swapping the two colours makes it look sunken.
void bevel(QPainter& p, const QRect& r, bool raised) {
    const QColor light(0xFF, 0xFF, 0xFF);
    const QColor dark(0x80, 0x80, 0x80);
    p.setPen(raised ? light : dark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? dark : light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// An empty caption draws nothing, and a disabled element uses a fixed grey instead of its text
// colour. Kinds other than Label wrap words inside r, inset 2 px on the left and 1 px on the
// right, and centre the text horizontally only when align is Centre.
void caption(QPainter& p, const GridElement& e, const QRect& r) {
    if (e.caption.empty()) return;
    QFont font = p.font();
    font.setBold(e.bold);
    p.setFont(font);
    p.setPen(e.enabled ? qColour(e.textColour) : QColor(0x80, 0x80, 0x80));
    const QString text = QString::fromStdString(e.caption);
    if (e.kind == ElementKind::Label) {
        // A heading label sizes itself to its text; it is never wrapped or cut.
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
        return;
    }
    const int flags = (e.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                      Qt::AlignVCenter | Qt::TextWordWrap;
    p.drawText(r.adjusted(2, 0, -1, 0), flags, text);
}

// Contact of an input: a blade that touches its contact point when the contact is normally
// closed and stands open when it is normally open (the button down). A disabled button (its
// input is out of processing, clicks do nothing) shows it greyed, as a disabled tool button
// shows its icon.
void contactGlyph(QPainter& p, const QRect& r, bool normallyOpen, bool enabled) {
    // Two level stubs run from 3 px inside each side to 4 px short of the centre, which leaves an
    // 8 px gap for the blade that pivots at the left stub's end.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(enabled ? QColor(0x20, 0x20, 0x20) : QColor(0xA8, 0xA8, 0xA8), 1.5));
    const QPointF c = QRectF(r).center();
    p.drawLine(QPointF(r.left() + 3, c.y()), QPointF(c.x() - 4, c.y()));
    p.drawLine(QPointF(c.x() + 4, c.y()), QPointF(r.right() - 3, c.y()));
    // Normally open, the blade rises 6 px across the gap. Normally closed, it runs almost level to
    // 6 px past the centre, over a 4 px post at centre+4 that marks the point it rests on.
    if (normallyOpen) {
        p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 5, c.y() - 6));
    } else {
        p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 6, c.y() + 1));
        p.drawLine(QPointF(c.x() + 4, c.y()), QPointF(c.x() + 4, c.y() + 4));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

// box is r inset by 1.5 px, so the 1.2 px black pen's stroke stays inside r. The OR text's pixel
// size is half r's height and never below 8: an 18 px cell gives 9, a 14 px one gives 8. The AND
// text keeps the painter's size.
void picture(QPainter& p, const GridElement& e, const QRect& r) {
    p.fillRect(r, qColour(e.background));
    const QRectF box = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    QFont font = p.font();
    font.setBold(true);
    switch (e.picture) {
        case GridPicture::AndSymbol:
            p.setBrush(Qt::white);
            p.drawRect(box);
            p.setFont(font);
            p.drawText(box, Qt::AlignCenter, QStringLiteral("&"));
            break;
        case GridPicture::OrSymbol:
            p.setBrush(Qt::white);
            p.drawRect(box);
            font.setPixelSize(std::max(8, r.height() / 2));
            p.setFont(font);
            p.drawText(box, Qt::AlignCenter, QStringLiteral("≥1"));
            break;
        case GridPicture::HysteresisSymbol: {
            p.setBrush(Qt::white);
            p.drawRect(box);
            // x0 and x3 lie 3 px inside the box's sides, x1 and x2 lie 2 px either side of its
            // centre, and low and high lie 4 px inside its bottom and top. The loop's two vertical
            // edges therefore stand 4 px apart.
            const qreal x0 = box.left() + 3, x1 = box.center().x() - 2, x2 = box.center().x() + 2,
                        x3 = box.right() - 3;
            const qreal low = box.bottom() - 4, high = box.top() + 4;
            QPainterPath loop;
            loop.moveTo(x0, low);
            loop.lineTo(x2, low);
            loop.lineTo(x2, high);
            loop.lineTo(x3, high);
            loop.moveTo(x1, low);
            loop.lineTo(x1, high);
            loop.lineTo(x2, high);
            // The path is only stroked: with the white brush still set, drawPath would also fill
            // the areas its open subpaths enclose.
            p.setBrush(Qt::NoBrush);
            p.drawPath(loop);
            break;
        }
        case GridPicture::OutputSymbol: {
            // A relay coil.
            const QRectF coil = box.adjusted(2, 3, -2, -3);
            p.setBrush(QColor(0xFF, 0xF0, 0xD0));
            p.drawRect(coil);
            p.drawLine(QPointF(coil.left(), coil.bottom()), QPointF(coil.right(), coil.top()));
            break;
        }
        case GridPicture::None:
            break;
    }
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

void paintGridElement(QPainter& p, const GridElement& e, const QRect& r) {
    // Bevels are drawn on inner, which is r one pixel smaller at the right and bottom, while fills
    // and captions use r itself.
    const QRect inner = r.adjusted(0, 0, -1, -1);
    switch (e.kind) {
        case ElementKind::Panel:
            p.fillRect(r, qColour(e.background));
            bevel(p, inner, true);
            caption(p, e, r);
            break;
        case ElementKind::Text:
            p.fillRect(r, qColour(e.background));
            caption(p, e, r);
            break;
        case ElementKind::Label: {
            // The fill is at least as wide as the text's bounding width in the painter's font,
            // matching the unclipped caption: a 40 px label holding 60 px of text gets a 60 px
            // fill.
            const QRect text = p.fontMetrics().boundingRect(QString::fromStdString(e.caption));
            p.fillRect(QRect(r.topLeft(), QSize(std::max(r.width(), text.width()), r.height())),
                       qColour(e.background));
            caption(p, e, r);
            break;
        }
        case ElementKind::SunkenText:
            p.fillRect(r, qColour(e.background));
            bevel(p, inner, false);
            caption(p, e, r);
            break;
        case ElementKind::Bar:
            p.fillRect(r, qColour(e.background));
            break;
        // The outline takes textColour and the fill takes background. The half-pixel inset keeps
        // the antialiased outline on r's pixels.
        case ElementKind::Circle:
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(qColour(e.textColour));
            p.setBrush(qColour(e.background));
            p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
            p.setBrush(Qt::NoBrush);
            p.setRenderHint(QPainter::Antialiasing, false);
            break;
        case ElementKind::Picture:
            picture(p, e, r);
            break;
        case ElementKind::ToggleButton:
            // When pressed, the button gets a fixed light grey fill and a sunken bevel. Without a
            // caption, down also selects the normally-open blade, and the glyph shifts 1 px right
            // and down so it seems to sink with the button.
            p.fillRect(r, e.down ? QColor(0xE0, 0xE0, 0xE0) : qColour(e.background));
            bevel(p, inner, !e.down);
            if (e.caption.empty()) {
                contactGlyph(p, r.translated(e.down ? 1 : 0, e.down ? 1 : 0), e.down, e.enabled);
            } else {
                caption(p, e, r);
            }
            break;
        case ElementKind::PushButton:
        case ElementKind::EntryField:
        case ElementKind::DropDown:
            p.fillRect(r, qColour(e.background));
            // Push buttons get a raised bevel, while entry fields and drop-downs get a sunken one.
            bevel(p, inner, e.kind == ElementKind::PushButton);
            caption(p, e, r);
            break;
    }
}

}  // namespace dun7
