#include "transfer/headless_transfer_window.h"

#include "model/records.h"

namespace dun7 {

HeadlessTransferWindow::HeadlessTransferWindow(TProgDunClass& model)
    : portDeviceBox(model.portDeviceIndex), schemeDeviceBox(model.deviceIndex), model_(model) {
    edit1.setText(std::to_string(model.codePart1()));
    edit2.setText(std::to_string(model.codePart2()));
}

bool HeadlessTransferWindow::readVariantCode() {
    return model_.readVariantCode(&edit1, &edit2);
}

void HeadlessTransferWindow::showVariantCode(int codePart1, int codePart2) {
    edit1.setText(std::to_string(codePart1));
    edit2.setText(std::to_string(codePart2));
}

void HeadlessTransferWindow::createConfiguration() {
    model_.Button2Click(edit1, edit2);
}

void HeadlessTransferWindow::selectDeviceNumbers(int deviceIndex) {
    portDeviceBox = deviceIndex;
    schemeDeviceBox = deviceIndex;
}

void HeadlessTransferWindow::checkAndRefresh() {
    model_.checkAndRefresh();
}

void HeadlessTransferWindow::showExternalAck(bool pressed, int /*labelSlot*/) {
    model_.showExternalAckState(pressed);
}

}  // namespace dun7
