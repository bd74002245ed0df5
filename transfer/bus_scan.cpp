#include "transfer/bus_scan.h"

#include <algorithm>
#include <array>

#include "link/function_codes.h"
#include "transfer/device_replies.h"

namespace dun7 {

namespace {

constexpr std::size_t kHeaderLength = 3;
constexpr std::size_t kExceptionTailLength = 2;  // the CRC after an exception code

// Start bit, eight data bits, the parity bit if any, the stop bits.
std::int32_t bitsPerCharacter(const LineSettings& settings) {
    return 1 + 8 + (settings.parity == Parity::None ? 0 : 1) + settings.stopBits;
}

// Puts back the time-outs a port had before the scan, however the scan ends.
class TimeoutsRestored {
public:
    explicit TimeoutsRestored(SerialPort& port) : port_(port), saved_(port.readTimeouts()) {}
    ~TimeoutsRestored() { port_.setReadTimeouts(saved_); }
    TimeoutsRestored(const TimeoutsRestored&) = delete;
    TimeoutsRestored& operator=(const TimeoutsRestored&) = delete;

private:
    SerialPort& port_;
    ReadTimeouts saved_;
};

// The device's own judgement of the reply, as identify, read and write make it.
ScanAnswer judgeIdentification(int deviceNumber, const ReplyBuffer& reply) {
    const Identification device = parseIdentification(reply);
    if (!device.ownFamily()) return {deviceNumber, ScanVerdict::OtherDevice};
    // A reply of another byte count with kind 0 names no code; as before a read or a write, the
    // device is one of ours all the same.
    const VariantCode code = device.code.value_or(VariantCode{});
    return {deviceNumber, ScanVerdict::OwnFamily, kLinkOk, code.part1, code.part2};
}

struct Asked {
    bool answered = false;
    ScanAnswer answer = {};
    PortStatus port = PortStatus::success();
};

Asked askAddress(TComPortClass& link, SerialPort& line, int deviceNumber) {
    std::array<std::uint8_t, 4> request{};
    link.payloadLength = 0;
    link.requestLength = static_cast<std::int32_t>(request.size());
    (void)link.buildRequest(deviceNumber - 1, kFnIdentify, nullptr, request.data());

    // Purged after the pause, right before the request: what arrived meanwhile (the rest of a
    // garbled reply, a device answering the previous address too late) must not be read as
    // this address's reply.
    link.pauseMs(link.preSendDelayMs);
    if (const PortStatus purged = line.purge(); !purged.ok) return {false, {}, purged};
    if (const PortStatus sent = line.write(request.data(), request.size()); !sent.ok)
        return {false, {}, sent};

    ReplyBuffer reply{};
    const auto garbled = [&](int code) {
        return Asked{true, {deviceNumber, ScanVerdict::Garbled, code}};
    };
    const ReadResult header = line.read(reply.data(), kHeaderLength);
    if (!header.status.ok) return {false, {}, header.status};
    if (header.count == 0) return {};
    if (header.count < kHeaderLength) return garbled(kLinkReplyCutShort);
    if (reply[0] != deviceNumber) return garbled(kLinkForeignReply);
    if (reply[1] == (kFnIdentify | kExceptionFlag) && reply[2] != 0) {
        // Read to its end, so that it is not left on the line for the next address.
        const ReadResult tail = line.read(reply.data() + kHeaderLength, kExceptionTailLength);
        if (!tail.status.ok) return {false, {}, tail.status};
        return {true, {deviceNumber, ScanVerdict::Exception, reply[2]}};
    }
    if (reply[1] != kFnIdentify) return garbled(kLinkForeignReply);

    const std::size_t length = std::size_t{reply[2]} + 5;
    const ReadResult body = line.read(reply.data() + kHeaderLength, length - kHeaderLength);
    if (!body.status.ok) return {false, {}, body.status};
    if (body.count != length - kHeaderLength) return garbled(kLinkReplyCutShort);
    const std::uint16_t crc = link.crc16(static_cast<std::int32_t>(length - 2), reply.data());
    if (reply[length - 2] != (crc & 0xFF) || reply[length - 1] != (crc >> 8))
        return garbled(kLinkCrcError);
    return {true, judgeIdentification(deviceNumber, reply)};
}

}  // namespace

ReadTimeouts scanReadTimeouts(const LineSettings& settings, std::int32_t marginMs) {
    const std::int64_t baud = settings.baudRate > 0 ? settings.baudRate : 9600;
    const std::int64_t bits = bitsPerCharacter(settings);
    // One character time, rounded up to whole milliseconds.
    const auto characterMs = static_cast<std::int32_t>((bits * 1000 + baud - 1) / baud);
    ReadTimeouts timeouts;
    timeouts.perByteMs = characterMs;
    // The header read (3 bytes) gets the whole reply's time plus the margin.
    timeouts.wholeMs =
        characterMs * (kIdentifyReplyLength - static_cast<std::int32_t>(kHeaderLength)) + marginMs;
    return timeouts;
}

ScanResult scanBus(TComPortClass& link, SerialPort& line, SerialPort& reader, Clock& clock,
                   ScanRange range, const std::function<void(int)>& beforeAddress,
                   std::int32_t marginMs) {
    std::vector<int> deviceNumbers;
    for (int device = range.first; device <= range.last; ++device) deviceNumbers.push_back(device);
    return scanAddresses(link, line, reader, clock, deviceNumbers, beforeAddress, marginMs);
}

bool answered(const ScanResult& scan, int deviceNumber) {
    return std::ranges::any_of(scan.answers, [&](const ScanAnswer& answer) {
        return answer.deviceNumber == deviceNumber;
    });
}

ScanResult scanAddresses(TComPortClass& link, SerialPort& line, SerialPort& reader, Clock& clock,
                         const std::vector<int>& deviceNumbers,
                         const std::function<void(int)>& beforeAddress, std::int32_t marginMs) {
    ScanResult result;
    const std::int64_t start = clock.nowMs();
    {
        const TimeoutsRestored restored(reader);
        reader.setReadTimeouts(
            scanReadTimeouts(link.lineSettings().value_or(LineSettings{}), marginMs));
        for (const int device : deviceNumbers) {
            if (beforeAddress) beforeAddress(device);
            const Asked asked = askAddress(link, line, device);
            if (!asked.port.ok) {
                result.portFailed = true;
                result.portError = asked.port.error;
                break;
            }
            if (asked.answered) result.answers.push_back(asked.answer);
        }
    }
    result.elapsedMs = clock.nowMs() - start;
    return result;
}

}  // namespace dun7
