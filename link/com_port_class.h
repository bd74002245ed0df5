#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ui.h"
#include "link/clock.h"
#include "link/link_outcome.h"
#include "link/serial_port.h"

namespace dun7 {

// The reply buffer holds the longest normal reply: a byte count of 255 plus five bytes of frame.
inline constexpr std::size_t kReplyBufferSize = 260;
using ReplyBuffer = std::array<std::uint8_t, kReplyBufferSize>;

// Longest payload a request may carry. Replies to functions 5 and 14 are as long as their
// request, so a longer request could not be answered into the reply buffer.
inline constexpr std::int32_t kMaxPayloadLength = static_cast<std::int32_t>(kReplyBufferSize) - 4;

// The local date and time as the clock broadcast carries it (month 1..12, day 1..31).
struct LocalDateTime {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 1;
    int month = 1;
};

// The link to the devices: the serial line settings, the frame codec and the transaction engine.
// One instance lives as long as the main window. Every exchange blocks the caller until the
// device has answered or the retries are used up.
class TComPortClass {
public:
    // Working values of the transaction in progress.
    std::int32_t requestLength = 0;
    std::int32_t payloadLength = 0;
    std::int32_t expectedReplyLength = 0;
    std::int32_t replyByteCount = 0;

    // Exchange settings, changed by the exchange settings dialog; they last for the run.
    std::int32_t stage1Attempts = 5;   // header attempts in a row
    std::int32_t stage2Attempts = 10;  // attempts per transaction at a complete, correct reply
    std::int32_t preSendDelayMs = 25;

    // Line settings as the port settings dialog writes them; applied by openPort.
    std::string baudRateText = "9600";
    std::string parityLetter = "N";  // "N", "O" or "E"
    std::string stopBitsText = "2";
    std::string portName = "COM1";  // "COM3" on Windows, a device path such as "/dev/ttyUSB0"

    TComPortClass(SerialPort& port, Clock& clock, Ui& ui);

    // Called when the port layer fails on close or purge, the port lost under a command: the
    // main window closes itself. A port that cannot be opened is only reported.
    void setCloseRequest(std::function<void()> closeRequest);
    // Source of the local date and time for the clock broadcast; the machine's local time
    // unless replaced.
    void setLocalTimeSource(std::function<LocalDateTime()> localTime);
    // Lists the RS-232 ports present; without a lister the list is empty.
    void setPortLister(std::function<std::vector<SerialPortEntry>()> lister);

    // The settings the texts above name, or nothing when one of them is not a setting the port
    // takes (a rate outside the accepted list, a lower-case letter, a port name that is neither
    // a Windows port nor a device path).
    [[nodiscard]] std::optional<LineSettings> lineSettings() const;
    // Writes settings into the texts as the port dialog does; openPort applies them.
    void setLineSettings(const LineSettings& settings);

    // Applies the line settings and opens the port: 0 when it is open afterwards, else -1.
    int openPort();
    void closePort();
    bool isPortOpen() const { return port_.isOpen(); }

    // The window's way with the port: the settings are chosen once (the port dialog), and the
    // port is opened for each device command only (PortHeldForCommand), by its first
    // transaction. A selected port that then cannot be opened is selected no more: the
    // transaction returns kLinkPortCannotOpen, and later ones kLinkPortNotOpen until the port
    // is selected again.
    void setPortSelected(bool selected) { portSelected_ = selected; }
    bool portSelected() const { return portSelected_; }
    // kLinkOk when the port is open (opened now when selected), else the code that says why.
    int openSelectedPort();
    std::vector<SerialPortEntry> listSerialPorts() const;

    // One complete transaction with device deviceIndex (0..30, address deviceIndex + 1).
    // Returns kLinkOk with the reply frame in `reply`, or a result code.
    int transact(int deviceIndex, std::uint8_t function, std::int32_t length,
                 const std::uint8_t* payload, ReplyBuffer& reply);
    // Fills `frame` (at least payloadLength + 4 bytes) for the current payloadLength. Returns 0,
    // or 1 with the frame untouched when the function or the payload length is not allowed.
    int buildRequest(int deviceIndex, std::uint8_t function, const std::uint8_t* payload,
                     std::uint8_t* frame);
    // Sends the built frame of requestLength bytes and receives the reply, with the retries.
    int exchange(const std::uint8_t* frame, ReplyBuffer& reply);
    std::uint16_t crc16(std::int32_t count, const std::uint8_t* bytes) const;
    void pauseMs(std::int32_t ms);

    // Shows the operator the message for a result code; nothing for kLinkOk.
    void reportLinkError(int deviceIndex, int result);

    // What the port layer said the last time it failed.
    const std::string& lastPortError() const { return lastPortError_; }

    // Why the last openPort left the port closed, in the operator's words: the reason, what the
    // operator can do about it (may be empty) and the system's own text (may be empty, and need
    // not be Russian). All empty after an open that succeeded.
    struct PortOpenExplanation {
        std::string reason;
        std::string remedy;
        std::string systemText;
    };
    PortOpenExplanation portOpenExplanation() const;

private:
    enum class Stage { Done, HeaderFailed, BodyFailed };
    struct Outcome {
        Stage stage;
        int result;
    };

    Outcome receiveReply(std::uint8_t function, ReplyBuffer& reply);
    int portFailure(const PortStatus& status);
    void reportPortLost();

    SerialPort& port_;
    Clock& clock_;
    Ui& ui_;
    std::function<void()> closeRequest_;
    std::function<LocalDateTime()> localTime_;
    std::function<std::vector<SerialPortEntry>()> portLister_;
    std::string lastPortError_;
    // The last openPort: whether the port layer was asked at all, and what it answered.
    bool openTried_ = false;
    PortStatus lastOpen_;
    bool portSelected_ = false;
};

// One device command of the window: the port its transactions open is closed again when the
// command ends, so that another program (dun7ctl) may use the line while the window is idle.
// A port that was open before the command stays open.
class PortHeldForCommand {
public:
    explicit PortHeldForCommand(TComPortClass& link);
    ~PortHeldForCommand();
    PortHeldForCommand(const PortHeldForCommand&) = delete;
    PortHeldForCommand& operator=(const PortHeldForCommand&) = delete;

private:
    TComPortClass& link_;
    bool wasOpen_;
};

}  // namespace dun7
