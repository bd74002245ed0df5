// The main window's device commands: reading a device (F9), writing to it (F10) and the port
// settings. The read and write procedures themselves belong to the link; the window lends
// them its controls.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

#include "editor/model_scheme.h"
#include "editor/obrport.h"
#include "editor/obrprog.h"
#include "model/records.h"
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

// The window's side of the read and write procedures. Until the window holds a scheme value
// itself, its model gives the scheme a write sends, and a read's image goes into the model as
// it always did: laid out by the create command, unpacked, checked and drawn by the model.
class MainWindowTransfer final : public TransferWindow {
public:
    explicit MainWindowTransfer(TForm1& form) : form_(form), model_(form.progDun) {}

    void focusFirstControl() override { form_.CBoxUstr->setFocus(Qt::OtherFocusReason); }
    bool schemeCreated() const override { return model_.schemeCreated != 0; }
    bool confirmSchemeCreated() override { return form_.confirmSchemeCreated(); }
    void runExitCommand() override { form_.NCloseClick(); }
    std::optional<SchemeToSend> readSchemeToSend() override {
        if (form_.readVariantCodeFields(form_.ui(), form_.Edit1, form_.Edit2)) return std::nullopt;
        model_.deriveDimensions();
        return SchemeToSend{schemeOfModel(model_), model_.portDeviceIndex, model_.modified != 0};
    }
    void sending(const Image& image) override {
        model_.setDeviceByte(image[kDeviceByteOffset]);
        model_.packImage();
        model_.modified = 0;
    }
    // The box lists "1".."31"; the line still addresses a device number it does not list.
    void selectPortDevice(int deviceIndex) override {
        form_.CBoxUstr->setCurrentIndex(deviceIndex);
        form_.CBoxUstrClick();
        model_.portDeviceIndex = deviceIndex;
    }

    void refuseDeviceVariant(VariantCode code) override {
        const VariantCode kept{model_.codePart1(), model_.codePart2()};
        showVariantCode(code);
        // Refused with its own feedback on the field; the scheme on screen stays.
        (void)form_.createConfiguration();
        model_.setCodePart1(kept.part1);
        model_.setCodePart2(kept.part2);
        model_.deriveDimensions();
        // Or the next save would pack the scheme by whatever the refusal left in the fields.
        showVariantCode(kept);
    }
    void showDeviceScheme(const DeviceScheme& device) override {
        model_.resetRepairs();
        model_.image = device.image;
        showVariantCode(device.code);
        (void)form_.createConfiguration();
        const int deviceIndex = device.image[kDeviceByteOffset] & kDeviceIndexMask;
        selectPortDevice(deviceIndex);
        form_.CBoxUstrZ->setCurrentIndex(deviceIndex);
        form_.CBoxUstrZClick();
        model_.deviceIndex = deviceIndex;
        model_.unpackImage();
        // The model's check is the one device.checked went through: it repairs the same.
        model_.checkAndRefresh();
        model_.showExternalAckState(device.checked.scheme.externalAck);
        form_.refreshView();
    }

    void setTitle(const std::string& title) override {
        form_.setWindowTitle(QString::fromStdString(title));
    }

private:
    void showVariantCode(VariantCode code) {
        form_.Edit1->setText(QString::number(code.part1));
        form_.Edit2->setText(QString::number(code.part2));
    }

    TForm1& form_;
    TProgDunClass& model_;
};

}  // namespace

void TForm1::InPortClick() {
    offerToSaveChanges();
    const PortHeldForCommand port(comPort);
    WaitCursor busy(*this);
    MainWindowTransfer window(*this);
    // The procedure tells the operator its outcome in its own message boxes.
    const TransferResult read =
        DeviceTransfer(comPort, ui_, window)
            .InPortClick(progDun.portDeviceIndex, {progDun.codePart1(), progDun.codePart2()});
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
    const TransferResult written = DeviceTransfer(comPort, ui_, window).OutPortClick(accessLevel());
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
