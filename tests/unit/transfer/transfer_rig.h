#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fake_link.h"
#include "link/com_port_class.h"
#include "link/crc16.h"
#include "link/function_codes.h"
#include "model/prog_dun_class.h"
#include "scheme_builders.h"
#include "scripted_ui.h"
#include "transfer/device_transfer.h"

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
    bool createScheme = false;  // answer to the question asked while no scheme exists
    bool refuseVariantCode = false;
    bool ackDown = false;
    bool repairOnCheck = false;  // the check passes find something to repair
    TProgDunClass* model = nullptr;

    void focusFirstControl() override { log.push_back("focus"); }
    bool confirmSchemeCreated() override {
        log.push_back("confirm scheme");
        return !createScheme;
    }
    void runExitCommand() override { log.push_back("exit"); }
    bool readVariantCode() override {
        log.push_back("read code");
        return refuseVariantCode;
    }
    bool externalAckDown() const override {
        log.push_back("ack down?");
        return ackDown;
    }
    // Like the window's boxes, which list "1".."31": selecting an entry sets the model's index
    // through the box's click handler, and an index with no entry leaves the box on none (-1).
    void selectPortDevice(int deviceIndex) override {
        log.push_back("port box " + std::to_string(deviceIndex));
        if (model) model->portDeviceIndex = boxEntry(deviceIndex);
    }
    void showVariantCode(int codePart1, int codePart2) override {
        log.push_back("code " + std::to_string(codePart1) + "/" + std::to_string(codePart2));
    }
    void createConfiguration() override { log.push_back("create"); }
    void selectDeviceNumbers(int deviceIndex) override {
        log.push_back("both boxes " + std::to_string(deviceIndex));
        if (model) model->portDeviceIndex = model->deviceIndex = boxEntry(deviceIndex);
    }
    void checkAndRefresh() override {
        log.push_back("check");
        if (repairOnCheck && model) model->errorsCorrected = 1;
    }
    void showExternalAck(bool pressed, int labelSlot) override {
        log.push_back(pressed ? "ack pressed, label slot " + std::to_string(labelSlot)
                              : "ack released");
    }
    void setTitle(const std::string& title) override { log.push_back("title " + title); }

private:
    static int boxEntry(int deviceIndex) {
        return deviceIndex >= 0 && deviceIndex < 31 ? deviceIndex : -1;
    }
};

// A model with the scheme of variant 12/4 created, a link on a scripted port that starts open,
// and the commands wired to a fake window.
struct TransferRig {
    FakeClock clock;
    ScriptedPort port;
    ScriptedUi ui;
    TComPortClass link{port, clock, ui};
    TProgDunClass model;
    FakeTransferWindow window;
    DeviceTransfer transfer{model, link, ui, window};

    TransferRig() {
        port.clock = &clock;
        window.model = &model;
        model.setCodePart1(12);
        model.setCodePart2(4);
        model.deriveDimensions();
        model.schemeCreated = 1;
        model.accessLevel = 1;
        model.modified = 1;
    }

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
