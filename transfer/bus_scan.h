#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/clock.h"
#include "link/com_port_class.h"
#include "link/link_outcome.h"
#include "link/serial_port.h"

namespace dun7 {

// How long after its identification reply should have been on the wire a device may still
// start it during a scan: the device's own turnaround and the system's latency. A device that
// needs longer is not found by a scan, but is still reached by identify, read and write,
// which give it the line's full second.
inline constexpr std::int32_t kScanReplyMarginMs = 50;
// Bytes of the identification reply of a device of this family: address, function, count,
// three data bytes, CRC.
inline constexpr std::int32_t kIdentifyReplyLength = 8;

// The read time-outs of a scan on a line with these settings. The reply's header must start
// within the time the whole identification reply takes on the wire plus the margin, and every
// further byte may take one character time more: a silent address costs tens of milliseconds
// instead of the line's 1.3 s, five attempts and their retry pauses.
// marginMs replaces kScanReplyMarginMs for devices known to be slower.
ReadTimeouts scanReadTimeouts(const LineSettings& settings,
                              std::int32_t marginMs = kScanReplyMarginMs);

// What one address answered to the identification.
enum class ScanVerdict {
    OwnFamily,    // a device of this family; codePart1/codePart2 are its variant
    OtherDevice,  // a device of another kind
    Exception,    // the device refused with an exception; code holds it
    Garbled,      // something answered, but no frame came whole; code holds the link's result
};

struct ScanAnswer {
    int deviceNumber = 0;  // 1..31
    ScanVerdict verdict = ScanVerdict::Garbled;
    int code = kLinkOk;
    std::int32_t codePart1 = 0;
    std::int32_t codePart2 = 0;
};

struct [[nodiscard]] ScanResult {
    std::vector<ScanAnswer> answers;  // the addresses that answered, in the order asked
    bool portFailed = false;          // the port failed; the scan stopped at that address
    std::string portError;            // what the port layer said then
    std::int64_t elapsedMs = 0;
};

struct ScanRange {
    int first = 1;
    int last = 31;
};

// Asks every address of the range once for its identification: the link's pre-send pause, one
// request, one attempt with the scan's short time-outs, no retry. A failed attempt at one
// address is no fault of the line, so the scan goes on; only a port that fails stops it.
// Requests go out through `line` (the trace, when there is one); the time-outs are set on
// `reader`, the port that reads, for the scan only. beforeAddress (may be empty) is called
// with each device number before it is asked.
ScanResult scanBus(TComPortClass& link, SerialPort& line, SerialPort& reader, Clock& clock,
                   ScanRange range, const std::function<void(int)>& beforeAddress,
                   std::int32_t marginMs = kScanReplyMarginMs);
// The same for the device numbers given, in their order.
ScanResult scanAddresses(TComPortClass& link, SerialPort& line, SerialPort& reader, Clock& clock,
                         const std::vector<int>& deviceNumbers,
                         const std::function<void(int)>& beforeAddress,
                         std::int32_t marginMs = kScanReplyMarginMs);

// Whether a scan found device deviceNumber answering, whatever it answered.
bool answered(const ScanResult& scan, int deviceNumber);

}  // namespace dun7
