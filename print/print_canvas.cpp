#include "print/print_canvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace dun7 {

namespace {

// The header positions and the band are those of a 600-dpi printer: in fixed printer pixels a
// finer printer would run the header lines into each other.
constexpr double kHeaderDpi = 600.0;
constexpr double kHeaderBand = 400.0;
// The footer is a note for the cabinet file, smaller than the header and never bold; the gap
// keeps it clear of the grid's last line and of the page's edge.
constexpr int kFooterPoints = 8;
constexpr double kFooterGap = 20.0;

int quotient(int deviceDpi, int screenDpi) {
    return std::max(1, deviceDpi / std::max(1, screenDpi));
}

const QColor kDisabledText(0x80, 0x80, 0x80);

// A text inside its box where the window puts it (inset 2 pixels on the left, 1 on the right),
// whole even when it is wider than the box: a bold "600" is, and a cut digit reads as another
// number. One that does not fit spreads beyond the box evenly, or to the right when
// left-aligned.
void cellText(QPainter& painter, const QString& text, const QRect& box, TextAlign align) {
    if (text.isEmpty()) return;
    QRectF inner = QRectF(box).adjusted(2, 0, -1, 0);
    const qreal width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
    if (width > inner.width()) {
        const qreal grow = width - inner.width();
        inner.adjust(align == TextAlign::Centre ? -grow / 2 : 0, 0,
                     align == TextAlign::Centre ? grow / 2 : grow, 0);
    }
    const int horizontal = align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(inner, horizontal | Qt::AlignVCenter | Qt::TextDontClip, text);
}

}  // namespace

PrintCanvas::PrintCanvas(QPainter& painter, const GridSurface& surface)
    : painter_(painter), surface_(surface) {}

double PrintCanvas::headerUnit() const {
    return painter_.device()->logicalDpiY() / kHeaderDpi;
}

double PrintCanvas::headerBand() const {
    return kHeaderBand * headerUnit();
}

QFont PrintCanvas::footerFont() const {
    QFont font = painter_.font();
    font.setPointSize(kFooterPoints);
    font.setBold(false);
    return font;
}

// A printer's page layout usually asks for no more margin than the printer needs, and a PDF's
// leaves 3.5 mm, too little for a line clear of the grid and of the paper's edge: there the
// grid's fit gives up a band at the bottom. That shrinks only a page whose fit is bound by its
// height (page 1 of the 24-input variants, by 1.5 %); the others keep their scale.
void PrintCanvas::placeFooter(double spareMarginPixels) {
    const QPaintDevice& device = *painter_.device();
    const double line = QFontMetricsF(footerFont(), &device).height();
    const double gap = kFooterGap * headerUnit();
    if (spareMarginPixels >= line + 2 * gap) {
        footerBand_ = 0.0;
        footerTop_ = device.height() + gap;
    } else {
        footerBand_ = line + gap;
        footerTop_ = device.height() - line;
    }
}

void PrintCanvas::beginGrid(int screenTop, QSize content) {
    const QPaintDevice& device = *painter_.device();
    const int sx = quotient(device.logicalDpiX(), surface_.dpiX);
    const int sy = quotient(device.logicalDpiY(), surface_.dpiY);
    const double band = headerBand();
    double fit = 1.0;
    if (content.width() > 0) fit = std::min(fit, device.width() / double(content.width() * sx));
    if (content.height() > 0) {
        fit = std::min(fit, (device.height() - band - footerBand_) / double(content.height() * sy));
    }
    painter_.save();
    painter_.resetTransform();
    painter_.translate(0, band);
    painter_.scale(sx * fit, sy * fit);
    painter_.translate(0, -screenTop);
    painter_.setFont(surface_.font);
}

void PrintCanvas::endGrid() {
    painter_.restore();
}

void PrintCanvas::fill(const QRect& screenRect, QColor colour) {
    painter_.fillRect(screenRect, colour);
}

const GridElement& PrintCanvas::element(GridArray array, int index) const {
    const GridElement* found = nullptr;
    forEachElement(surface_.grid, [&](GridArray a, int i, const GridElement& e) {
        if (a == array && i == index) found = &e;
    });
    static const GridElement none;
    return found ? *found : none;
}

template <class Draw>
void PrintCanvas::eachShown(GridArray array, int first, int last, Draw&& draw) {
    forEachElement(surface_.grid, [&](GridArray a, int i, const GridElement& e) {
        if (a != array || i < first || i >= last || !shown(a, i)) return;
        painter_.save();
        draw(e, rect(a, i));
        painter_.restore();
    });
}

void PrintCanvas::elements(GridArray array, int first, int last) {
    eachShown(array, first, last,
              [this](const GridElement& e, const QRect& r) { surface_.paint(painter_, e, r); });
}

QFont PrintCanvas::screenFont(int points, bool bold) const {
    QFont font = surface_.font;
    font.setPixelSize(static_cast<int>(std::lround(points * surface_.dpiY / 72.0)));
    font.setBold(bold);
    return font;
}

void PrintCanvas::texts(GridArray array, int first, int last, int points, bool bold) {
    const QFont font = screenFont(points, bold);
    eachShown(array, first, last, [&](const GridElement& e, const QRect& r) {
        // The box as the window paints it, the text on top by the print-out's own rule: its
        // texts are bold where the screen's are not, and the window would clip them to the box.
        GridElement box = e;
        box.caption.clear();
        surface_.paint(painter_, box, r);
        painter_.setFont(font);
        painter_.setPen(e.enabled ? QColor::fromRgb(e.textColour) : kDisabledText);
        cellText(painter_, QString::fromStdString(e.caption), r, e.align);
    });
}

void PrintCanvas::outputLists(GridArray array, int first, int last, int points) {
    const QFont font = screenFont(points, false);
    eachShown(array, first, last, [&](const GridElement& e, const QRect& r) {
        painter_.fillRect(r, QColor::fromRgb(e.background));
        painter_.setFont(font);
        painter_.setPen(QColor::fromRgb(e.textColour));
        const ListLines lines = splitOutputList(QString::fromStdString(e.caption));
        const int lineHeight = painter_.fontMetrics().height();
        const auto line = [&](int dy, const QString& text) {
            painter_.drawText(QRect(r.left() + 1, r.top() + dy, r.width() - 1, lineHeight),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        };
        line(2, lines.first);
        if (!lines.second.isEmpty()) line(14, lines.second);
    });
}

void PrintCanvas::contacts(int first, int last) {
    eachShown(GridArray::ContactButtons, first, last, [this](const GridElement& e, const QRect& r) {
        if (e.enabled) {
            surface_.paint(painter_, e, r);
        } else {
            painter_.fillRect(r, QColor::fromRgb(e.background));
        }
    });
}

void PrintCanvas::heading(Heading h) {
    elements(GridArray::Headings, static_cast<int>(h), static_cast<int>(h) + 1);
}

}  // namespace dun7
