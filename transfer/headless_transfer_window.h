#pragma once

#include <optional>
#include <string>

#include "transfer/transfer_window.h"

namespace dun7 {

// The read and write commands without a window, for the command-line tool: a write sends the
// scheme set up front, a read keeps what the device gave, and the controls the commands set are
// plain values the tool reads back afterwards.
class HeadlessTransferWindow final : public TransferWindow {
public:
    // What a write sends; none: there is no scheme to send.
    std::optional<SchemeToSend> toSend;
    // Set by a completed write: the image that went out.
    std::optional<Image> sent;
    // Set by a completed read.
    std::optional<DeviceScheme> read;
    int portDeviceBox = -1;  // "Устр. №" as a write leaves it, index; -1 before a write
    std::string title;

    void focusFirstControl() override {}
    bool schemeCreated() const override { return toSend.has_value(); }
    // Without a window there is nothing to create a scheme in, and nothing to close.
    bool confirmSchemeCreated() override { return false; }
    void runExitCommand() override {}
    std::optional<SchemeToSend> readSchemeToSend() override { return toSend; }
    void sending(const Image& image) override { sent = image; }
    void selectPortDevice(int deviceIndex) override { portDeviceBox = deviceIndex; }

    void refuseDeviceVariant(VariantCode) override {}
    void showDeviceScheme(const DeviceScheme& device) override { read = device; }

    void setTitle(const std::string& text) override { title = text; }
};

}  // namespace dun7
