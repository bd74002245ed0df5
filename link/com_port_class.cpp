#include "link/com_port_class.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "link/crc16.h"
#include "link/function_codes.h"

namespace dun7 {

namespace {

// After a failed attempt the device gets this long to fall silent before it is asked again.
constexpr std::int32_t kRetryPauseMs = 300;
constexpr std::int32_t kHeaderLength = 3;

LocalDateTime machineLocalTime() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {};
    return {local->tm_sec, local->tm_min, local->tm_hour, local->tm_mday, local->tm_mon + 1};
}

}  // namespace

TComPortClass::TComPortClass(SerialPort& port, Clock& clock, Ui& ui)
    : port_(port), clock_(clock), ui_(ui), localTime_(machineLocalTime) {}

void TComPortClass::setCloseRequest(std::function<void()> closeRequest) {
    closeRequest_ = std::move(closeRequest);
}

void TComPortClass::setLocalTimeSource(std::function<LocalDateTime()> localTime) {
    localTime_ = localTime ? std::move(localTime) : machineLocalTime;
}

void TComPortClass::setPortLister(std::function<std::vector<SerialPortEntry>()> lister) {
    portLister_ = std::move(lister);
}

std::uint16_t TComPortClass::crc16(std::int32_t count, const std::uint8_t* bytes) const {
    return ::dun7::crc16(count > 0 ? static_cast<std::size_t>(count) : 0, bytes);
}

void TComPortClass::pauseMs(std::int32_t ms) {
    if (ms > 0) clock_.pauseMs(ms);
}

int TComPortClass::buildRequest(int deviceIndex, std::uint8_t function, const std::uint8_t* payload,
                                std::uint8_t* frame) {
    if (!isAllowedFunction(function)) return kLinkFunctionNotAllowed;
    if (payloadLength < 0 || payloadLength > kMaxPayloadLength) return kLinkFunctionNotAllowed;

    frame[0] = static_cast<std::uint8_t>(deviceIndex + 1);
    frame[1] = function;
    if (payloadLength != 0) {
        if (function == kFnClockBroadcast) {
            // A broadcast: every device on the line sets its clock, none answers.
            frame[0] = 0;
            const LocalDateTime now = localTime_();
            const int fields[] = {now.second, now.minute, now.hour, now.day, now.month};
            for (std::int32_t i = 0; i < payloadLength; ++i) {
                frame[2 + i] = i < 5 ? static_cast<std::uint8_t>(fields[i]) : 0;
            }
        } else {
            std::copy_n(payload, payloadLength, frame + 2);
        }
    }
    const std::uint16_t crc = crc16(payloadLength + 2, frame);
    frame[payloadLength + 2] = static_cast<std::uint8_t>(crc & 0xFF);
    frame[payloadLength + 3] = static_cast<std::uint8_t>(crc >> 8);
    return kLinkOk;
}

int TComPortClass::transact(int deviceIndex, std::uint8_t function, std::int32_t length,
                            const std::uint8_t* payload, ReplyBuffer& reply) {
    std::array<std::uint8_t, kMaxPayloadLength + 4> request{};
    payloadLength = length;
    requestLength = length + 4;

    const int built = buildRequest(deviceIndex, function, payload, request.data());
    if (built != kLinkOk) return built;
    // The window holds the port only while a command talks to a device.
    const int opened = openSelectedPort();
    if (opened != kLinkOk) return opened;

    // Stray bytes of an earlier, abandoned reply would be taken for the new header.
    const PortStatus purged = port_.purge();
    if (!purged.ok) {
        lastPortError_ = purged.error;
        reportPortLost();
    }
    return exchange(request.data(), reply);
}

int TComPortClass::exchange(const std::uint8_t* frame, ReplyBuffer& reply) {
    const std::uint8_t function = frame[1];
    // At least one attempt each, so that a zero setting cannot loop for ever.
    const std::int32_t headerAllowance = std::max(stage1Attempts, 1);
    std::int32_t headerAttemptsLeft = headerAllowance;
    std::int32_t replyAttemptsLeft = std::max(stage2Attempts, 1);

    for (;;) {
        pauseMs(preSendDelayMs);
        const PortStatus sent = port_.write(frame, static_cast<std::size_t>(requestLength));
        if (!sent.ok) return portFailure(sent);
        if (awaitsNoReply(function)) return kLinkOk;

        const Outcome outcome = receiveReply(function, reply);
        if (outcome.stage == Stage::Done) return outcome.result;

        pauseMs(kRetryPauseMs);
        if (outcome.stage == Stage::HeaderFailed) {
            if (--headerAttemptsLeft == 0) return outcome.result;
        } else {
            // The header was good: the device is there, so header failures start counting anew.
            headerAttemptsLeft = headerAllowance;
            if (--replyAttemptsLeft == 0) return outcome.result;
        }
        // What is left of the failed reply (the rest of a foreign frame, a byte after a bad
        // CRC, the tail of a late answer) would otherwise be read as the next reply's header,
        // and every further attempt would fail the same way.
        const PortStatus purged = port_.purge();
        if (!purged.ok) return portFailure(purged);
    }
}

TComPortClass::Outcome TComPortClass::receiveReply(std::uint8_t function, ReplyBuffer& reply) {
    const ReadResult header = port_.read(reply.data(), kHeaderLength);
    if (!header.status.ok) return {Stage::Done, portFailure(header.status)};
    if (header.count == 0) return {Stage::HeaderFailed, kLinkNoReply};
    if (header.count < kHeaderLength) return {Stage::HeaderFailed, kLinkReplyCutShort};

    replyByteCount = reply[2];
    expectedReplyLength = replyByteCount + 5;
    if (echoesRequest(function)) {
        expectedReplyLength = requestLength;  // an echo of the request: byte 2 is no count
    } else if (function == kFnWriteMultipleCoils) {
        expectedReplyLength = static_cast<std::int32_t>(kWriteMultipleCoilsReplyLength);
    }

    if (reply[1] != function) {
        if (reply[1] != (function | kExceptionFlag))
            return {Stage::HeaderFailed, kLinkForeignReply};
        // The rest of an exception frame is left unread; the next purge drops it.
        if (reply[2] != 0) {
            expectedReplyLength = static_cast<std::int32_t>(kExceptionReplyLength);
            return {Stage::Done, reply[2]};
        }
    }

    const auto bodyLength = static_cast<std::size_t>(expectedReplyLength - kHeaderLength);
    const ReadResult body = port_.read(reply.data() + kHeaderLength, bodyLength);
    if (!body.status.ok) return {Stage::Done, portFailure(body.status)};
    if (body.count == 0) return {Stage::BodyFailed, kLinkNoReply};
    if (body.count != bodyLength) return {Stage::BodyFailed, kLinkReplyCutShort};

    const std::uint16_t crc = crc16(expectedReplyLength - 2, reply.data());
    const bool crcMatches = reply[expectedReplyLength - 2] == (crc & 0xFF) &&
                            reply[expectedReplyLength - 1] == (crc >> 8);
    return crcMatches ? Outcome{Stage::Done, kLinkOk} : Outcome{Stage::BodyFailed, kLinkCrcError};
}

int TComPortClass::portFailure(const PortStatus& status) {
    lastPortError_ = status.error;
    return kLinkPortFailure;
}

}  // namespace dun7
