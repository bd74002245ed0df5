#include "transfer/headless_transfer_window.h"

#include "model/records.h"
#include "model/variant.h"

namespace dun7 {

HeadlessTransferWindow::HeadlessTransferWindow(TProgDunClass& model)
    : portDeviceBox(model.portDeviceIndex), schemeDeviceBox(model.deviceIndex), model_(model) {}

bool HeadlessTransferWindow::readVariantCode() {
    return !isValidVariant(model_.codePart1(), model_.codePart2());
}

// The code the device reported; the read procedure judges a refusal by the model's code.
void HeadlessTransferWindow::createConfiguration() {
    (void)model_.createConfiguration({model_.codePart1(), model_.codePart2()});
}

void HeadlessTransferWindow::selectDeviceNumbers(int deviceIndex) {
    portDeviceBox = deviceIndex;
    schemeDeviceBox = deviceIndex;
}

// The check may repair the device number; the boxes show what the model then holds.
void HeadlessTransferWindow::checkAndRefresh() {
    model_.checkAndRefresh();
    portDeviceBox = model_.portDeviceIndex;
    schemeDeviceBox = model_.deviceIndex;
}

void HeadlessTransferWindow::showExternalAck(bool pressed, int /*labelSlot*/) {
    model_.showExternalAckState(pressed);
}

}  // namespace dun7
