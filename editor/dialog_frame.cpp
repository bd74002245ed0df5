#include "editor/dialog_frame.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace dun7 {

void setUpDialogFrame(QDialog* dialog, const QString& caption) {
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setModal(true);
}

namespace {

QScreen* screenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The frame the window system puts around the window. Until it has framed the window Qt knows
// none, and the title bar and borders still to come must fit on the screen as well: the style's
// idea of them is as near as we get.
QMargins frameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame != client) {
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {border, title + border, border, border};
}

}  // namespace

QRect keptOnScreen(QRect outer, const QRect& available) {
    const auto along = [](int start, int length, int areaStart, int areaLength) {
        if (length >= areaLength) return areaStart;
        return std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    outer.moveTo(along(outer.left(), outer.width(), available.left(), available.width()),
                 along(outer.top(), outer.height(), available.top(), available.height()));
    return outer;
}

void centreOnScreen(QWidget* window) {
    QScreen* screen = screenOf(window);
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    // A window moves by its frame's corner; where the frame is not known yet, the title bar
    // will be added below that corner.
    const QRect outer(frame.topLeft(), window->size().grownBy(frameMargins(window)));
    window->move(keptOnScreen(outer, available).topLeft());
}

void fitToScreen(QWidget* window, const QSize& designSize) {
    QScreen* screen = screenOf(window);
    if (!screen) {
        window->resize(designSize);
        return;
    }
    const QSize room = screen->availableGeometry().size().shrunkBy(frameMargins(window));
    window->resize(designSize.boundedTo(room));
}

QComboBox* choiceList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    return list;
}

}  // namespace dun7
