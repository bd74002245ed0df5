#pragma once

#include <string>

#include "model/prog_dun_class.h"
#include "transfer/transfer_window.h"

namespace dun7 {

// The read and write commands without a window, for the command-line tool. The model runs
// without a grid (its drawing is skipped, its data changes all the same); the controls the
// commands set are plain values the tool reads back afterwards. Refusals of the model (a variant
// code field, the create command) still go to the model's Ui, which must be set.
class HeadlessTransferWindow final : public TransferWindow {
public:
    // Starts from what a window shows for the model's scheme: its device numbers in the boxes.
    // The variant code and the external acknowledgement are the model's.
    explicit HeadlessTransferWindow(TProgDunClass& model);

    int portDeviceBox = 0;    // "Устр. №", index
    int schemeDeviceBox = 0;  // "Изм. № устр.", index
    std::string title;

    void focusFirstControl() override {}
    // Without a window there is nothing to create a scheme in, and nothing to close.
    bool confirmSchemeCreated() override { return false; }
    void runExitCommand() override {}
    // Nothing to read: the model's code is the scheme's. True when it is no variant.
    bool readVariantCode() override;
    bool externalAckDown() const override { return model_.externalAck(); }
    void selectPortDevice(int deviceIndex) override { portDeviceBox = deviceIndex; }

    void showVariantCode(int, int) override {}
    void createConfiguration() override;
    void selectDeviceNumbers(int deviceIndex) override;
    void checkAndRefresh() override;
    void showExternalAck(bool pressed, int labelSlot) override;

    void setTitle(const std::string& text) override { title = text; }

private:
    TProgDunClass& model_;
};

}  // namespace dun7
