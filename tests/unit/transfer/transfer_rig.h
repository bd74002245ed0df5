#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_link.h"
#include "link/com_port_class.h"
#include "link/crc16.h"
#include "link/function_codes.h"
#include "scheme_builders.h"
#include "scripted_ui.h"
#include "transfer/device_transfer.h"
#include "transfer/transfer_window.h"

namespace dun7::test {

inline Bytes identifyReply(int codePart1, int codePart2, int kind = 0) {
    return withCrc({1, kFnIdentify, 3, static_cast<std::uint8_t>(codePart1),
                    static_cast<std::uint8_t>(codePart2), static_cast<std::uint8_t>(kind)});
}

// What a device of another kind answers to the identification.
inline Bytes foreignIdentifyReply() {
    return withCrc({1, kFnIdentify, 8, 1, 2, 3, 4, 5, 6, 7, 8});
}

inline Bytes imageReply(const Image& image) {
    Bytes frame = {1, kFnReadImage, static_cast<std::uint8_t>(kImageSize)};
    frame.insert(frame.end(), image.begin(), image.end());
    return withCrc(frame);
}

inline Bytes confirmReply(int address) {
    return withCrc({static_cast<std::uint8_t>(address), kFnConfirmWrite});
}

inline Bytes exceptionReply(std::uint8_t function, std::uint8_t code) {
    return {1, static_cast<std::uint8_t>(function | kExceptionFlag), code};
}

// The window as the commands see it: every call is logged in order, answers are set up front.
class FakeTransferWindow : public TransferWindow {
public:
    mutable std::vector<std::string> log;
    bool hasScheme = true;
    bool createScheme = false;  // answer to the question asked while no scheme exists
    bool refuseVariantCode = false;
    SchemeToSend toSend;                // what reading the variant code fields gives
    std::optional<Image> sent;          // the image the window was told is going out
    std::optional<DeviceScheme> shown;  // what a read gave the window

    void focusFirstControl() override { log.push_back("focus"); }
    bool schemeCreated() const override { return hasScheme; }
    bool confirmSchemeCreated() override {
        log.push_back("confirm scheme");
        return !createScheme;
    }
    void runExitCommand() override { log.push_back("exit"); }
    std::optional<SchemeToSend> readSchemeToSend() override {
        log.push_back("read code");
        if (refuseVariantCode) return std::nullopt;
        return toSend;
    }
    void sending(const Image& image) override {
        log.push_back("sending");
        sent = image;
    }
    void selectPortDevice(int deviceIndex) override {
        log.push_back("port box " + std::to_string(deviceIndex));
    }
    void refuseDeviceVariant(VariantCode code) override {
        log.push_back("refuse " + codeText(code));
    }
    // The window puts the acknowledgement label on the last input of the scheme's variant.
    void showDeviceScheme(const DeviceScheme& device) override {
        const Scheme& scheme = device.checked.scheme;
        const std::string ack =
            scheme.externalAck ? "ack pressed, label slot " +
                                     std::to_string(scheme.slotOfInput(scheme.inputCount() - 1))
                               : "ack released";
        log.push_back("show " + codeText(device.code) + ", device " +
                      std::to_string(scheme.deviceIndex) + ", " + ack);
        shown = device;
    }
    void setTitle(const std::string& title) override { log.push_back("title " + title); }

private:
    static std::string codeText(VariantCode code) {
        return std::to_string(code.part1) + "/" + std::to_string(code.part2);
    }
};

// A window with a scheme of variant 12/4 that has changed, a link on a scripted port that
// starts open, and the commands wired to the fake window.
struct TransferRig {
    FakeClock clock;
    ScriptedPort port;
    ScriptedUi ui;
    TComPortClass link{port, clock, ui};
    FakeTransferWindow window;
    DeviceTransfer transfer{link, ui, window};
    int accessLevel = 1;

    TransferRig() {
        port.clock = &clock;
        window.toSend.scheme.code = {12, 4};
        window.toSend.modified = true;
    }

    // Reads the device at line address lineIndex; the window shows a scheme of variant 12/4.
    TransferResult read(int lineIndex = 0) { return transfer.InPortClick(lineIndex, {12, 4}); }
    TransferResult write() { return transfer.OutPortClick(accessLevel); }

    // Address and function code of every request sent.
    std::vector<std::pair<int, int>> requests() const {
        std::vector<std::pair<int, int>> sent;
        for (const Bytes& frame : port.writes) sent.emplace_back(frame[0], frame[1]);
        return sent;
    }

    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBox& box : ui.boxes) texts.push_back(box.text);
        return texts;
    }
};

}  // namespace dun7::test
