#pragma once

#include <QWidget>
#include <optional>

#include "model/grid_state.h"

namespace dun7 {

// One element of the grid: which array and which index in it.
struct GridHit {
    GridArray array;
    int index;

    bool operator==(const GridHit&) const = default;
};

// Draws the cell grid from its data and reports mouse presses and clicks on its elements. It
// knows nothing of the scheme: the model changes the data, the main window decides what a
// click means. Only a two-state button flips its own state when clicked, as a button does.
class GridWidget : public QWidget {
    Q_OBJECT

public:
    explicit GridWidget(GridState& grid, QWidget* parent = nullptr);

    // Takes over changed data: size (the bottom of the lowest visible panel) and picture.
    void refresh();

    // The element on top at a point of the widget: visible, inside a visible container, and
    // enabled. The controls above the grid are not part of this widget.
    std::optional<GridHit> elementAt(const QPoint& pos) const;
    // Where an element lies in this widget, whether or not it is shown.
    QRect elementRect(GridArray array, int index) const;
    bool isShown(GridArray array, int index) const;

    const GridState& grid() const { return grid_; }

signals:
    void elementPressed(dun7::GridHit hit, QPoint globalPos);
    void elementClicked(dun7::GridHit hit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    const GridElement* element(GridArray array, int index) const;
    QPoint originOf(const GridElement& e, int index) const;
    bool hostShown(const GridElement& e, int index) const;

    GridState& grid_;
    std::optional<GridHit> pressed_;
};

// Help topic of the element a context-help click lands on; 0 when it has none.
int contextHelpTopic(const GridHit& hit);

}  // namespace dun7
