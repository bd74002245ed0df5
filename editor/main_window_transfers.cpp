// The main window's device commands: reading a device (F9), writing to it (F10) and the port
// settings. The read and write procedures themselves belong to the link; the window lends
// them its controls.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

#include "editor/obrport.h"
#include "editor/obrprog.h"
#include "model/grid_geometry.h"
#include "platform/gui/qt_entry_field.h"
#include "transfer/device_transfer.h"
#include "transfer/transfer_window.h"

namespace dun7 {

namespace {

// The wait cursor while a command talks to a device. A message box that comes up meanwhile
// blocks the window and gets the ordinary pointer, so the operator sees the program waits
// for him, not for the device.
class WaitCursor final : public QObject {
public:
    explicit WaitCursor(QWidget& window) : window_(window) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        window_.installEventFilter(this);
    }
    ~WaitCursor() override {
        window_.removeEventFilter(this);
        for (; arrows_ > 0; --arrows_) QApplication::restoreOverrideCursor();
        QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::WindowBlocked) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            ++arrows_;
        } else if (event->type() == QEvent::WindowUnblocked && arrows_ > 0) {
            QApplication::restoreOverrideCursor();
            --arrows_;
        }
        return false;
    }

private:
    QWidget& window_;
    int arrows_ = 0;
};

// The window's side of the read and write procedures.
class MainWindowTransfer final : public TransferWindow {
public:
    explicit MainWindowTransfer(TForm1& form) : form_(form) {}

    void focusFirstControl() override { form_.CBoxUstr->setFocus(Qt::OtherFocusReason); }
    bool confirmSchemeCreated() override { return form_.progDun.confirmSchemeCreated(); }
    void runExitCommand() override { form_.NCloseClick(); }
    bool readVariantCode() override {
        QtEntryField part1(form_.Edit1);
        QtEntryField part2(form_.Edit2);
        return form_.progDun.readVariantCode(&part1, &part2);
    }
    bool externalAckDown() const override { return form_.progDun.externalAck(); }
    void selectPortDevice(int deviceIndex) override {
        form_.CBoxUstr->setCurrentIndex(deviceIndex);
        form_.CBoxUstrClick();
    }

    void showVariantCode(int codePart1, int codePart2) override {
        form_.Edit1->setText(QString::number(codePart1));
        form_.Edit2->setText(QString::number(codePart2));
    }
    void createConfiguration() override { form_.createConfiguration(); }
    void selectDeviceNumbers(int deviceIndex) override {
        selectPortDevice(deviceIndex);
        form_.CBoxUstrZ->setCurrentIndex(deviceIndex);
        form_.CBoxUstrZClick();
    }
    void checkAndRefresh() override {
        form_.progDun.checkAndRefresh();
        form_.refreshView();
    }
    // The label goes on the last input's row, which the model knows as well as the command.
    void showExternalAck(bool pressed, int /*labelSlot*/) override {
        form_.progDun.showExternalAckState(pressed);
        form_.refreshView();
    }

    void setTitle(const std::string& title) override {
        form_.setWindowTitle(QString::fromStdString(title));
    }

private:
    TForm1& form_;
};

}  // namespace

void TForm1::InPortClick() {
    offerToSaveChanges();
    const PortHeldForCommand port(comPort);
    WaitCursor busy(*this);
    MainWindowTransfer window(*this);
    // The procedure tells the operator its outcome in its own message boxes.
    const TransferResult read = DeviceTransfer(progDun, comPort, ui_, window).InPortClick();
    if (read.outcome == TransferOutcome::Completed) {
        rememberFingerprint();
        // Counted as the operator counts devices; the read leaves the device's own number here.
        rememberSource(SchemeSource::device(progDun.deviceIndex + 1));
    }
    refreshView();
}

void TForm1::OutPortClick() {
    const PortHeldForCommand port(comPort);
    WaitCursor busy(*this);
    MainWindowTransfer window(*this);
    const TransferResult written = DeviceTransfer(progDun, comPort, ui_, window).OutPortClick();
    if (written.outcome == TransferOutcome::Completed) rememberFingerprint();
    refreshView();
}

void TForm1::PortClick() {
    TFormPort* dialog = dialogs_.port;
    if (!dialog) return;
    for (;;) {
        const int result = dialog->exec();
        if (result == QDialog::Accepted) break;
        if (result != TFormPort::kInvalidData) return;
        const MsgAnswer answer = ui_.show({"Ошибочные данные ", "Ошибка", MsgIcon::Error,
                                           MsgButtons::RetryCancel, MsgAnswer::Retry});
        if (answer != MsgAnswer::Retry) return;
    }
    comPort.parityLetter = dialog->parityLetter();
    comPort.baudRateText = dialog->Skor->currentText().toStdString();
    comPort.stopBitsText = dialog->StBit->currentText().toStdString();
    comPort.portName = dialog->portPath();
    // A trial open tells the operator now, not at the first command, that the port cannot be
    // used; the port itself is opened again by each device command.
    const bool usable = comPort.openPort() == 0;
    comPort.closePort();
    comPort.setPortSelected(usable);
    if (!usable) comPort.reportLinkError(progDun.portDeviceIndex, kLinkPortCannotOpen);
}

}  // namespace dun7
