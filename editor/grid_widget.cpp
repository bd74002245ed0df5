/*
 * Paints the elements of a GridState and turns mouse presses, releases and tooltip requests into
 * hits on them. Each element is placed relative to a host, either a panel or the cell or block
 * body at the same index, so originOf and hostShown climb the host chain recursively. paintOrder
 * sorts the elements into five layers on every call. Painting walks that order forward and hit
 * testing walks it backward, so the element drawn last is the one found. A click needs a left
 * press and release on the same element; only then does a toggle button flip and elementClicked
 * fire.
 */
#include "editor/grid_widget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <vector>

#include "editor/grid_painter.h"

namespace dun7 {

namespace {

// Captions use a fixed 11-pixel font, whatever the system font size.
constexpr int kFontPixelSize = 11;

bool insideCell(GridHost host) {
    return host == GridHost::SignalCell || host == GridHost::DelayCell ||
           host == GridHost::OutputCell || host == GridHost::BlockBody;
}

// Paint order: the panels, then in them lines and bus bars beneath circles beneath the cells
// and texts, then what lies inside a cell or a block body. Real widgets (the controls above the
// grid, the in-place label editor) are not drawn here.
int layerOf(GridArray array, const GridElement& e) {
    // A result of -1 keeps the element out of the paint order, and so out of hit testing as well.
    if (array == GridArray::Controls || e.host == GridHost::TopStrip) return -1;
    if (array == GridArray::Panels) return 0;
    // This test comes before the kind tests, so a bar or circle inside a cell still lands in layer
    // 4.
    if (insideCell(e.host)) return 4;
    if (e.kind == ElementKind::Bar) return 1;
    if (e.kind == ElementKind::Circle) return 2;
    return 3;
}

constexpr int kLayerCount = 5;

struct Placed {
    GridHit hit;
    const GridElement* element;
};

// Within a layer, elements keep the order forEachElement gives them. The result points into the
// grid it was given and is rebuilt on every paint and hit test.
template <class Grid>
std::vector<Placed> paintOrder(Grid& grid) {
    std::vector<std::vector<Placed>> layers(kLayerCount);
    forEachElement(grid, [&layers](GridArray array, int index, const GridElement& e) {
        const int layer = layerOf(array, e);
        if (layer >= 0) layers[static_cast<std::size_t>(layer)].push_back({{array, index}, &e});
    });
    std::vector<Placed> order;
    for (auto& layer : layers) order.insert(order.end(), layer.begin(), layer.end());
    return order;
}

}  // namespace

// refresh runs last, so the widget has its fixed size before its first layout.
GridWidget::GridWidget(GridState& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    setObjectName(QStringLiteral("GridWidget"));
    QFont small = font();
    small.setPixelSize(kFontPixelSize);
    setFont(small);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour::kButtonFace));
    setPalette(palette);
    refresh();
}

// Linear search over every element: the last match wins, and the result is nullptr when array and
// index name nothing.
const GridElement* GridWidget::element(GridArray array, int index) const {
    const GridElement* found = nullptr;
    forEachElement(grid_, [&](GridArray a, int i, const GridElement& e) {
        if (a == array && i == index) found = &e;
    });
    return found;
}

// An element's origin is its host's top-left plus the host's own origin. A panel host's enum value
// indexes panels. A cell or block body host is the one at the element's own index: a text at index
// 3 hosted by a delay cell lies in delay cell 3. ScrollArea and TopStrip add nothing.
QPoint GridWidget::originOf(const GridElement& e, int index) const {
    const auto at = [](const GridElement& host) { return QPoint(host.left, host.top); };
    const auto u = static_cast<std::size_t>(index);
    switch (e.host) {
        case GridHost::PanMvdi1:
        case GridHost::PanMvdi2:
        case GridHost::PanDv:
        case GridHost::PanFB:
            return at(grid_.panels[static_cast<std::size_t>(e.host)]);
        case GridHost::SignalCell:
            return originOf(grid_.signalCells[u], index) + at(grid_.signalCells[u]);
        case GridHost::DelayCell:
            return originOf(grid_.delayCells[u], index) + at(grid_.delayCells[u]);
        case GridHost::OutputCell:
            return originOf(grid_.outputCells[u], index) + at(grid_.outputCells[u]);
        case GridHost::BlockBody:
            return originOf(grid_.blockBodies[u], index) + at(grid_.blockBodies[u]);
        case GridHost::ScrollArea:
        case GridHost::TopStrip:
            break;
    }
    return {};
}

// The element counts as shown only if every host up the chain is visible. A panel ends the walk
// with its own flag, ScrollArea counts as shown, and TopStrip never does.
bool GridWidget::hostShown(const GridElement& e, int index) const {
    const auto u = static_cast<std::size_t>(index);
    const auto shown = [this, index](const GridElement& host) {
        return host.visible && hostShown(host, index);
    };
    switch (e.host) {
        case GridHost::PanMvdi1:
        case GridHost::PanMvdi2:
        case GridHost::PanDv:
        case GridHost::PanFB:
            return grid_.panels[static_cast<std::size_t>(e.host)].visible;
        case GridHost::SignalCell:
            return shown(grid_.signalCells[u]);
        case GridHost::DelayCell:
            return shown(grid_.delayCells[u]);
        case GridHost::OutputCell:
            return shown(grid_.outputCells[u]);
        case GridHost::BlockBody:
            return shown(grid_.blockBodies[u]);
        case GridHost::ScrollArea:
            return true;
        case GridHost::TopStrip:
            return false;
    }
    return false;
}

QRect GridWidget::elementRect(GridArray array, int index) const {
    const GridElement* e = element(array, index);
    if (!e) return {};
    return QRect(originOf(*e, index) + QPoint(e->left, e->top), QSize(e->width, e->height));
}

bool GridWidget::isShown(GridArray array, int index) const {
    const GridElement* e = element(array, index);
    return e && e->visible && hostShown(*e, index);
}

// The height is the lowest bottom edge among visible panels, 0 when none is visible: panels at top
// 0 with height 120 and at top 120 with height 80 give 200.
void GridWidget::refresh() {
    int bottom = 0;
    for (const GridElement& panel : grid_.panels) {
        if (panel.visible) bottom = std::max(bottom, panel.top + panel.height);
    }
    setFixedSize(design::kPanelWidth, bottom);
    update();
}

std::optional<GridHit> GridWidget::elementAt(const QPoint& pos) const {
    const std::vector<Placed> order = paintOrder(grid_);
    // The walk runs from the end of the paint order, so the topmost element wins. Disabled
    // elements are skipped, so a press passes through them to whatever lies beneath.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const GridElement& e = *it->element;
        if (!e.visible || !e.enabled || !hostShown(e, it->hit.index)) continue;
        const QRect rect(originOf(e, it->hit.index) + QPoint(e.left, e.top),
                         QSize(e.width, e.height));
        if (rect.contains(pos)) return it->hit;
    }
    return std::nullopt;
}

void GridWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    for (const Placed& placed : paintOrder(grid_)) {
        const GridElement& e = *placed.element;
        if (!e.visible || !hostShown(e, placed.hit.index)) continue;
        const QRect rect(originOf(e, placed.hit.index) + QPoint(e.left, e.top),
                         QSize(e.width, e.height));
        if (!rect.intersects(event->rect())) continue;
        // Saving and restoring keeps one element's font, pen and hints from leaking into the next.
        painter.save();
        paintGridElement(painter, e, rect);
        painter.restore();
    }
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
    // Every press first forgets the previous one, so a right press between a left press and its
    // release cancels the click.
    pressed_.reset();
    if (event->button() != Qt::LeftButton) return;
    pressed_ = elementAt(event->position().toPoint());
    if (pressed_) emit elementPressed(*pressed_, event->globalPosition().toPoint());
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    const std::optional<GridHit> released = elementAt(event->position().toPoint());
    const GridHit hit = *pressed_;
    pressed_.reset();
    // A release on another element, or on nothing, drops the click: pressing signal cell 2 and
    // releasing on cell 3 flips nothing and emits nothing.
    if (released != hit) return;
    // The toggle flips before elementClicked is emitted, so receivers read the new down state.
    forEachElement(grid_, [&hit](GridArray a, int i, GridElement& e) {
        if (a == hit.array && i == hit.index && e.kind == ElementKind::ToggleButton) {
            e.down = !e.down;
        }
    });
    update();
    emit elementClicked(hit);
}

bool GridWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The element's rectangle tells Qt where the tip may stay. With no element or no hint, the
        // tip is hidden and the event is ignored, which lets Qt offer it to the parent widget.
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<GridHit> hit = elementAt(help->pos());
        const GridElement* e = hit ? element(hit->array, hit->index) : nullptr;
        if (e && !e->hint.empty()) {
            QToolTip::showText(help->globalPos(), QString::fromStdString(e->hint), this,
                               elementRect(hit->array, hit->index));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

// Each of the five named headings returns the same topic as one cell array, for example Label10
// gives 12 as SignalCells does. Other headings and arrays that are not listed give 0.
int contextHelpTopic(const GridHit& hit) {
    switch (hit.array) {
        case GridArray::LabelPanels:
            return 11;
        case GridArray::SignalCells:
            return 12;
        case GridArray::DelayCells:
            return 13;
        case GridArray::OutputCells:
            return 14;
        case GridArray::BlockBodies:
            return 15;
        case GridArray::OutputLabelPanels:
            return 16;
        case GridArray::RowLines:
            return hit.index == 1 ? 40 : 0;  // only the line Sm2 carries a topic
        case GridArray::Headings:
            switch (static_cast<Heading>(hit.index)) {
                case Heading::Label7:
                    return 11;
                case Heading::Label10:
                    return 12;
                case Heading::Label19:
                    return 13;
                case Heading::Label8:
                    return 14;
                case Heading::Label3:
                    return 16;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

}  // namespace dun7
