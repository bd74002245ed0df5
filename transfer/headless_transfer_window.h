#pragma once

#include <string>

#include "model/entry_field.h"
#include "model/prog_dun_class.h"
#include "transfer/transfer_window.h"

namespace dun7 {

// An entry field with nobody to look at it: it keeps its text, colours go nowhere.
class PlainEntryField final : public EntryField {
public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void setBackground(Rgb) override {}

private:
    std::string text_ = "00";
};

// The read and write commands without a window, for the command-line tool. The model runs
// without a grid (its drawing is skipped, its data changes all the same); the controls the
// commands set are plain values the tool reads back afterwards. Refusals of the model (a variant
// code field, the create command) still go to the model's Ui, which must be set.
class HeadlessTransferWindow final : public TransferWindow {
public:
    // Starts from what a window shows for the model's scheme: its variant code in the fields and
    // its device numbers in the boxes. The external acknowledgement is the model's.
    explicit HeadlessTransferWindow(TProgDunClass& model);

    PlainEntryField edit1;
    PlainEntryField edit2;
    int portDeviceBox = 0;    // "Устр. №", index
    int schemeDeviceBox = 0;  // "Изм. № устр.", index
    std::string title;

    void focusFirstControl() override {}
    // Without a window there is nothing to create a scheme in, and nothing to close.
    bool confirmSchemeCreated() override { return false; }
    void runExitCommand() override {}
    bool readVariantCode() override;
    bool externalAckDown() const override { return model_.externalAck(); }
    void selectPortDevice(int deviceIndex) override { portDeviceBox = deviceIndex; }

    void showVariantCode(int codePart1, int codePart2) override;
    void createConfiguration() override;
    void selectDeviceNumbers(int deviceIndex) override;
    void checkAndRefresh() override;
    void showExternalAck(bool pressed, int labelSlot) override;

    void setTitle(const std::string& text) override { title = text; }

private:
    TProgDunClass& model_;
};

}  // namespace dun7
