#include "editor/obrprog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "editor/dialog_frame.h"
#include "editor/serial_port_factory.h"
#include "platform/serial_port_list.h"

namespace dun7 {

namespace {

constexpr int kWindowWidth = 833;
constexpr int kWindowHeight = 635;
const char* const kTitle = "Программатор приборов аварийной сигнализации и блокировки ДУН-7";

}  // namespace

TForm1::TForm1(Ui* ui, std::unique_ptr<SerialPort> port, QWidget* parent)
    : QMainWindow(parent),
      port_(port ? std::move(port) : makeMachineSerialPort()),
      qtUi_(this),
      ui_(ui ? *ui : static_cast<Ui&>(qtUi_)),
      comPort(*port_, clock_, ui_),
      grid(makeDesignGrid()),
      help_(this) {
    setWindowTitle(QString::fromUtf8(kTitle));
    progDun.ui = &ui_;
    comPort.setPortLister([] { return listSerialPorts(); });
    comPort.setCloseRequest([this] {
        // The port layer failed under a command; the window closes once that command is over.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    createActions();
    createMenus();
    createToolBar();
    createControls();
    connectCommands();
    connectVariantFields();
    connectLabelEditor();
    statusBar();
    fitToScreen(this, QSize(kWindowWidth, kWindowHeight));
    centreOnScreen(this);
    FormCreate();
}

// A help pointer left up would stay on the screen after the window.
TForm1::~TForm1() {
    leaveHelpPointerMode();
}

void TForm1::FormCreate() {
    progDun.attachView(&grid);
    // Key preview: the scrolling keys are seen before the focused control gets them.
    qApp->installEventFilter(this);
    CBoxUstr->setCurrentIndex(0);
    CBoxUstrZ->setCurrentIndex(0);
    progDun.portDeviceIndex = 0;
    progDun.deviceIndex = 0;
    refreshView();
}

bool TForm1::FormKeyDown(int key) {
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    switch (key) {
        case Qt::Key_PageUp:
            bar->setValue(bar->value() - kGridPageStep);
            return true;
        case Qt::Key_PageDown:
            bar->setValue(bar->value() + kGridPageStep);
            return true;
        case Qt::Key_Home:
            bar->setValue(0);
            return true;
        case Qt::Key_End:
            bar->setValue(bar->maximum());
            return true;
        default:
            return false;
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Only the first delivery counts: a key the focused control ignores travels on to
        // its parents and would otherwise scroll again.
        QWidget* focus = QApplication::focusWidget();
        const bool firstDelivery = focus ? widget == focus : widget == this;
        if (firstDelivery && widget->window() == this && isActiveWindow()) {
            const bool scrolled = FormKeyDown(static_cast<QKeyEvent*>(event)->key());
            // In a device number box the same key would choose another device: End would
            // silently address device 31 on the next read or write.
            if (scrolled && (widget == CBoxUstr || widget == CBoxUstrZ)) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::CBoxUstrClick() {
    progDun.portDeviceIndex = CBoxUstr->currentIndex();
    grid.control(StripControl::CBoxUstr).caption = CBoxUstr->currentText().toStdString();
}

void TForm1::CBoxUstrZClick() {
    progDun.deviceIndex = CBoxUstrZ->currentIndex();
    grid.control(StripControl::CBoxUstrZ).caption = CBoxUstrZ->currentText().toStdString();
}

void TForm1::NCloseClick() {
    if (lifecycle_.exitCommand) {
        lifecycle_.exitCommand();
    } else {
        close();
    }
}

void TForm1::N1ParolClick() {
    if (lifecycle_.changePassword) lifecycle_.changePassword();
}

void TForm1::NHelp1Click() {
    help_.showTopic(kHelpContentsTopic);
}

void TForm1::HelpCClick() {
    if (!helpPointerMode_) QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    helpPointerMode_ = true;
}

void TForm1::leaveHelpPointerMode() {
    if (!helpPointerMode_) return;
    helpPointerMode_ = false;
    QApplication::restoreOverrideCursor();
}

void TForm1::PanelS1MouseDown(const GridHit& hit, const QPoint& globalPos) {
    const int topic = contextHelpTopic(hit);
    // Only the elements with a topic answer a mouse-down; elsewhere the pointer stays.
    if (topic == 0) return;
    if (helpPointerMode_) help_.showContextTopic(topic, globalPos);
    leaveHelpPointerMode();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // The password is asked once the window is on the screen behind the dialog.
    QTimer::singleShot(0, this, [this] {
        if (lifecycle_.formShow) lifecycle_.formShow();
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    leaveHelpPointerMode();
    if (lifecycle_.formClose) lifecycle_.formClose();
    event->accept();
    if (QWidget* helpWindow = help_.window()) helpWindow->close();
    comPort.closePort();
}

}  // namespace dun7
